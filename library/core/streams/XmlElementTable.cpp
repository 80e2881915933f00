/*
 * Fills and queries a document held in three flat stores: nodes, attributes and one string with
 * the attribute values. Load tries the plain reader first and falls back to Qt's reader; both
 * build the tree through AddNode and AppendAttribute. Nodes refer to each other by index, which
 * stays valid while the vectors grow, whereas references into the vectors may not. Stores only
 * grow until Clear, and an element's attributes must lie side by side, which AppendAttribute sees
 * to.
 */
#include "library/core/streams/XmlElementTable.h"

#include "library/core/streams/XmlPlainReader.h"

#include <QXmlStreamReader>

void TXmlElementTable::Clear()
{
    nodes.clear();
    attributes.clear();
    values.clear();
    // The document node must be at index 0, the value of Document, before anything is added.
    // recentNames is left as it is, since its strings don't depend on the nodes.
    nodes.emplace_back();
    otherNodes = 0;
}

bool TXmlElementTable::Load(const QByteArray &bytes, int maxDepth)
{
    Clear();
    if (ReadPlainXmlDocument(bytes, maxDepth, *this))
        return true;
    return LoadThroughQt(bytes, maxDepth);
}

bool TXmlElementTable::LoadThroughQt(const QByteArray &bytes, int maxDepth)
{
    // The plain reader may have stopped halfway and left nodes behind, so the second attempt
    // starts from an empty table.
    Clear();
    if (ReadThroughQt(bytes, maxDepth))
        return true;
    Clear();
    return false;
}

bool TXmlElementTable::ReadThroughQt(const QByteArray &bytes, int maxDepth)
{
    QXmlStreamReader reader(bytes);
    // Without namespace processing a prefixed name is kept as written and its prefix needs no
    // declaration.
    reader.setNamespaceProcessing(false);
    int parent = Document;
    int depth = 0;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            // Counted before the node is added: with maxDepth 1 the root passes and a child of it
            // fails.
            if (++depth > maxDepth)
                return false;
            parent = AddNode(parent, TXmlNodeKind::Element, SharedName(reader.qualifiedName()));
            for (const QXmlStreamAttribute &attribute : reader.attributes())
                AppendAttribute(parent, SharedName(attribute.qualifiedName()), attribute.value());
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            // Leaving the root makes the document node the parent again, so a comment after the
            // root becomes its sibling.
            parent = Parent(parent);
            break;
        case QXmlStreamReader::Characters:
            if (reader.isCDATA())
                AddNode(parent, TXmlNodeKind::CData, reader.text().toString());
            else if (!reader.text().trimmed().isEmpty())
                AddNode(parent, TXmlNodeKind::Text, reader.text().toString());
            break;
        case QXmlStreamReader::Comment:
            AddNode(parent, TXmlNodeKind::Comment, reader.text().toString());
            break;
        case QXmlStreamReader::DTD:
        case QXmlStreamReader::EntityReference:
            return false;
        default:
            break;
        }
    }
    // The loop also ends when the reader meets an error, so reaching the end does not yet mean the
    // document was well-formed.
    return !reader.hasError();
}

template <typename Text> QString TXmlElementTable::SharedName(Text name)
{
    // A small hash picks one of 64 slots: "X" gives 1 * 31 + 88 = 119, and 119 % 64 is slot 55.
    // Two names that meet in a slot just replace each other, which costs sharing but not
    // correctness, as the text is compared before use.
    std::size_t slot = std::size_t(name.size());
    for (qsizetype i = 0; i < name.size(); ++i)
        slot = slot * 31 + name[i].unicode();
    QString &recent = recentNames[slot % recentNames.size()];
    if (recent != name)
        recent = name.toString();
    return recent;
}

int TXmlElementTable::AddNode(int parent, TXmlNodeKind kind, const QString &name)
{
    const int index = int(nodes.size());
    Node &node = nodes.emplace_back();
    node.name = name;
    node.kind = kind;
    node.parent = parent;
    node.firstAttribute = int(attributes.size());
    // Taken only after emplace_back, which may move the nodes and would leave an earlier reference
    // dangling.
    Node &owner = nodes[std::size_t(parent)];
    // lastChild lets a child be linked in without walking its siblings.
    if (owner.lastChild == None)
        owner.firstChild = index;
    else
        nodes[std::size_t(owner.lastChild)].next = index;
    owner.lastChild = index;
    if (kind != TXmlNodeKind::Element)
        ++otherNodes;
    return index;
}

int TXmlElementTable::AddElement(int parent, const QString &name)
{
    return AddNode(parent, TXmlNodeKind::Element, name);
}

TXmlElementTable::StoredAttribute &TXmlElementTable::AttributeAt(int element, int i)
{
    return attributes[std::size_t(nodes[std::size_t(element)].firstAttribute + i)];
}

const TXmlElementTable::StoredAttribute &TXmlElementTable::AttributeAt(int element, int i) const
{
    return attributes[std::size_t(nodes[std::size_t(element)].firstAttribute + i)];
}

int TXmlElementTable::AddElement(int parent, QLatin1String name)
{
    return AddNode(parent, TXmlNodeKind::Element, SharedName(name));
}

void TXmlElementTable::AddAttribute(int element, QLatin1String name, QLatin1String value)
{
    AppendAttribute(element, SharedName(name), value);
}

void TXmlElementTable::AddAttribute(int element, QLatin1String name, QStringView value)
{
    AppendAttribute(element, SharedName(name), value);
}

template <typename Text>
void TXmlElementTable::AppendAttribute(int element, const QString &name, Text value)
{
    Node &node = nodes[std::size_t(element)];
    // AttributeAt finds attribute i at firstAttribute + i, so there may be no gaps. If A holds
    // entries 0 and 1 and B holds 2, adding to A finds 0 + 2 != 3, copies A's entries to 3 and 4
    // and puts the new one at 5. The old entries stay behind unused.
    if (node.firstAttribute + node.attributeCount != int(attributes.size())) {
        // Another element's attributes came since: this one's move to the end.
        const int first = int(attributes.size());
        for (int i = 0; i < node.attributeCount; ++i)
            attributes.push_back(attributes[std::size_t(node.firstAttribute + i)]);
        node.firstAttribute = first;
    }
    // The offset is the length of values before the text is added, so this line must come before
    // the append.
    attributes.push_back({name, values.size(), value.size()});
    values += value;
    ++node.attributeCount;
}

void TXmlElementTable::SetAttribute(int element, const QString &name, QStringView value)
{
    for (int i = 0; i < AttributeCount(element); ++i) {
        StoredAttribute &attribute = AttributeAt(element, i);
        if (attribute.name == name) {
            // The attribute keeps its place in the order. Its former text stays in values,
            // unreferenced, until Clear.
            attribute = {name, values.size(), value.size()};
            values += value;
            return;
        }
    }
    AppendAttribute(element, name, value);
}

std::optional<QStringView> TXmlElementTable::Attribute(int element, QLatin1String name) const
{
    for (int i = 0; i < AttributeCount(element); ++i) {
        const StoredAttribute &attribute = AttributeAt(element, i);
        if (attribute.name == name)
            return QStringView(values).mid(attribute.offset, attribute.length);
    }
    return std::nullopt;
}

const QString &TXmlElementTable::AttributeName(int element, int i) const
{
    return AttributeAt(element, i).name;
}

QStringView TXmlElementTable::AttributeValue(int element, int i) const
{
    const StoredAttribute &attribute = AttributeAt(element, i);
    return QStringView(values).mid(attribute.offset, attribute.length);
}

// Steps over text, CDATA and comment nodes; None when no element is left.
int TXmlElementTable::FirstChildElement(int node) const
{
    int child = FirstChild(node);
    while (child != None && Kind(child) != TXmlNodeKind::Element)
        child = NextSibling(child);
    return child;
}

int TXmlElementTable::NextSiblingElement(int node) const
{
    int sibling = NextSibling(node);
    while (sibling != None && Kind(sibling) != TXmlNodeKind::Element)
        sibling = NextSibling(sibling);
    return sibling;
}

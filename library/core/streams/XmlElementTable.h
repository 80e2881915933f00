#pragma once

#include <QByteArray>
#include <QLatin1String>
#include <QString>
#include <QStringView>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

enum class TXmlNodeKind : std::uint8_t { Document, Element, Text, CData, Comment };

// A document of the XML property-stream form held as a table of nodes: the document node
// first, then elements and the text, CDATA and comment nodes of a loaded document, each linked
// to its parent and its next sibling. Attributes keep the order they were given in; their
// values lie in one text that the table owns, so a view of a value holds only until the next
// attribute is set.
class TXmlElementTable
{
public:
    static constexpr int Document = 0;
    static constexpr int None = -1;

    TXmlElementTable() { Clear(); }

    // Only the document node is left.
    void Clear();
    // Reads a document: false, and the table cleared, unless the bytes are a well-formed document
    // without a document type declaration (so without entities to expand) nested no deeper than
    // maxDepth elements. Text that is only blanks is not kept (CDATA is); processing
    // instructions neither.
    bool Load(const QByteArray &bytes, int maxDepth);
    // The same through Qt's general reader alone. Load first tries a reader of its own for the
    // plain documents the form writes, which reads them as this one does, only faster.
    bool LoadThroughQt(const QByteArray &bytes, int maxDepth);

    // A new last child element of parent.
    int AddElement(int parent, const QString &name);
    // The same, its name shared with the elements and attributes of that name before it.
    int AddElement(int parent, QLatin1String name);
    // A new last attribute of element, whose name is shared likewise; element must have none of
    // that name.
    void AddAttribute(int element, QLatin1String name, QLatin1String value);
    void AddAttribute(int element, QLatin1String name, QStringView value);
    // Sets an attribute of element, replacing one of that name.
    void SetAttribute(int element, const QString &name, QStringView value);
    // The attribute's value; nothing when the element has no attribute of that name.
    std::optional<QStringView> Attribute(int element, QLatin1String name) const;

    TXmlNodeKind Kind(int node) const { return nodes[std::size_t(node)].kind; }
    // An element's name; the text of a text, CDATA or comment node.
    const QString &Name(int node) const { return nodes[std::size_t(node)].name; }
    int Parent(int node) const { return nodes[std::size_t(node)].parent; }
    int FirstChild(int node) const { return nodes[std::size_t(node)].firstChild; }
    int NextSibling(int node) const { return nodes[std::size_t(node)].next; }
    int FirstChildElement(int node) const;
    int NextSiblingElement(int node) const;
    int AttributeCount(int element) const { return nodes[std::size_t(element)].attributeCount; }
    const QString &AttributeName(int element, int i) const;
    QStringView AttributeValue(int element, int i) const;
    // Whether every node but the document is an element.
    bool OnlyElements() const { return otherNodes == 0; }

private:
    struct Node
    {
        QString name;
        std::int32_t parent = None;
        std::int32_t next = None;
        std::int32_t firstChild = None;
        std::int32_t lastChild = None;
        std::int32_t firstAttribute = 0;
        std::int32_t attributeCount = 0;
        TXmlNodeKind kind = TXmlNodeKind::Document;
    };
    struct StoredAttribute
    {
        QString name;
        qsizetype offset = 0;
        qsizetype length = 0;
    };

    bool ReadThroughQt(const QByteArray &bytes, int maxDepth);
    int AddNode(int parent, TXmlNodeKind kind, const QString &name);
    template <typename Text>
    void AppendAttribute(int element, const QString &name, Text value);
    StoredAttribute &AttributeAt(int element, int i);
    const StoredAttribute &AttributeAt(int element, int i) const;
    // The same text as a string that earlier names may already share.
    template <typename Text> QString SharedName(Text name);

    std::vector<Node> nodes;
    std::vector<StoredAttribute> attributes;
    QString values;
    int otherNodes = 0;
    std::array<QString, 64> recentNames;
};

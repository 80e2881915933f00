/*
 * Turns a node table into indented UTF-8 XML by one of two routes. A table of elements only goes
 * to ElementWriter, which builds the whole text in one string and converts it at the end; any
 * other table is walked by WriteNode, which feeds Qt's stream writer. Both routes take their
 * attribute order from OrderedAttributes and their indent from IndentSize, and both drop
 * characters that XML forbids. A change to the format on one route therefore needs its match on
 * the other.
 */
#include "library/core/streams/XmlDocumentWriter.h"

#include "library/core/streams/XmlElementTable.h"

#include <QVarLengthArray>
#include <QXmlStreamWriter>
#include <algorithm>

namespace {

constexpr int IndentSize = 2;

// The attributes of the stream's elements in the order they are written.
const QLatin1String AttributeOrder[] = {
    QLatin1String("Version"), QLatin1String("Vendor"),     QLatin1String("Value"),
    QLatin1String("Id"),      QLatin1String("X"),          QLatin1String("Y"),
    QLatin1String("Z"),       QLatin1String("M"),          QLatin1String("Empty"),
    QLatin1String("Left"),    QLatin1String("Right"),      QLatin1String("Top"),
    QLatin1String("Bottom"),  QLatin1String("Xmin"),       QLatin1String("Xmax"),
    QLatin1String("Ymin"),    QLatin1String("Ymax"),       QLatin1String("X_0"),
    QLatin1String("Y_0"),     QLatin1String("X_1"),        QLatin1String("Y_1"),
    QLatin1String("X_2"),     QLatin1String("Y_2"),        QLatin1String("ImageClass"),
    QLatin1String("Size"),    QLatin1String("Data"),
};

int Rank(const QString &attribute)
{
    const auto *end = std::end(AttributeOrder);
    // A name that is not listed gets the length of the array as its rank, which puts it after the
    // listed ones.
    return int(std::find(std::begin(AttributeOrder), end, attribute) - std::begin(AttributeOrder));
}

bool IsXmlChar(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
           (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

QString XmlCharsOnly(QStringView text)
{
    QString kept;
    kept.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A surrogate pair is kept whole, as it stands for a character from U+10000 up, which XML
        // allows. A lone half fails both branches and is dropped.
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            kept += text[i];
            kept += text[++i];
        } else if (!text[i].isSurrogate() && IsXmlChar(text[i].unicode())) {
            kept += text[i];
        }
    }
    return kept;
}

// The element's attributes in the written order.
QVarLengthArray<int, 8> OrderedAttributes(const TXmlElementTable &table, int element)
{
    QVarLengthArray<int, 8> order(table.AttributeCount(element));
    for (qsizetype i = 0; i < order.size(); ++i)
        order[i] = int(i);
    const auto before = [&](int a, int b) {
        const QString &nameA = table.AttributeName(element, a);
        const QString &nameB = table.AttributeName(element, b);
        const int rankA = Rank(nameA);
        const int rankB = Rank(nameB);
        // Names of equal rank are either the same or both unlisted, and the unlisted ones go by
        // name: "Foo", "Y", "Bar" come out as "Y", "Bar", "Foo".
        return rankA != rankB ? rankA < rankB : nameA < nameB;
    };
    // Attributes that already stand in order cost one pass and no sort. This matters because every
    // comparison searches AttributeOrder twice.
    if (!std::is_sorted(order.begin(), order.end(), before))
        std::sort(order.begin(), order.end(), before);
    return order;
}

// Documents of elements and attributes only, written straight into the text as the stream
// writer below writes them.
class ElementWriter
{
public:
    explicit ElementWriter(const TXmlElementTable &table) : table(table) {}

    QByteArray Text()
    {
        // The text is appended to a member that is not emptied first, so one ElementWriter serves
        // for one document.
        text += QLatin1String("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
        for (int node = table.FirstChild(TXmlElementTable::Document);
             node != TXmlElementTable::None; node = table.NextSibling(node))
            WriteElement(node, 0);
        text += QLatin1Char('\n');
        return text.toUtf8();
    }

private:
    void Indent(int depth)
    {
        // The line break comes before the indent, so each tag starts its own line and the
        // declaration needs no break of its own.
        text += QLatin1Char('\n');
        text.resize(text.size() + depth * IndentSize, QLatin1Char(' '));
    }

    // The value with the characters XML cannot hold left out and the others escaped as an
    // attribute needs them.
    void WriteEscaped(QStringView value)
    {
        // Start of the run not yet copied. Plain characters are only passed over, and the run is
        // copied in one piece when a special character or the end is reached. For a<b, the "<" at
        // index 1 copies "a", adds the escape and moves plainFrom to 2; the last line copies "b".
        qsizetype plainFrom = 0;
        for (qsizetype i = 0; i < value.size(); ++i) {
            const char16_t c = value[i].unicode();
            // Tab, line feed and carriage return lie below 0x20 and so count as not held, which
            // sends them on to Escaped. Surrogates are left out too, so that pairs can be checked
            // below.
            const bool held = (c >= 0x20 && c < 0xD800) || (c >= 0xE000 && c <= 0xFFFD);
            if (held && c != u'<' && c != u'>' && c != u'&' && c != u'"')
                continue;
            text += value.mid(plainFrom, i - plainFrom);
            plainFrom = i + 1;
            // After ++i the index is on the low half, so mid(i - 1, 2) takes both halves and the
            // next run starts behind them.
            if (QChar::isHighSurrogate(c) && i + 1 < value.size() &&
                value[i + 1].isLowSurrogate()) {
                ++i;
                plainFrom = i + 1;
                text += value.mid(i - 1, 2);
            } else if (IsXmlChar(c) && !QChar::isSurrogate(c)) {
                text += Escaped(c);
            }
        }
        text += value.mid(plainFrom);
    }

    static QString Escaped(char16_t c)
    {
        switch (c) {
        case u'<':
            return QStringLiteral("&lt;");
        case u'>':
            return QStringLiteral("&gt;");
        case u'&':
            return QStringLiteral("&amp;");
        case u'"':
            return QStringLiteral("&quot;");
        // Blanks other than the space are written as references, because an XML reader turns a
        // literal tab or line break in an attribute value into a space.
        case u'\t':
            return QStringLiteral("&#9;");
        case u'\n':
            return QStringLiteral("&#10;");
        case u'\r':
            return QStringLiteral("&#13;");
        default:
            return QString(QChar(c));
        }
    }

    // Recursive, one call per nesting level. Node kinds are not looked at, so a text node would
    // come out as a tag named after its text; XmlDocumentText keeps such tables away.
    void WriteElement(int element, int depth)
    {
        Indent(depth);
        text += QLatin1Char('<');
        text += table.Name(element);
        for (int i : OrderedAttributes(table, element)) {
            text += QLatin1Char(' ');
            text += table.AttributeName(element, i);
            text += QLatin1String("=\"");
            WriteEscaped(table.AttributeValue(element, i));
            text += QLatin1Char('"');
        }
        const int first = table.FirstChild(element);
        if (first == TXmlElementTable::None) {
            text += QLatin1String("/>");
            return;
        }
        text += QLatin1Char('>');
        for (int child = first; child != TXmlElementTable::None; child = table.NextSibling(child))
            WriteElement(child, depth + 1);
        Indent(depth);
        text += QLatin1String("</");
        text += table.Name(element);
        text += QLatin1Char('>');
    }

    const TXmlElementTable &table;
    QString text;
};

void WriteNode(QXmlStreamWriter &writer, const TXmlElementTable &table, int node)
{
    switch (table.Kind(node)) {
    case TXmlNodeKind::Element:
        writer.writeStartElement(table.Name(node));
        // Values are only filtered here, not escaped: QXmlStreamWriter does the escaping itself,
        // and doing it twice would turn "&" into "&amp;amp;".
        for (int i : OrderedAttributes(table, node))
            writer.writeAttribute(table.AttributeName(node, i),
                                  XmlCharsOnly(table.AttributeValue(node, i)));
        for (int child = table.FirstChild(node); child != TXmlElementTable::None;
             child = table.NextSibling(child))
            WriteNode(writer, table, child);
        writer.writeEndElement();
        break;
    case TXmlNodeKind::CData:
        writer.writeCDATA(XmlCharsOnly(table.Name(node)));
        break;
    case TXmlNodeKind::Text:
        writer.writeCharacters(XmlCharsOnly(table.Name(node)));
        break;
    case TXmlNodeKind::Comment:
        writer.writeComment(XmlCharsOnly(table.Name(node)));
        break;
    // Nothing to write for the document node, since the walk starts at its children.
    case TXmlNodeKind::Document:
        break;
    }
}

} // namespace

QByteArray XmlDocumentText(const TXmlElementTable &table)
{
    // OnlyElements reads a counter the table keeps, so the choice needs no walk over the nodes.
    if (table.OnlyElements())
        return ElementWriter(table).Text();
    return XmlDocumentTextThroughWriter(table);
}

QByteArray XmlDocumentTextThroughWriter(const TXmlElementTable &table)
{
    QByteArray text;
    QXmlStreamWriter writer(&text);
    writer.setAutoFormatting(true);
    writer.setAutoFormattingIndent(IndentSize);
    writer.writeStartDocument(QStringLiteral("1.0"));
    for (int node = table.FirstChild(TXmlElementTable::Document); node != TXmlElementTable::None;
         node = table.NextSibling(node))
        WriteNode(writer, table, node);
    writer.writeEndDocument();
    return text;
}

#include "library/core/streams/XmlDocumentWriter.h"

#include <QDomDocument>
#include <QDomNamedNodeMap>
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
    return int(std::find(std::begin(AttributeOrder), end, attribute) - std::begin(AttributeOrder));
}

bool IsXmlChar(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
           (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

QString XmlCharsOnly(const QString &text)
{
    QString kept;
    kept.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            kept += text[i];
            kept += text[++i];
        } else if (!text[i].isSurrogate() && IsXmlChar(text[i].unicode())) {
            kept += text[i];
        }
    }
    return kept;
}

void WriteNode(QXmlStreamWriter &writer, const QDomNode &node);

void WriteElement(QXmlStreamWriter &writer, const QDomElement &element)
{
    writer.writeStartElement(element.tagName());
    const QDomNamedNodeMap attributes = element.attributes();
    std::vector<QDomAttr> ordered;
    for (int i = 0; i < attributes.count(); ++i)
        ordered.push_back(attributes.item(i).toAttr());
    std::sort(ordered.begin(), ordered.end(), [](const QDomAttr &a, const QDomAttr &b) {
        const int rankA = Rank(a.name());
        const int rankB = Rank(b.name());
        return rankA != rankB ? rankA < rankB : a.name() < b.name();
    });
    for (const QDomAttr &attribute : ordered)
        writer.writeAttribute(attribute.name(), XmlCharsOnly(attribute.value()));
    for (QDomNode child = element.firstChild(); !child.isNull(); child = child.nextSibling())
        WriteNode(writer, child);
    writer.writeEndElement();
}

void WriteNode(QXmlStreamWriter &writer, const QDomNode &node)
{
    if (node.isElement())
        WriteElement(writer, node.toElement());
    else if (node.isCDATASection())
        writer.writeCDATA(XmlCharsOnly(node.nodeValue()));
    else if (node.isText())
        writer.writeCharacters(XmlCharsOnly(node.nodeValue()));
    else if (node.isComment())
        writer.writeComment(XmlCharsOnly(node.nodeValue()));
}

} // namespace

QByteArray XmlDocumentText(const QDomDocument &document)
{
    QByteArray text;
    QXmlStreamWriter writer(&text);
    writer.setAutoFormatting(true);
    writer.setAutoFormattingIndent(IndentSize);
    writer.writeStartDocument(QStringLiteral("1.0"));
    for (QDomNode node = document.firstChild(); !node.isNull(); node = node.nextSibling())
        WriteNode(writer, node);
    writer.writeEndDocument();
    return text;
}

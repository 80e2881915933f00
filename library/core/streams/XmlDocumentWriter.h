#pragma once

#include <QByteArray>

class TXmlElementTable;

// The text of a document as the XML property-stream form saves it: UTF-8 with the declaration
// of version 1.0 and encoding UTF-8, elements indented one per line, attributes in a fixed
// order (the stream's own attributes in the order they are written, any others after them by
// name) so that saving the same content gives the same text. Characters that XML cannot hold
// are left out. A document of elements only is written directly; one with text or comments
// through Qt's stream writer.
QByteArray XmlDocumentText(const TXmlElementTable &table);
// The same text, always through Qt's stream writer.
QByteArray XmlDocumentTextThroughWriter(const TXmlElementTable &table);

#pragma once

#include <QByteArray>

class TXmlElementTable;

// Reads the documents the XML form writes into a table without Qt's general reader: the
// declaration of version 1.0 and encoding UTF-8, then elements with ASCII names and attributes
// in double quotes, blanks between them and nothing else. It declines (false, the table to be
// cleared) whatever it does not know for certain to be such a well-formed document: other
// declarations, text, comments, CDATA, processing instructions, document types, names with a
// colon or beyond ASCII, "xmlns" attributes, blanks inside attribute values, references other
// than the five named ones and character references to XML characters, malformed UTF-8,
// nesting deeper than maxDepth. What it reads, the general reader reads the same.
bool ReadPlainXmlDocument(const QByteArray &bytes, int maxDepth, TXmlElementTable &table);

#pragma once

#include <QString>

// Whether text is an XML 1.0 name without a colon (so that it also reads back where names
// with a prefix would need a namespace declaration): a letter or "_" first, then letters,
// digits, "-", "." and the combining characters of the name rules.
bool IsValidXmlName(const QString &text);

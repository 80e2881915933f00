#pragma once

#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>

// The attribute texts of the XML property-stream form. Readers answer nothing for a text that
// is not entirely what they read.

// A decimal integer with an optional sign.
std::optional<std::int64_t> XmlTextToInt64(QStringView text);
std::optional<std::int32_t> XmlTextToInt32(QStringView text);
// Optional leading blanks and sign, digits with an optional "." fraction, an optional
// exponent; finite results only (so "NAN" and "INF" read as nothing).
std::optional<double> XmlTextToFloat(QStringView text);
// The text of a number: FloatToTextPoint's (at most 15 significant digits) when it reads back
// as exactly this number, else the shortest text that does ("1e-20", "0.30000000000000004");
// "NAN", "INF" and "-INF" for what is no finite number.
QString FloatToXmlText(double value);
// "True" or "False" in any letter case, or a number: 0 false, any other true.
std::optional<bool> XmlTextToBoolean(QStringView text);

// Two upper-case hexadecimal digits per byte.
QString BytesToHexText(const char *bytes, qsizetype count);
// Decodes exactly count bytes from a text of 2 x count or 2 x count + 1 characters, every one a
// hexadecimal digit; false, the buffer untouched, otherwise.
bool HexTextToBytes(const QString &text, char *bytes, qsizetype count);

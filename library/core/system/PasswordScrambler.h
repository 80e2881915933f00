#pragma once

#include <QString>

// The reversible scrambling of passwords kept in documents. Works on the Windows-1251 bytes of
// the text, so Cyrillic passwords come back intact; the scrambled text keeps the length.
// Characters without a Windows-1251 byte come back as "?".
QString ScramblePassword(const QString &text);
QString UnscramblePassword(const QString &scrambled);

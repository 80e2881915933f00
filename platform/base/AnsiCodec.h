#pragma once

#include <QByteArray>
#include <QString>

// The system's "ANSI" code page, Windows-1251: what stored formats and the source database
// speak. Characters without a byte in the code page are written as "?".
QString AnsiToString(const QByteArray &bytes);
QString AnsiToString(const char *bytes, qsizetype length);
QByteArray StringToAnsi(const QString &text);
// The same into bytes, which take one byte for each UTF-16 code unit of text.
void StringToAnsi(QStringView text, char *bytes);
bool IsAnsiRepresentable(const QString &text);

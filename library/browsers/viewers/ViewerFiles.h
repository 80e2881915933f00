#pragma once

#include <QByteArray>
#include <QString>

// A whole file's bytes; raises the platform's open and read errors.
QByteArray ReadWholeFile(const QString &fileName);
// Creates (or empties) the file and writes the bytes; raises the create and write errors.
void WriteWholeFile(const QString &fileName, const QByteArray &bytes);

#pragma once

#include <QString>
#include <QStringList>

// A string list as one automation text: every line followed by CR LF.
QString LinesToText(const QStringList &lines);
// The lines of a text broken by CR, LF or CR LF; a break at the end starts no further line.
QStringList TextToLines(const QString &text);

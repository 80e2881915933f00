#pragma once

#include <QString>

// A file name shortened for display to exactly MaxLength characters (MaxLength at least 20)
// when it is longer: the middle folders give way to "..." ("/home/us.../file.txt"), and when
// that is not enough the name before its extension too. An existing file is named by its
// absolute path first.
QString ShortenPath(const QString &fileName, int maxLength);

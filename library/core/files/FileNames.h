#pragma once

#include <QString>

// Names of data files on this system.

// Not empty and none of * ? < > | and the double quote ("/" separates folders).
bool IsValidFileName(const QString &Name);
// The absolute name with symbolic links resolved (for an existing file): two names of one
// file give one key.
QString ExpandFileName(const QString &FileName);
// The file's folder is not on a network file system.
bool IsLocalDiskFile(const QString &FileName);
// While a file of the name exists, the number at the end of its base name grows by one
// (Grid.ggd becomes Grid1.ggd, Road7.gdi Road8.gdi).
QString MakeUniqueFileName(const QString &FileName);
// The name with its extension (with the dot) replaced.
QString ChangeFileExt(const QString &FileName, const QString &Extension);
QString ExtractFileExt(const QString &FileName);

#pragma once

#include <QString>

// Temporary files of the system live in the folder "Corvanith" of the system's temporary
// folder.

// That folder (without a trailing "/"), created when missing. Failure raises Exception
// "Ошибка получения каталога для хранения временного файла".
QString GetTempDirectory();

// A new unique file "<Prefix><unique>.tmp" in the temporary folder, created empty in one
// atomic step so that no other process can take the name. Failure raises Exception
// "Ошибка получения имени временного файла".
QString GetTempFileNameIn(const QString &prefix);
// The same with the given extension (".dat" or "dat") in place of ".tmp"; the file with the
// extension is the one created, so no other file is left behind.
QString GetTempFileNameExt(const QString &prefix, const QString &extension);

// The platform's file handle (a file descriptor); InvalidFileHandle when there is none.
using TFileHandle = int;
constexpr TFileHandle InvalidFileHandle = -1;

// Opens the file for reading and writing, created anew (emptied when it exists), locked
// against other openers and removed from the folder at once, so that it is gone when the
// handle is closed. InvalidFileHandle when the file cannot be made.
TFileHandle OpenTempFileHandle(const QString &fileName);
// OpenTempFileHandle of GetTempFileNameExt.
TFileHandle CreateTempFile(const QString &prefix, const QString &extension);

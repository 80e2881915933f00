#pragma once

#include "platform/base/Exception.h"

#include <QString>

#include <memory>

class TFileStream;

ROAD_DECLARE_EXCEPTION(EFileLockError, Exception);

// A data file held open for reading with writing denied to other processes, and beside it
// the lock file that names the holder for them.
struct TFileLock
{
    std::unique_ptr<TFileStream> Stream;
    QString FileName;
    ~TFileLock();
};

// The lock file of a data file: "$" after the dot of the extension (.gdi becomes .$gdi); a
// name without an extension, or with a bare dot, ends in ".$".
QString GetLockFileName(const QString &FileName);

// Locks an existing file (nothing for a missing one). A file that another process holds
// raises EFileLockError naming the holder from its lock file; other failures raise it with
// the system's message.
std::unique_ptr<TFileLock> LockFile(const QString &FileName);

// Deletes the lock file and closes the data file.
void ReleaseFileLock(std::unique_ptr<TFileLock> &Lock);

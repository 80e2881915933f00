#pragma once

#include <QString>

#include <functional>
#include <optional>

// Whether a file can be used now, judged by the kind of drive it is on. A file on a network
// file system (NFS, SMB/CIFS, a FUSE mount and the like) counts as on a network drive: it is
// available without looking, since asking a slow or lost server would hang the caller, except
// with FixedOnly, which keeps only files on fixed drives. On a fixed drive the answer is whether
// the file exists. An empty name has no drive and gives false.
bool IsFileAvailable(const QString &fileName, bool fixedOnly);

// The file-system type (statfs's f_type) of the file system that holds the path; nothing when
// it cannot be asked. Tests replace it to put a path on a file system of their choice.
using TFileSystemTypeProbe = std::function<std::optional<long>(const QString &path)>;
TFileSystemTypeProbe &FileSystemTypeProbe();

// Whether a statfs file-system type is one of a network file system.
bool IsNetworkFileSystemType(long type);

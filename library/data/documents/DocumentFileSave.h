#pragma once

#include <QString>

#include <functional>

// Replaces target by source in one step; false when that failed. Tests put a failing one in.
using TReplaceFile = std::function<bool(const QString &source, const QString &target)>;

bool ReplaceFile(const QString &source, const QString &target);

class ReplaceFileScope
{
public:
    explicit ReplaceFileScope(TReplaceFile replace);
    ~ReplaceFileScope();
    ReplaceFileScope(const ReplaceFileScope &) = delete;
    ReplaceFileScope &operator=(const ReplaceFileScope &) = delete;

private:
    TReplaceFile previous;
};

// Keeps the file at target as backup (a hard link, else a copy); an older backup goes first.
// Failures are ignored: a first save has nothing to keep.
void KeepBackupCopy(const QString &target, const QString &backup);

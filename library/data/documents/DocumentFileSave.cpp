/*
 * Swaps a saved file into place through a replaceable function and keeps the previous contents as
 * a backup. That function sits in one process-wide slot, so nested ReplaceFileScope objects must
 * end in reverse order of creation.
 */
#include "library/data/documents/DocumentFileSave.h"

#include <QFile>

#include <cstdio>
#include <unistd.h>

namespace {

TReplaceFile &CurrentReplace()
{
    static TReplaceFile replace;
    return replace;
}

} // namespace

bool ReplaceFile(const QString &source, const QString &target)
{
    if (CurrentReplace())
        return CurrentReplace()(source, target);
    return std::rename(QFile::encodeName(source).constData(), QFile::encodeName(target).constData()) == 0;
}

ReplaceFileScope::ReplaceFileScope(TReplaceFile replace) : previous(std::move(CurrentReplace()))
{
    CurrentReplace() = std::move(replace);
}

ReplaceFileScope::~ReplaceFileScope()
{
    CurrentReplace() = std::move(previous);
}

void KeepBackupCopy(const QString &target, const QString &backup)
{
    // link() fails on an existing name, so an older backup has to be gone first.
    QFile::remove(backup);
    if (!QFile::exists(target))
        return;
    if (::link(QFile::encodeName(target).constData(), QFile::encodeName(backup).constData()) != 0)
        QFile::copy(target, backup);
}

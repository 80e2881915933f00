#pragma once

#include <QString>

// A required file's name split for the search: its folder on this system (absolute, with a
// trailing "/"; empty for a name in Windows form, which has none here), its folder relative
// to its volume (with a trailing "/", or empty) and its name, which may hold wildcards. A name
// in Windows form (a drive letter, a share or backslashes) keeps only its relative folder.
struct TRequiredFile
{
    QString Folder;
    QString RelativeFolder;
    QString Name;
    bool WindowsForm = false;
};

bool IsWindowsFormName(const QString &FileName);
// FileName expanded to a full path spelled as on disk; a Windows-form name is split as it is.
TRequiredFile SplitRequiredFile(const QString &FileName);
// The folder relative to the volume root (both with trailing "/"); empty when the folder is
// the root or lies outside it.
QString FolderBelowRoot(const QString &Folder, const QString &Root);

#pragma once

#include <QStringList>

// The folders where required files were found in this run, most recent first, at most 10,
// each a full path with a trailing "/", kept as spelled on disk and compared ignoring case.
// Kept in memory only.
const QStringList &RecentFolders();
// Puts the folder first (taking out an entry equal to it ignoring case); the 11th goes.
void RememberRecentFolder(const QString &Folder);
bool IsRecentFolder(const QString &Folder);
// Empties the list (the unit's start-up and finalization).
void ClearRecentFolders();

constexpr int MaxRecentFolders = 10;

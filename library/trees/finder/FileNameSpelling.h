#pragma once

#include <QString>

// The path with each existing part spelled as the file system stores it: a part that exists
// as given stays; otherwise the one entry of its folder that matches it ignoring case takes
// its place. From the first part that neither exists nor has exactly one such match, the rest
// stays as given. Path is absolute.
QString SpellAsOnDisk(const QString &Path);

// True when the name holds "*" or "?".
bool HasWildcards(const QString &Name);

// Whether Name matches Mask ("*" any run, "?" any one character), ignoring case.
bool MatchesMask(const QString &Name, const QString &Mask);

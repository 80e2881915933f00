#pragma once

#include <QString>
#include <QStringList>

// The road list's search: the first caption after the selected one (wrapping around, the
// selected one left out) that holds the text, compared in upper case; from the first caption
// when none is selected. -1 when nothing is found or the text is empty.
int FindRoadCaption(const QStringList &captions, int selectedIndex, const QString &text);

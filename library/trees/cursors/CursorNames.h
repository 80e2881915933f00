#pragma once

#include "platform/ui/events/ScreenCursors.h"

#include <QString>
#include <vector>

// The process-wide list of cursor names with their ids, in registration order: the standard
// names first, then one name for each own cursor loaded.
struct TCursorName
{
    QString Name;
    TCursor Id;
};
const std::vector<TCursorName> &CursorNames();

void RegisterCursorName(TCursor Id, const QString &Name);
// Registers the 23 names of the platform's standard cursors ("CursorSize" and
// "CursorSizeAll" both for -22, none for -5).
void RegisterStandardCursorNames();
// "Cursor" followed by the words of the resource name split at "_", each capitalised:
// SELECT_PLUS gives CursorSelectPlus, NUMBER1 gives CursorNumber1.
QString OwnCursorName(const QString &ResName);
// Empties the list (at shut-down).
void ClearCursorNames();

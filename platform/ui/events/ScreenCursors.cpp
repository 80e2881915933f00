/*
 * Resolves a numeric cursor id in three steps: a cursor stored by the program wins, then the table
 * of standard shapes, then the arrow.
 */
#include "platform/ui/events/ScreenCursors.h"

#include <array>
#include <map>

namespace {

// Shapes of the standard ids 0, -1, ..., -22.
constexpr std::array<Qt::CursorShape, 23> StandardShapes = {
    Qt::ArrowCursor,        // crDefault
    Qt::BlankCursor,        // crNone
    Qt::ArrowCursor,        // crArrow
    Qt::CrossCursor,        // crCross
    Qt::IBeamCursor,        // crIBeam
    Qt::SizeAllCursor,      // crSize
    Qt::SizeBDiagCursor,    // crSizeNESW
    Qt::SizeVerCursor,      // crSizeNS
    Qt::SizeFDiagCursor,    // crSizeNWSE
    Qt::SizeHorCursor,      // crSizeWE
    Qt::UpArrowCursor,      // crUpArrow
    Qt::WaitCursor,         // crHourGlass
    Qt::DragMoveCursor,     // crDrag
    Qt::ForbiddenCursor,    // crNoDrop
    Qt::SplitHCursor,       // crHSplit
    Qt::SplitVCursor,       // crVSplit
    Qt::DragCopyCursor,     // crMultiDrag
    Qt::WaitCursor,         // crSQLWait
    Qt::ForbiddenCursor,    // crNo
    Qt::BusyCursor,         // crAppStart
    Qt::WhatsThisCursor,    // crHelp
    Qt::PointingHandCursor, // crHandPoint
    Qt::SizeAllCursor,      // crSizeAll
};

std::map<TCursor, QCursor> &StoredCursors()
{
    // Created at the first call, so a cursor can be stored even while other static objects are
    // still being set up.
    static std::map<TCursor, QCursor> cursors;
    return cursors;
}

} // namespace

void SetScreenCursor(TCursor id, const QCursor &cursor)
{
    StoredCursors()[id] = cursor;
}

bool HasStoredScreenCursor(TCursor id)
{
    return StoredCursors().count(id) != 0;
}

QCursor ScreenCursor(TCursor id)
{
    if (const auto stored = StoredCursors().find(id); stored != StoredCursors().end())
        return stored->second;
    // The negated id is the table index: -4 gives entry 4, the I-beam, and -22 the last one. -23
    // is past the end and falls through to the arrow, as does a positive id that holds nothing.
    // The table must keep the order of the ids.
    if (id <= 0 && -id < int(StandardShapes.size()))
        return QCursor(StandardShapes[std::size_t(-id)]);
    return QCursor(Qt::ArrowCursor);
}

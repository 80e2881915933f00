#include "platform/ui/ScreenCursors.h"

#include <array>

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

} // namespace

QCursor ScreenCursor(TCursor id)
{
    if (id <= 0 && -id < int(StandardShapes.size()))
        return QCursor(StandardShapes[std::size_t(-id)]);
    return QCursor(Qt::ArrowCursor);
}

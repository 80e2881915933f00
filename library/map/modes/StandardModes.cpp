/*
 * Implements the standard navigation and measuring modes of a map view. A left press reaches
 * MouseDown, which hands over to the Navigate or Track of the concrete mode, and these call the
 * container's own zoom, pan or tracking operations. While the container is tracking, MouseMove
 * combines the points fixed so far with the cursor and passes the figures to Report, which raises
 * the container's measuring callback if one is set. Cursors carry a hint text that depends on
 * whether the left button is held.
 */
#include "library/map/modes/StandardModes.h"

#include "library/map/view/Container.h"
#include "library/trees/cursors/CompositeCursor.h"

#include "library/core/geometry/GeometryTypes.h"
#include "library/core/geometry/PolygonGeometry.h"

#include <QGuiApplication>

namespace {

TCursor HintCursor(TCursor id, const QString &text)
{
    return MakeCompositeCursor(text, id, 0, nullptr, -1);
}

bool Dragging(Qt::MouseButtons buttons)
{
    return buttons & Qt::LeftButton;
}

} // namespace

TCursor GetZoomInCursor(Qt::KeyboardModifiers, Qt::MouseButtons buttons)
{
    // The hint about Esc appears only while the button is down, when there is an operation to
    // cancel.
    return HintCursor(102, Dragging(buttons)
        ? QStringLiteral("Указание новой видимой области\r\n$i1(Esc - отмена операции)")
        : QStringLiteral("Нажмите и удерживайте левую кнопку для\r\nуказания новой видимой "
                         "области.\r\nЩелчок - увеличение изображения на 25%"));
}

TCursor GetZoomOutCursor(Qt::KeyboardModifiers, Qt::MouseButtons buttons)
{
    return HintCursor(103, Dragging(buttons)
        ? QStringLiteral("Указание области, куда уменьшится текущая\r\n$i1(Esc - отмена операции)")
        : QStringLiteral("Нажмите и удерживайте левую кнопку для\r\nуказания области, куда "
                         "уменьшится текущая.\r\nЩелчок - уменьшение изображения на 20%"));
}

TCursor GetPanCursor(Qt::KeyboardModifiers, Qt::MouseButtons buttons)
{
    // Panning also switches the cursor id, 101 while dragging and 100 otherwise, whereas zooming
    // changes only the text.
    if (Dragging(buttons))
        return HintCursor(101, QStringLiteral("Перемещение видимой области изображения\r\n"
                                              "$i1(Esc - отмена операции)"));
    return HintCursor(100, QStringLiteral("Нажмите и удерживайте левую кнопку для\r\n"
                                          "перемещения видимой области изображения"));
}

void TContainerModeStandard::GetInfo(TModeInfo &info)
{
    // Without a container the extent counts as empty, so the navigation modes are reported as
    // disabled while the measuring modes stay enabled.
    bool extentEmpty = true;
    if (Container) {
        TFlatRect extent;
        Container->GetFullExtent(extent);
        extentEmpty = IsFlatRectEmpty(extent);
    }
    info = StandardModeInfo(Mode(), extentEmpty);
}

TCursor TContainerModeZoomIn::GetCursor(Qt::KeyboardModifiers shift, int, int)
{
    // The arguments carry no mouse buttons, so their state is taken from the application.
    return GetZoomInCursor(shift, QGuiApplication::mouseButtons());
}

TCursor TContainerModeZoomOut::GetCursor(Qt::KeyboardModifiers shift, int, int)
{
    return GetZoomOutCursor(shift, QGuiApplication::mouseButtons());
}

TCursor TContainerModePan::GetCursor(Qt::KeyboardModifiers shift, int, int)
{
    return GetPanCursor(shift, QGuiApplication::mouseButtons());
}

void TContainerModeNavigate::MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers, int, int,
                                       bool &handled)
{
    // Other buttons leave handled untouched. The container test here is what lets the Navigate
    // methods use Container unchecked.
    if (button != Qt::LeftButton || !Container)
        return;
    Navigate();
    handled = true;
}

void TContainerModeZoomIn::Navigate()
{
    Container->ZoomInByRect();
}

void TContainerModeZoomOut::Navigate()
{
    Container->ZoomOutByRect();
}

void TContainerModePan::Navigate()
{
    Container->DragPan(false, Qt::LeftButton);
}

TContainerModeMeasure::~TContainerModeMeasure()
{
    // Takes away any status message when the mode goes, provided it still has a container.
    if (Container)
        Container->ClearStatusMessage();
}

void TContainerModeMeasure::MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers, int, int,
                                      bool &handled)
{
    if (button != Qt::LeftButton || !Container)
        return;
    try {
        Track();
    } catch (...) {
        // The view is repainted on failure too, so that no remains of the tracking stay on screen;
        // the exception then goes on and handled is not set.
        Container->update();
        throw;
    }
    Container->update();
    handled = true;
}

void TContainerModeMeasure::MouseMove(Qt::KeyboardModifiers, int, int)
{
    // At least one fixed point is needed, since the segment starts at the last of them.
    if (!Container || !Container->IsTracking() || Container->TrackedPoints().empty())
        return;
    // A copy, because the cursor is appended below and must not join the tracked points.
    std::vector<TFlatPoint> path = Container->TrackedPoints();
    const TFlatPoint cursor = Container->GetTrackCursorPos();
    // Must run before the cursor is appended; otherwise the last fixed point would be the cursor
    // itself and the segment length would be 0.
    const TMeasureSegment segment = ComputeMeasureSegment(path, cursor);
    path.push_back(cursor);
    Report(path, segment);
}

void TContainerModeMeasureDistance::Track()
{
    Container->TrackPolyline(nullptr);
}

void TContainerModeMeasureDistance::Report(const std::vector<TFlatPoint> &path,
                                           const TMeasureSegment &segment)
{
    // The length covers the whole path up to the cursor, the other figures only its last segment.
    // With fixed points (0,0) and (3,0) and the cursor at (3,4), the length is 7 and LastLength is
    // 4.
    if (Container->OnMeasureDistance)
        Container->OnMeasureDistance(Container, PolylineLength({path}), segment.LastLength,
                                     segment.DeltaX, segment.DeltaY, segment.Azimuth, segment.Angle);
}

void TContainerModeMeasureSquare::Track()
{
    Container->TrackPolygon(nullptr);
}

void TContainerModeMeasureSquare::Report(const std::vector<TFlatPoint> &path,
                                         const TMeasureSegment &segment)
{
    // The cursor counts as the last corner, so area and perimeter describe the polygon as if it
    // were closed from there.
    if (Container->OnMeasureSquare)
        Container->OnMeasureSquare(Container, PolygonArea({path}, true), PolygonPerimeter({path}),
                                   segment.LastLength, segment.DeltaX, segment.DeltaY,
                                   segment.Azimuth, segment.Angle);
}

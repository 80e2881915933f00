// The operations that ask for one kind of input: each runs the input loop, checks what was
// entered and converts it.
#include "library/map/tracking/TrackErrors.h"
#include "library/map/tracking/TrackRules.h"
#include "library/map/view/Container.h"

#include <cmath>
#include <cstdlib>

// Gives the first entered point. When called from a handler of EPointTracked, it takes the point
// left in trackPoints by the operation that threw, so a drag too short for a circle or segment can
// serve as a click without asking the user again.
void TCustomContainer::TrackOnePoint(TCompositionLayer *layer, TFlatPoint &point)
{
    bool reuse = false;
    // current_exception is null outside a catch block; inside one, rethrowing is how its type is
    // found. Other exceptions are swallowed here and lead to normal input.
    if (const std::exception_ptr handled = std::current_exception()) {
        try {
            std::rethrow_exception(handled);
        } catch (const EPointTracked &) {
            reuse = !trackPoints.empty();
        } catch (...) {
        }
    }
    if (!reuse)
        TrackPoints(1, layer);
    // Input can end with no point, for example when a handler refuses it, and trackPoints[0] would
    // then not exist.
    if (trackPoints.empty())
        Abort();
    point = trackPoints[0];
}

void TCustomContainer::TrackLayerPoint(TCompositionLayer *layer, TModelPoint &point)
{
    TFlatPoint flat;
    TrackOnePoint(layer, flat);
    point = GetTransformator(layer)->FlatToModel(flat);
}

// The entered point is the centre of the rectangle. A size of 10 x 6 around (50, -20) gives Left
// 45, Top -17, Right 55 and Bottom -23; Top is the larger value because flat Y runs up.
void TCustomContainer::TrackFixedRect(const TFlatPoint &size, bool lattice, TCompositionLayer *layer,
                                      TFlatRect &rect)
{
    TTrackSetup setup;
    setup.FixedSize = size;
    setup.FixedLattice = lattice;
    TrackPointsWith(7, layer, std::move(setup));
    if (trackPoints.size() != 1)
        Abort();
    const TFlatPoint &c = trackPoints[0];
    rect = {c.X - size.X / 2, c.Y + size.Y / 2, c.X + size.X / 2, c.Y - size.Y / 2};
}

// Common path of the rectangle operations. Any count but two means the input ended early and
// aborts. Both corners go on in flat and in client coordinates, and trackPoints keeps them in the
// order of entry for the caller.
TFlatRect TCustomContainer::TrackTwoPointRect(int kind, TCompositionLayer *layer, TTrackSetup setup)
{
    TrackPointsWith(kind, layer, std::move(setup));
    if (trackPoints.size() != 2)
        Abort();
    return TwoPointRect(trackPoints[0], trackPoints[1], FlatToClient(trackPoints[0]),
                        FlatToClient(trackPoints[1]));
}

void TCustomContainer::TrackGridRect(int columns, int rows, TCompositionLayer *layer, TFlatRect &rect)
{
    TTrackSetup setup;
    setup.Columns = columns;
    setup.Rows = rows;
    rect = TrackTwoPointRect(3, layer, std::move(setup));
}

void TCustomContainer::TrackSelectRect(TCompositionLayer *layer, bool &rightToLeft, TFlatRect &rect,
                                       const TTrackColorCallback &callback)
{
    TTrackSetup setup;
    setup.ColorCallback = callback;
    rect = TrackTwoPointRect(4, layer, std::move(setup));
    // The direction comes from the points as entered: a first X of 80 and a second of 30 give
    // true.
    rightToLeft = trackPoints[0].X > trackPoints[1].X;
}

void TCustomContainer::TrackFilledRect(TCompositionLayer *layer, TFlatRect &rect)
{
    rect = TrackTwoPointRect(5, layer);
}

void TCustomContainer::TrackZoomRect(TFlatRect &rect)
{
    rect = TrackTwoPointRect(6, nullptr);
}

void TCustomContainer::TrackAspectRect(int width, int height, TCompositionLayer *layer, TFlatRect &rect)
{
    TTrackSetup setup;
    setup.Aspect = QSize(width, height);
    // Adjustment runs after the corner was fitted to the aspect, so it could pull the corner off
    // the ratio. It is off for this input and gets its old value back on both the normal and the
    // throwing path.
    const bool adjusting = std::exchange(AdjustTracking, false);
    try {
        rect = TrackTwoPointRect(6, layer, std::move(setup));
    } catch (...) {
        AdjustTracking = adjusting;
        throw;
    }
    AdjustTracking = adjusting;
}

void TCustomContainer::TrackEllipseRect(TCompositionLayer *layer, TFlatRect &rect)
{
    rect = TrackTwoPointRect(11, layer);
}

void TCustomContainer::TrackFilledEllipseRect(TCompositionLayer *layer, TFlatRect &rect)
{
    rect = TrackTwoPointRect(12, layer);
}

// The first point is the centre and the second lies on the circle: (10, -10) and (13, -14) give a
// radius of 5.
void TCustomContainer::TrackCircleOf(int kind, TCompositionLayer *layer, TFlatPoint &center,
                                     double &radius, TTrackSetup setup)
{
    TrackPointsWith(kind, layer, std::move(setup));
    if (trackPoints.size() != 2)
        Abort();
    center = trackPoints[0];
    radius = std::hypot(trackPoints[1].X - center.X, trackPoints[1].Y - center.Y);
    // A circle under two pixels on screen counts as a click: radius 3 at scale 0.5 is 1.5 pixels
    // and throws. The points stay in trackPoints, where TrackOnePoint can pick them up.
    if (radius * viewScale < 2)
        throw EPointTracked();
}

void TCustomContainer::TrackCircle(TCompositionLayer *layer, TFlatPoint &center, double &radius)
{
    TrackCircleOf(8, layer, center, radius);
}

void TCustomContainer::TrackSelectCircle(TCompositionLayer *layer, bool &rightToLeft,
                                         TFlatPoint &center, double &radius,
                                         const TTrackColorCallback &callback)
{
    TTrackSetup setup;
    setup.ColorCallback = callback;
    TrackCircleOf(9, layer, center, radius, std::move(setup));
    // True when the point on the circle lies left of the centre. It is not set when the circle was
    // too small and threw.
    rightToLeft = trackPoints[0].X > trackPoints[1].X;
}

void TCustomContainer::TrackFilledCircle(TCompositionLayer *layer, TFlatPoint &center, double &radius)
{
    TrackCircleOf(10, layer, center, radius);
}

std::vector<TFlatPoint> TCustomContainer::TrackMultipoint(TCompositionLayer *layer)
{
    TrackPoints(2, layer);
    if (trackPoints.empty())
        Abort();
    return trackPoints;
}

std::vector<TFlatPoint> TCustomContainer::TrackSegment(TCompositionLayer *layer)
{
    TrackPoints(13, layer);
    if (trackPoints.size() != 2)
        Abort();
    const TPoint a = FlatToClient(trackPoints[0]);
    const TPoint b = FlatToClient(trackPoints[1]);
    // The length is the sum of the pixel distances in X and Y: (10, 10) to (11, 11) is 2 and
    // counts as a click, (10, 10) to (12, 11) is 3 and is kept.
    if (std::abs(a.X - b.X) + std::abs(a.Y - b.Y) < 3)
        throw EPointTracked();
    return trackPoints;
}

std::vector<TFlatPoint> TCustomContainer::TrackPolyline(TCompositionLayer *layer)
{
    TrackPoints(14, layer);
    // The user may finish an open kind at any time, so the minimum count is checked after the
    // input and not during it.
    if (trackPoints.size() < 2)
        Abort();
    return trackPoints;
}

std::vector<TFlatPoint> TCustomContainer::TrackPolygon(TCompositionLayer *layer)
{
    TrackPoints(15, layer);
    if (trackPoints.size() < 3)
        Abort();
    return trackPoints;
}

std::vector<TFlatPoint> TCustomContainer::TrackFilledPolygon(TCompositionLayer *layer)
{
    TrackPoints(16, layer);
    if (trackPoints.size() < 3)
        Abort();
    return trackPoints;
}

// The rectangle is entered in this view but zooms the master, so its flat coordinates are passed
// on unchanged. A cancelled input throws before the master is touched.
void TCustomContainer::ZoomMasterByRect()
{
    if (!MasterContainer)
        return;
    // The rectangle keeps the aspect of the master's window.
    TTrackSetup setup;
    setup.Aspect = MasterContainer->ClientRect().size();
    const TFlatRect rect = TrackTwoPointRect(6, nullptr, std::move(setup));
    MasterContainer->ZoomToRect(rect, 2);
    update();
}

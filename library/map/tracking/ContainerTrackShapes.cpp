// Point input that returns new shapes: the entered geometry made into a shape of the asked
// type in flat coordinates, densified where the layer's coordinate chain bends straight
// lines, and converted to the layer's model coordinates.
#include "library/map/view/Container.h"

#include "library/geometry/figures/multiparts/ShapeMultipart.h"
#include "library/geometry/figures/multipoints/ShapeMultipoint.h"
#include "library/geometry/figures/records/ShapeFactory.h"

namespace {

// Each side of a tracked rectangle is split into 63 segments.
constexpr int RectangleInnerPoints = 62;

// A circle is an ellipse with two equal half axes; the result is still in flat coordinates.
std::unique_ptr<TShapeMultipart> CircleShape(std::uint8_t shapeType, const TFlatPoint &center,
                                             double radius)
{
    return MakeEllipseShape(0, shapeType, center.X, center.Y, radius, radius);
}

// The centre is the middle of the rectangle and the half axes are half its sides. Left 10, Top
// -20, Right 50, Bottom -40 give centre (30, -30) and half axes 20 and 10. The height is Top minus
// Bottom because Top is the larger value.
std::unique_ptr<TShapeMultipart> EllipseShape(std::uint8_t shapeType, const TFlatRect &rect)
{
    return MakeEllipseShape(0, shapeType, (rect.Left + rect.Right) / 2, (rect.Top + rect.Bottom) / 2,
                            (rect.Right - rect.Left) / 2, (rect.Top - rect.Bottom) / 2);
}

// Takes over the shape, replaces its parts with a single one made from the points, and gives it
// back. The numbers are still flat coordinates although the array is of model points; ToLayerShape
// converts them afterwards.
std::unique_ptr<TShapeMultipart> OnePartShape(std::unique_ptr<TShapeMultipart> shape,
                                              const std::vector<TFlatPoint> &points)
{
    shape->SetParts({TModelPointDynArray(points.begin(), points.end())});
    return shape;
}

} // namespace

// Takes over a shape in flat coordinates and returns the same object in the layer's model
// coordinates. A stepDivisor of 0 means that no points are to be inserted, as for ellipses and
// rectangles, which are built without needing it.
std::unique_ptr<TShapeMultipart> TCustomContainer::ToLayerShape(std::unique_ptr<TShapeMultipart> shape,
                                                                TCompositionLayer *layer,
                                                                int stepDivisor, int maxPoints)
{
    TContainerLayerTransformator *transformator = GetTransformator(layer);
    // A linear chain keeps straight lines straight, so the corners are enough. Otherwise the
    // points must go in before the conversion, while the lines are still straight in flat
    // coordinates; converting first would leave nothing but the moved corners to connect.
    if (stepDivisor > 0 && !transformator->IsLinear()) {
        const TModelRect bounds = shape->GetBounds();
        // The step is width plus height over the divisor: bounds of 300 x 100 with 128 give 3.125
        // flat units.
        const double step = ((bounds.Right - bounds.Left) + (bounds.Top - bounds.Bottom)) / stepDivisor;
        shape->InsertIntermediatePoints(maxPoints, step);
    }
    shape->TransformFlatToModel(transformator);
    return shape;
}

std::unique_ptr<TShapeMultipart> TCustomContainer::TrackCircleShape(std::uint8_t shapeType,
                                                                    TCompositionLayer *layer)
{
    TFlatPoint center;
    double radius = 0;
    // A circle that is too small or a cancelled input throws here and passes to the caller before
    // a shape is made.
    TrackCircle(layer, center, radius);
    return ToLayerShape(CircleShape(shapeType, center, radius), layer, 0, 0);
}

std::unique_ptr<TShapeMultipart> TCustomContainer::TrackSelectCircleShape(
    std::uint8_t shapeType, TCompositionLayer *layer, bool &rightToLeft,
    const TTrackColorCallback &callback)
{
    TFlatPoint center;
    double radius = 0;
    // The direction flag goes straight from the tracking call to the caller; the shape does not
    // carry it.
    TrackSelectCircle(layer, rightToLeft, center, radius, callback);
    return ToLayerShape(CircleShape(shapeType, center, radius), layer, 0, 0);
}

std::unique_ptr<TShapeMultipart> TCustomContainer::TrackFilledCircleShape(std::uint8_t shapeType,
                                                                          TCompositionLayer *layer)
{
    TFlatPoint center;
    double radius = 0;
    // Differs from TrackCircleShape in the input kind alone; the shape is built the same way. The
    // same holds for the filled ellipse, rectangle and polygon.
    TrackFilledCircle(layer, center, radius);
    return ToLayerShape(CircleShape(shapeType, center, radius), layer, 0, 0);
}

std::unique_ptr<TShapeMultipart> TCustomContainer::TrackEllipseShape(std::uint8_t shapeType,
                                                                     TCompositionLayer *layer)
{
    TFlatRect rect;
    TrackEllipseRect(layer, rect);
    // The two entered points are corners of the bounding rectangle, not centre and radius as for
    // circles.
    return ToLayerShape(EllipseShape(shapeType, rect), layer, 0, 0);
}

std::unique_ptr<TShapeMultipart> TCustomContainer::TrackFilledEllipseShape(std::uint8_t shapeType,
                                                                           TCompositionLayer *layer)
{
    TFlatRect rect;
    TrackFilledEllipseRect(layer, rect);
    return ToLayerShape(EllipseShape(shapeType, rect), layer, 0, 0);
}

std::unique_ptr<TShapeMultipart> TCustomContainer::TrackGridRectShape(std::uint8_t shapeType, int columns,
                                                                      int rows, TCompositionLayer *layer)
{
    TFlatRect rect;
    // Columns and rows serve the display during input; the result is the plain outer rectangle
    // without grid lines.
    TrackGridRect(columns, rows, layer, rect);
    return ToLayerShape(MakeRectangleShape(rect, RectangleInnerPoints, shapeType), layer, 0, 0);
}

std::unique_ptr<TShapeMultipart> TCustomContainer::TrackSelectRectShape(
    std::uint8_t shapeType, TCompositionLayer *layer, bool &rightToLeft,
    const TTrackColorCallback &callback)
{
    TFlatRect rect;
    TrackSelectRect(layer, rightToLeft, rect, callback);
    // With 62 inner points on each of four sides the outline already has 252 segments, so the
    // divisor is 0 and the corners are not the only points that follow a bent chain.
    return ToLayerShape(MakeRectangleShape(rect, RectangleInnerPoints, shapeType), layer, 0, 0);
}

std::unique_ptr<TShapeMultipart> TCustomContainer::TrackFilledRectShape(std::uint8_t shapeType,
                                                                        TCompositionLayer *layer)
{
    TFlatRect rect;
    TrackFilledRect(layer, rect);
    return ToLayerShape(MakeRectangleShape(rect, RectangleInnerPoints, shapeType), layer, 0, 0);
}

std::unique_ptr<TShapeMultipoint> TCustomContainer::TrackMultipointShape(std::uint8_t shapeType,
                                                                         TCompositionLayer *layer)
{
    // Single points have no lines between them that could bend, so they are converted directly
    // without any densifying.
    const std::vector<TFlatPoint> points = TrackMultipoint(layer);
    std::unique_ptr<TShapeMultipoint> shape = CreateMultipointShape(shapeType);
    shape->SetPoints(points.data(), int(points.size()));
    shape->TransformFlatToModel(GetTransformator(layer));
    return shape;
}

std::unique_ptr<TShapeMultipart> TCustomContainer::TrackPolylineShape(std::uint8_t shapeType,
                                                                      TCompositionLayer *layer)
{
    const std::vector<TFlatPoint> points = TrackPolyline(layer);
    // The limit handed to the densifying grows with the input: 64 for each entered point, so five
    // points give 320.
    return ToLayerShape(OnePartShape(CreatePolylineShape(shapeType), points), layer, 128,
                        64 * int(points.size()));
}

std::unique_ptr<TShapeMultipart> TCustomContainer::TrackPolygonShape(std::uint8_t shapeType,
                                                                     TCompositionLayer *layer)
{
    const std::vector<TFlatPoint> points = TrackPolygon(layer);
    // The vertices go in as entered; no closing point is added here.
    return ToLayerShape(OnePartShape(CreatePolygonShape(shapeType), points), layer, 128,
                        64 * int(points.size()));
}

std::unique_ptr<TShapeMultipart> TCustomContainer::TrackFilledPolygonShape(std::uint8_t shapeType,
                                                                           TCompositionLayer *layer)
{
    const std::vector<TFlatPoint> points = TrackFilledPolygon(layer);
    return ToLayerShape(OnePartShape(CreatePolygonShape(shapeType), points), layer, 128,
                        64 * int(points.size()));
}

std::unique_ptr<TShapeMultipart> TCustomContainer::TrackSegmentShape(std::uint8_t shapeType,
                                                                     TCompositionLayer *layer)
{
    const std::vector<TFlatPoint> points = TrackSegment(layer);
    // There is one line to bend, so a fixed limit of 64 is used and the divisor is 64: a
    // horizontal segment 640 units long gets a step of 10.
    return ToLayerShape(OnePartShape(CreatePolylineShape(shapeType), points), layer, 64, 64);
}

/*
 * Stores and edits a shape made of one point, to which the derived kinds add a measure and then a
 * height. Coordinate edits all end in SetPoint, which ignores an unchanged value, checks that the
 * shape is editable, opens an update, registers the old value for undo, assigns and reports the
 * change. SetM and SetZ take the same steps, and the undo callbacks call these setters again.
 * Loading has two stages: ReadStreamPart collects values into an image in the order SaveToStream
 * wrote them, then ApplyStreamPart passes them to the setters, base kind first.
 */
#include "library/geometry/figures/points/ShapePoint.h"

#include "library/core/streams/StreamHelpers.h"
#include "library/core/undo/UndoItems.h"
#include "library/geometry/figures/base/FigureStreamValues.h"
#include "library/geometry/figures/shapes/HandleTracking.h"
#include "library/geometry/snaps/Snapper.h"

#include <cmath>

ROAD_DEFINE_FIGURE_CLASS(TShapePoint, TShapeFigure);
ROAD_DEFINE_FIGURE_CLASS(TShapePointM, TShapePoint);
ROAD_DEFINE_FIGURE_CLASS(TShapePointZ, TShapePointM);

TShapePoint::TShapePoint(IFigureEvents *Owner) : TShapeFigure(Owner) {}

TShapePoint::TShapePoint(const TModelPoint &Point) : TShapeFigure(nullptr), point(Point) {}

TModelRect TShapePoint::GetBounds()
{
    return PointToRect(point);
}

// Writes for all three kinds. A TShapePointZ is also a TShapePointM, so it passes both casts and
// writes its measure before its height.
void TShapePoint::SaveToStream(TStream &Stream)
{
    WriteVersion(Stream, 1);
    TShapeFigure::SaveToStream(Stream);
    WriteModelPoint(Stream, point);
    if (auto *measured = dynamic_cast<TShapePointM *>(this))
        WriteDoubleValue(Stream, measured->M());
    if (auto *raised = dynamic_cast<TShapePointZ *>(this))
        WriteDoubleValue(Stream, raised->Z());
}

void TShapePoint::ReadStreamPart(TStream &Stream, StreamImage &Image)
{
    std::int32_t version = 0;
    ReadVersion(Stream, version, 1, QStringLiteral("точечная фигура"));
    TShapeFigure::ReadStreamPart(Stream, Image);
    // Wrapped as one part with one point, which is why the apply methods read [0][0]. The order of
    // reads must follow SaveToStream.
    Image.Parts = {{ReadModelPoint(Stream)}};
    if (HasM())
        Image.Ms = {{ReadDouble(Stream)}};
    if (HasZ())
        Image.Zs = {{ReadDouble(Stream)}};
}

void TShapePoint::ApplyStreamPart(const StreamImage &Image)
{
    TShapeFigure::ApplyStreamPart(Image);
    SetPoint(Image.Parts[0][0]);
}

void TShapePoint::Transform(ICoordinateConvertor &Convertor)
{
    CheckEditable();
    TFigureUpdate update(*this, QStringLiteral("Преобразование координат фигуры"));
    // The result goes into a separate variable: written straight into the member, it would look
    // unchanged to SetPoint, which would then skip the undo item and the notice.
    TModelPoint converted;
    Convertor.Convert(point, converted);
    SetPoint(converted);
}

double TShapePoint::GetDistance(const TModelPoint &Point, double InsideValue)
{
    return std::hypot(Point.X - point.X, Point.Y - point.Y);
}

void TShapePoint::AddSnaps(TSnapper &Snapper, int Tag)
{
    AddPointSnap(Snapper, point, Tag);
}

// A protected shape offers no handle to drag.
int TShapePoint::GetAdjustPointCount()
{
    return GetProtected() ? 0 : 1;
}

TAdjustPoint TShapePoint::GetAdjustPoint(int Index, TCoordinateTransformator *Transformator)
{
    TAdjustPoint handle;
    handle.Point = point;
    handle.Kind = 0;
    handle.Enabled = 1;
    return handle;
}

QString TShapePoint::GetAdjustPointHint(int Index, int Flags)
{
    return QStringLiteral("Перемещение точки");
}

void TShapePoint::TrackAdjustPoint(int Index, const TAdjustPoint &AdjustPoint,
                                   const TModelPoint &ToPoint, int Stage, TCanvas *Canvas,
                                   TCoordinateTransformator *Transformator)
{
    TrackPointHandle(*this, AdjustPoint.Point, ToPoint, Stage, Canvas, Transformator,
                     [this](const TModelPoint &p) { SetPoint(p); });
}

void TShapePoint::SetPoint(const TModelPoint &Point)
{
    // Tested before CheckEditable, so storing the same point never reaches that check.
    if (SameModelPoint(Point, point))
        return;
    CheckEditable();
    const QString name = QStringLiteral("Изменение координат точки фигуры");
    TFigureUpdate update(*this, name);
    // Registered before the assignment, while the member still holds the old point.
    UndoAddModelPoint(GetUndoManager(), point, name,
                      [this](const TModelPoint &old) { SetPoint(old); });
    point = Point;
    Changed(FigureChanges::Coordinates);
}

void TShapePoint::SetX(double X)
{
    SetPoint(ModelPoint(X, point.Y));
}

void TShapePoint::SetY(double Y)
{
    SetPoint(ModelPoint(point.X, Y));
}

TShapePointM::TShapePointM(const TModelPoint &Point, double M) : TShapePoint(Point), m(M) {}

void TShapePointM::SetM(double Value)
{
    // Zero and minus zero compare equal, so going from one to the other is no change.
    if (Value == m)
        return;
    CheckEditable();
    const QString name = QStringLiteral("Изменение меры фигуры");
    TFigureUpdate update(*this, name);
    // The undo item takes two integers, so the old measure is split into halves and joined again
    // when undone.
    const TDoubleHalves old = SplitDouble(m);
    UndoAddIntegerPair(GetUndoManager(), old.Low, old.High, name,
                       [this](std::int32_t low, std::int32_t high) { SetM(JoinDouble(low, high)); });
    m = Value;
    Changed(FigureChanges::Measures);
}

void TShapePointM::SetPointAndM(const TModelPoint &Point, double M)
{
    // Only a joint no-change is dropped here. Once the point differs, SetM compares exactly and
    // stores even a measure change below the tolerance.
    if (SameModelPoint(Point, this->Point()) && SameDoubleValue(M, m))
        return;
    CheckEditable();
    TFigureUpdate update(*this, QStringLiteral("Изменение координат фигуры"));
    SetPoint(Point);
    SetM(M);
}

void TShapePointM::ApplyStreamPart(const StreamImage &Image)
{
    TShapePoint::ApplyStreamPart(Image);
    SetM(Image.Ms[0][0]);
}

TShapePointZ::TShapePointZ(const TModelPoint &Point, double Z, double M)
    : TShapePointM(Point, M), z(Z)
{
}

void TShapePointZ::SetZ(double Value)
{
    if (Value == z)
        return;
    CheckEditable();
    const QString name = QStringLiteral("Изменение z-координаты фигуры");
    TFigureUpdate update(*this, name);
    const TDoubleHalves old = SplitDouble(z);
    UndoAddIntegerPair(GetUndoManager(), old.Low, old.High, name,
                       [this](std::int32_t low, std::int32_t high) { SetZ(JoinDouble(low, high)); });
    z = Value;
    Changed(FigureChanges::Heights);
}

void TShapePointZ::SetPointZM(const TModelPoint &Point, double Z, double M)
{
    // All three must match to skip the update; otherwise each setter decides for itself whether
    // its value changed.
    if (SameModelPoint(Point, this->Point()) && SameDoubleValue(Z, z) && SameDoubleValue(M, this->M()))
        return;
    CheckEditable();
    TFigureUpdate update(*this, QStringLiteral("Изменение координат фигуры"));
    SetPoint(Point);
    SetZ(Z);
    SetM(M);
}

void TShapePointZ::ApplyStreamPart(const StreamImage &Image)
{
    TShapePointM::ApplyStreamPart(Image);
    SetZ(Image.Zs[0][0]);
}

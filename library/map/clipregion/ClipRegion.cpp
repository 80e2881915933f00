/*
 * Keeps a polygon border in model coordinates and applies it to a canvas as a clip path.
 * SelectClip has BuildPath convert the parts from UsedParts to device points, then combines the
 * path with the current clip and returns the former clip for RestoreClip. Parts smoothed for modes
 * 2 and 3 are cached; a change of the border or the mode drops the cache and calls Changed. Border
 * edits must therefore reach FigureChanged, or drawing goes on with the old curves.
 */
#include "library/map/clipregion/ClipRegion.h"
#include "library/map/clipregion/automation/ClipRegionTwins.h"

#include "library/core/streams/PropertyStream.h"
#include "library/core/undo/UndoItems.h"
#include "library/core/undo/UndoManager.h"
#include "library/geometry/drawing/PatternedLines.h"
#include "library/geometry/figures/multiparts/ShapeMultipart.h"
#include "library/geometry/figures/records/ShapeKeyValues.h"
#include "library/geometry/smoothing/SplineSmoothing.h"
#include "library/geometry/transform/CoordinateTransformator.h"
#include "platform/ui/drawing/Canvas.h"

#include <QPainter>
#include <QPolygon>

namespace {

std::uint8_t ValidSmoothMode(std::uint8_t mode)
{
    return mode <= 3 ? mode : 0;
}

TModelPointDynMatrix SmoothedParts(const TModelPointDynMatrix &parts, int method)
{
    TModelPointDynMatrix result;
    for (const TModelPointDynArray &points : parts) {
        // Empty parts are left out, so the result can have fewer parts than the border.
        if (points.empty())
            continue;
        double deviation = 0;
        result.push_back(
            SmoothPart({points, {}, {}}, method, false, false, 2, 1.0, deviation).Points);
    }
    return result;
}

} // namespace

TClipRegion::TClipRegion(IObjectEvents *Owner)
    : TUpdatableObject(Owner), border(std::make_unique<TClipRegionBorder>(this))
{
    // A new polygon holds one part of three points; a new clip region holds none.
    border->SetPartCount(0);
}

TClipRegion::~TClipRegion() = default;

void TClipRegion::Clear()
{
    border->SetPartCount(0);
}

bool TClipRegion::IsEmpty() const
{
    return border->GetPartCount() == 0;
}

void TClipRegion::SetBorder(TFigure *Figure)
{
    if (Figure)
        border->Assign(Figure);
    else
        Clear();
}

void TClipRegion::Assign(const TClipRegion *Source)
{
    if (!Source || Source->IsEmpty())
        Clear();
    else
        border->SetParts(Source->border->Parts());
}

void TClipRegion::SetSmoothMode(std::uint8_t Mode)
{
    // An invalid value becomes 0 before the comparison, so setting 7 in mode 0 records no undo
    // step.
    Mode = ValidSmoothMode(Mode);
    if (Mode == smoothMode)
        return;
    TUndoManager *manager = GetUndoManager();
    UndoStart(manager, QStringLiteral("Изменение типа границы области отсечения"));
    const std::uint8_t old = smoothMode;
    // The undo item keeps the old mode and restores it through this method, so undoing also drops
    // the cache and reports the change.
    UndoAddInteger(manager, old, {}, [this](std::int32_t value) {
        SetSmoothMode(static_cast<std::uint8_t>(value));
    });
    smoothMode = Mode;
    smoothed.reset();
    Changed(1);
    UndoFinish(manager);
}

void TClipRegion::FigureChanged(TFigure *, std::uint16_t)
{
    smoothed.reset();
    Changed(1);
}

const TModelPointDynMatrix &TClipRegion::UsedParts()
{
    // Modes 0 and 1 use the border's own points; they differ in how BuildPath joins them.
    if (smoothMode < 2)
        return border->Parts();
    if (!smoothed)
        smoothed = SmoothedParts(border->Parts(), smoothMode == 2 ? 1 : 8);
    return *smoothed;
}

QPainterPath TClipRegion::BuildPath(TCoordinateTransformator &Transformator)
{
    std::vector<TPoint> points;
    std::vector<int> counts;
    for (const TModelPointDynArray &part : UsedParts()) {
        // The parts share one array, with their sizes in counts: parts of 4 and 3 points start at
        // 0 and 4. The array grows before its address is taken, since resizing can move it.
        const std::size_t first = points.size();
        points.resize(first + part.size());
        Transformator.ModelToDevicePoints(static_cast<int>(part.size()), part.data(),
                                          points.data() + first);
        counts.push_back(static_cast<int>(part.size()));
    }
    QPainterPath path;
    // With odd-even filling a part nested in another cuts a hole.
    path.setFillRule(Qt::OddEvenFill);
    if (smoothMode == 0) {
        std::size_t at = 0;
        for (int count : counts) {
            QPolygon polygon;
            for (int i = 0; i < count; ++i)
                polygon << QPoint(points[at + i].X, points[at + i].Y);
            at += count;
            path.addPolygon(polygon);
            path.closeSubpath();
        }
        return path;
    }
    // The Bezier path is built in a scratch canvas so that the caller's is left alone.
    QImage scratch(1, 1, QImage::Format_ARGB32);
    QPainter painter(&scratch);
    TCanvas canvas(painter);
    // On failure the empty path makes SelectClip leave the clip unchanged.
    if (!ExDrawBezierPath(canvas, points, counts, 3))
        return {};
    path = canvas.Path();
    path.setFillRule(Qt::OddEvenFill);
    return path;
}

TClipRegion::TPreviousClip TClipRegion::SelectClip(TCanvas &Canvas,
                                                   TCoordinateTransformator &Transformator)
{
    QPainter &painter = Canvas.Painter();
    TPreviousClip previous;
    // Taken before the early returns, so the caller can pass the result to RestoreClip whether or
    // not the clip was changed.
    if (painter.hasClipping())
        previous = painter.clipPath();
    if (border->GetTotalPointCount() == 0)
        return previous;
    const QPainterPath region = BuildPath(Transformator);
    if (region.isEmpty())
        return previous;
    painter.setClipPath(region, previous ? Qt::IntersectClip : Qt::ReplaceClip);
    return previous;
}

void TClipRegion::RestoreClip(TCanvas &Canvas, const TPreviousClip &Previous)
{
    QPainter &painter = Canvas.Painter();
    if (Previous)
        painter.setClipPath(*Previous);
    else
        painter.setClipping(false);
}

void TClipRegion::SaveToPropertyStream(TPropertyStream &Stream, bool InOwnSection)
{
    if (!IsEmpty())
        SaveShapeToPropertyStream(Stream, *border, false, InOwnSection);
    Stream.WriteInteger(QStringLiteral("SmoothMode"), smoothMode, 0);
}

void TClipRegion::LoadFromPropertyStream(TPropertyStream &Stream, bool InOwnSection)
{
    LoadShapeFromPropertyStreamChecked(Stream, *border, false, InOwnSection);
    // The range is checked on the int, since the cast alone would turn 257 into the valid mode 1.
    const int mode = Stream.ReadInteger(QStringLiteral("SmoothMode"), 0);
    SetSmoothMode(mode >= 0 && mode <= 3 ? static_cast<std::uint8_t>(mode) : 0);
}

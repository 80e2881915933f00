// The editing handles of a multipart: their numbering, positions, hints, tracking and
// deletion, its snap targets and reference points, and the setters of single segments.
#include "library/geometry/figures/multiparts/ShapeMultipart.h"

#include "library/geometry/figures/shapes/ShapeErrors.h"
#include "library/geometry/snaps/Snapper.h"
#include "library/geometry/transform/CoordinateTransformator.h"
#include "platform/ui/drawing/Canvas.h"

#include <cmath>
#include <optional>

namespace {

// Turns a flat handle index into a part and a vertex or insertion place, and serves the editor
// from that. DecodeAdjustIndex holds the numbering, and the position, hint, tracking and deletion
// methods all go through it, so a change of numbering must also reach GetAdjustPointCount and the
// two range checks that repeat its formula. Dragging ends in SetPoint or InsertPoint, deletion in
// DeletePoint and DeletePart. The segment setters keep a segment's start point and move its end
// with SetPoint.
constexpr std::uint8_t VertexKind = 0;
constexpr std::uint8_t EndVertexKind = 2;
constexpr std::uint8_t InsertionKind = 4;
constexpr std::uint8_t HiddenKind = 5;

TAdjustPoint Handle(const TModelPoint &Point, std::uint8_t Kind, bool Vertex)
{
    TAdjustPoint handle;
    handle.Point = Point;
    handle.Kind = Kind;
    handle.Enabled = Vertex ? 1 : 0;
    return handle;
}

// Beyond End on the line From -> End, at the model length of the pixel tolerance plus 6
// pixels; on End itself without a transformator or for a zero-length segment.
TModelPoint Beyond(const TModelPoint &From, const TModelPoint &End,
                   TCoordinateTransformator *Transformator)
{
    const double dx = End.X - From.X, dy = End.Y - From.Y;
    const double length = std::hypot(dx, dy);
    if (!Transformator || length == 0)
        return End;
    const double reach =
        Transformator->DeviceToModelLengthAtOrigin(Transformator->GetPixelTolerance() + 6);
    return ModelPoint(End.X + dx / length * reach, End.Y + dy / length * reach);
}

int Wrapped(int Index, int Count)
{
    // The remainder of a negative number is negative in C++, hence the added Count: -1 with Count
    // 5 gives -1 + 5 = 4. Count must not be 0.
    return ((Index % Count) + Count) % Count;
}

} // namespace

void TShapeMultipart::AddSnaps(TSnapper &Snapper, int Tag)
{
    for (const TModelPointDynArray &part : parts) {
        for (std::size_t k = 0; k + 1 < part.size(); ++k)
            AddSegmentSnap(Snapper, part[k], part[k + 1], Tag);
        // With two points the closing segment would repeat the first one backwards.
        if (closed && part.size() > 2)
            AddSegmentSnap(Snapper, part.back(), part.front(), Tag);
    }
}

int TShapeMultipart::GetAdjustPointCount()
{
    // A part of n points has n vertex handles, n insertion handles after them and one insertion
    // handle before the first point: 2n + 1, so even an empty part takes one number.
    return GetProtected() ? 0 : 2 * GetTotalPointCount() + GetPartCount();
}

void TShapeMultipart::DecodeAdjustIndex(int Index, int &Part, bool &IsInsertion,
                                        int &PointIndex) const
{
    Part = -1;
    PointIndex = -1;
    IsInsertion = false;
    if (Index < 0)
        return;
    int start = 0;
    for (int part = 0; part < GetPartCount(); ++part) {
        const int n = GetPartPointCount(part);
        const int c = Index - start;
        // Within a part, even numbers are vertices, odd numbers are insertions after vertex c / 2,
        // and 2n is the insertion before the first point, reported as PointIndex -1. With parts of
        // 3 and 4 points, index 8 passes the first part's 0 to 6 and leaves c = 1: an insertion
        // after point 0 of part 1.
        if (c <= 2 * n) {
            Part = part;
            // 2n is even too, so it has to be singled out, or it would pass for a vertex n that
            // does not exist.
            IsInsertion = c == 2 * n || c % 2 == 1;
            PointIndex = c == 2 * n ? -1 : c / 2;
            return;
        }
        // An index beyond the last part runs out of the loop with Part still -1, which callers
        // test or rule out beforehand.
        start += 2 * n + 1;
    }
}

TAdjustPoint TShapeMultipart::GetAdjustPoint(int Index, TCoordinateTransformator *Transformator)
{
    int part, k;
    bool insertion;
    DecodeAdjustIndex(Index, part, insertion, k);
    if (part < 0 || parts[std::size_t(part)].empty())
        return Handle(EmptyPoint, VertexKind, true);
    const TModelPointDynArray &points = parts[std::size_t(part)];
    const int n = int(points.size());
    // A one-point part shows just the insertion handle after its point, placed on the point and
    // enabled like a vertex. Dragging it therefore adds a second point instead of moving the
    // first.
    if (n == 1)
        return insertion && k == 0 ? Handle(points[0], VertexKind, true)
                                   : Handle(points[0], HiddenKind, false);
    if (!insertion) {
        const bool end = !closed && (k == 0 || k == n - 1);
        return Handle(points[std::size_t(k)], end ? EndVertexKind : VertexKind, true);
    }
    // In a ring the place before the first point is the same as the one after the last, which
    // already has its midpoint handle, so this one is hidden.
    if (k < 0)
        return closed ? Handle(EmptyPoint, HiddenKind, false)
                      : Handle(Beyond(points[1], points[0], Transformator), InsertionKind, false);
    if (!closed && k == n - 1)
        return Handle(Beyond(points[std::size_t(n - 2)], points[std::size_t(n - 1)],
                             Transformator),
                      InsertionKind, false);
    // The remainder matters for a ring: after its last point the midpoint lies on the closing
    // segment.
    return Handle(MidPoint(points[std::size_t(k)], points[std::size_t((k + 1) % n)]),
                  InsertionKind, false);
}

QString TShapeMultipart::GetAdjustPointHint(int Index, int Flags)
{
    int part, k;
    bool insertion;
    DecodeAdjustIndex(Index, part, insertion, k);
    if (part < 0)
        return QString();
    const int n = GetPartPointCount(part);
    QString text;
    if (!insertion)
        text = QStringLiteral("Перемещение точки $ic%1$i0").arg(k + 1);
    else if (!closed && k == -1)
        text = QStringLiteral("Добавление новой точки\r\nперед первой точкой");
    else if (!closed && k == n - 1)
        text = QStringLiteral("Добавление новой точки\r\nпосле последней точки");
    else
        text = QStringLiteral("Добавление новой точки\r\nмежду точками $ic%1$i0 и $ic%2$i0")
                   .arg(k + 1)
                   .arg(n > 0 ? (k + 1) % n + 1 : 1);
    if (GetPartCount() > 1)
        text = QStringLiteral("%1 в контуре $ic%2$i0").arg(text, QString::number(part + 1));
    return text;
}

void TShapeMultipart::TrackAdjustPoint(int Index, const TAdjustPoint &AdjustPoint,
                                       const TModelPoint &ToPoint, int Stage, TCanvas *Canvas,
                                       TCoordinateTransformator *Transformator)
{
    // The full count is worked out here because GetAdjustPointCount is 0 for a protected figure.
    // An index that passes always decodes to an existing part, so part needs no further test.
    if (Index < 0 || Index >= 2 * GetTotalPointCount() + GetPartCount())
        return;
    CheckEditable();
    int part, k;
    bool insertion;
    DecodeAdjustIndex(Index, part, insertion, k);
    const TModelPointDynArray &points = parts[std::size_t(part)];
    const int n = int(points.size());
    if (n == 0)
        return;
    if (Stage != 0 && Canvas && Transformator) {
        // These are the neighbours joined to the dragged position by rubber lines; one left unset,
        // as at the end of an open line, draws no line.
        std::optional<int> previous, next;
        if (insertion && !closed && k == -1) {
            next = 0;
        } else if (insertion && !closed && k == n - 1) {
            previous = n - 1;
        } else if (insertion) {
            previous = Wrapped(k, n);
            next = Wrapped(k + 1, n);
        } else if (closed) {
            previous = Wrapped(k - 1, n);
            next = Wrapped(k + 1, n);
        } else {
            if (k > 0)
                previous = k - 1;
            if (k + 1 < n)
                next = k + 1;
        }
        // pmNot inverts the pixels under the pen, so drawing the same line a second time restores
        // what was there.
        Canvas->Pen.Mode = pmNot;
        Canvas->Pen.Style = psSolid;
        Canvas->Pen.Width = 1;
        const auto drawAt = [&](const TModelPoint &position) {
            const TPoint at = Transformator->ModelToDevice(position);
            if (previous) {
                const TPoint from = Transformator->ModelToDevice(points[std::size_t(*previous)]);
                Canvas->MoveTo(from.X, from.Y);
                Canvas->LineTo(at.X, at.Y);
            }
            if (next) {
                const TPoint to = Transformator->ModelToDevice(points[std::size_t(*next)]);
                Canvas->MoveTo(at.X, at.Y);
                Canvas->LineTo(to.X, to.Y);
            }
        };
        if (Stage != 1)
            drawAt(AdjustPoint.Point);
        if (Stage == 2)
            drawAt(ToPoint);
    }
    // The figure changes in these two stages alone. Stage 0 does so without any drawing and needs
    // neither canvas nor transformator.
    if (Stage == 0 || Stage == 3) {
        TFigureUpdate update(*this, QStringLiteral("Перемещение точки настройки"));
        if (insertion)
            InsertPoint(part, k + 1, ToPoint);
        else
            SetPoint(part, k, ToPoint);
    }
}

bool TShapeMultipart::DeleteAdjustPoints(const int *Indices, int High)
{
    // High is the last valid position in Indices, not a count, so -1 means an empty list.
    CheckEditable();
    const int count = 2 * GetTotalPointCount() + GetPartCount();
    // All indices are decoded and marked before anything is deleted, because each deletion shifts
    // the numbering. Marking also makes a repeated index count once.
    TBooleanDynMatrix marked;
    for (const TModelPointDynArray &part : parts)
        marked.emplace_back(part.size(), false);
    bool any = false;
    for (int i = 0; i <= High; ++i) {
        int part, k;
        bool insertion;
        if (Indices[i] < 0 || Indices[i] >= count)
            continue;
        DecodeAdjustIndex(Indices[i], part, insertion, k);
        // Insertion handles have no point behind them and are passed over.
        if (part >= 0 && !insertion)
            any = marked[std::size_t(part)][std::size_t(k)] = true;
    }
    if (!any)
        return false;
    TFigureUpdate update(*this, QStringLiteral("Удаление точек настройки"));
    // Parts and points go from the back, so the positions still to be visited stay valid.
    for (int part = GetPartCount() - 1; part >= 0; --part) {
        for (int k = int(marked[std::size_t(part)].size()) - 1; k >= 0; --k)
            if (marked[std::size_t(part)][std::size_t(k)])
                DeletePoint(part, k);
        // What is left must still form a figure: a triangle that loses one vertex has 2 points and
        // goes entirely. The test runs for parts without marks as well.
        if (GetPartPointCount(part) <= (closed ? 2 : 1))
            DeletePart(part);
    }
    return true;
}

int TShapeMultipart::GetPointCount()
{
    // The reference points are the two ends of each open part; a ring has none.
    return closed ? 0 : 2 * GetPartCount();
}

TModelPoint TShapeMultipart::GetPoint(int Index)
{
    if (Index < 0 || Index >= GetPointCount())
        return EmptyPoint;
    // Even indices are first points and odd ones last points: index 3 is the last point of part 1.
    const TModelPointDynArray &part = parts[std::size_t(Index / 2)];
    if (part.empty())
        return EmptyPoint;
    return Index % 2 == 0 ? part.front() : part.back();
}

double TShapeMultipart::GetSegmentDirection(int Part, int Index) const
{
    CheckPoint(Part, Index);
    const TModelPointDynArray &points = parts[std::size_t(Part)];
    if (points.size() < 2)
        RaiseBadPointIndex();
    const TModelPoint &a = points[std::size_t(Index)];
    // The segment after the last point runs back to the first, in an open part as well.
    const TModelPoint &b = points[(std::size_t(Index) + 1) % points.size()];
    // The angle is in radians from -pi to pi, and 0 for a segment without length.
    return std::atan2(b.Y - a.Y, b.X - a.X);
}

void TShapeMultipart::SetSegmentLength(int Part, int Index, double Length)
{
    const double direction = GetSegmentDirection(Part, Index);
    const TModelPoint start = GetPoint(Part, Index);
    const int end = (Index + 1) % GetPartPointCount(Part);
    // The start stays and the end moves along the old direction, which also changes the following
    // segment. From (0,0) to (3,4), Length 10 puts the end at (6,8).
    SetPoint(Part, end, ModelPoint(start.X + Length * std::cos(direction),
                                   start.Y + Length * std::sin(direction)));
}

void TShapeMultipart::SetSegmentDirection(int Part, int Index, double Angle)
{
    // Called for its checks: it raises on a bad index or a part with fewer than two points before
    // anything is read or moved.
    GetSegmentDirection(Part, Index);
    const int end = (Index + 1) % GetPartPointCount(Part);
    const TModelPoint start = GetPoint(Part, Index);
    const TModelPoint old = GetPoint(Part, end);
    const double length = std::hypot(old.X - start.X, old.Y - start.Y);
    SetPoint(Part, end, ModelPoint(start.X + length * std::cos(Angle),
                                   start.Y + length * std::sin(Angle)));
}

void TShapeMultipart::SetSegmentTurn(int Part, int Index, double Angle)
{
    GetSegmentDirection(Part, Index);
    const int n = GetPartPointCount(Part);
    // The first segment of an open line has no predecessor to turn from, so Angle is taken as its
    // direction.
    if (!closed && Index == 0) {
        SetSegmentDirection(Part, Index, Angle);
        return;
    }
    if (n < 3)
        RaiseBadPointIndex();
    // The turn is added to the direction of the previous segment, so 0 continues it straight on.
    // For segment 0 of a ring the predecessor is the closing segment, Wrapped(-1, n) = n - 1.
    SetSegmentDirection(Part, Index, GetSegmentDirection(Part, Wrapped(Index - 1, n)) + Angle);
}

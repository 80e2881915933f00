#pragma once

#include "library/geometry/figures/base/FigureObjectList.h"
#include "library/geometry/figures/shapes/ShapeFigure.h"

#include <memory>
#include <vector>

// A shape of one or more parts (rings or chains of points): the base of polylines and
// polygons and of their measured and 3-D kinds. Every structural change keeps the points,
// measures, heights, selection flags and attached objects of every part in step and is
// recorded for undo. Measures and heights are kept shaped like the parts for every kind; only
// the kinds that carry them show, stream and report them.
//
// Its stream: version 1, the figure's part, the part count, then per part its point count,
// its points, its measures and its heights (where the kind carries them).
class TShapeMultipart : public TShapeNonpoint
{
    ROAD_FIGURE_CLASS(TShapeMultipart)

public:
    // The rows come from the figure's GUI object, which remembers the map view; the view
    // flashes the handles an edit touched.
    void FillProperties(IShapeMapView *Container, TProperties *Properties, bool Flag) override;
    void ApplyProperty(IShapeMapView *Container, TProperty *Property) override;
    void PropertyApplied(IShapeMapView *Container, TProperty *Property) override;

    using TPointObjectLists = std::vector<std::unique_ptr<TFigureObjectList>>;

    // One part of 2 zero points for a polyline, 3 for a polygon.
    explicit TShapeMultipart(IFigureEvents *Owner) : TShapeMultipart(Owner, false) {}
    ~TShapeMultipart() override;

    // The other constructors of every multipart class: no owner, no undo.
    template <class Shape = TShapeMultipart>
    static std::unique_ptr<Shape> CreateWithPartCount(int Count);
    template <class Shape = TShapeMultipart>
    static std::unique_ptr<Shape> CreateWithPartCounts(const TIntegerDynArray &PartCounts);
    // One part; none for no points.
    template <class Shape = TShapeMultipart>
    static std::unique_ptr<Shape> CreateFromPoints(const TModelPointDynArray &Points);
    template <class Shape = TShapeMultipart>
    static std::unique_ptr<Shape> CreateFromParts(const TModelPointDynMatrix &Parts);

    void InvalidateCaches(std::uint16_t &Changes) override;
    void SaveToStream(TStream &Stream) override;
    void Transform(ICoordinateConvertor &Convertor) override;
    double GetDistance(const TModelPoint &Point, double InsideValue) override;
    // Each part of n points has 2n + 1 handles: 2k is vertex k, 2k + 1 the insertion after
    // it (beyond the last vertex for the last), 2n the insertion before the first vertex.
    void AddSnaps(TSnapper &Snapper, int Tag) override;
    int GetAdjustPointCount() override;
    TAdjustPoint GetAdjustPoint(int Index, TCoordinateTransformator *Transformator) override;
    QString GetAdjustPointHint(int Index, int Flags) override;
    void TrackAdjustPoint(int Index, const TAdjustPoint &AdjustPoint, const TModelPoint &ToPoint,
                          int Stage, TCanvas *Canvas,
                          TCoordinateTransformator *Transformator) override;
    // Deletes the marked vertices, then every part left too small for its kind.
    bool DeleteAdjustPoints(const int *Indices, int High) override;
    // The reference points: the two ends of every part of a polyline; none for a polygon.
    int GetPointCount() override;
    TModelPoint GetPoint(int Index) override;
    // Part and PointIndex -1 outside all blocks; PointIndex -1 for the insertion before the
    // first vertex.
    void DecodeAdjustIndex(int Index, int &Part, bool &IsInsertion, int &PointIndex) const;

    // The segment from point Index to point (Index + 1) modulo n of a part of at least two
    // points (else "Недопустимый номер точки"); angles in radians from the X axis.
    double GetSegmentDirection(int Part, int Index) const;
    void SetSegmentLength(int Part, int Index, double Length);
    void SetSegmentDirection(int Part, int Index, double Angle);
    // Angle from the previous segment's direction, for the first segment of a polyline from
    // the X axis.
    void SetSegmentTurn(int Part, int Index, double Angle);
    std::uint8_t GetShapeType() const override;
    TModelPoint GetCenterPoint() override;
    void PartObjectsOwnershipChanged() override;
    void PointObjectsOwnershipChanged() override;

    bool Closed() const { return closed; }

    // Structure. Part indexes outside the parts raise "Недопустимый номер контура", point
    // indexes outside the part "Недопустимый номер точки".
    int GetPartCount() const { return int(parts.size()); }
    int GetPartPointCount(int Part) const;
    int GetTotalPointCount();
    void SetPartCount(int Count);
    void SetPartPointCount(int Part, int Count);
    // Index in 0..PartCount.
    void InsertPart(int Index);
    void AddPart();
    void AddPartWithPoints(const TModelPointDynArray &Points);
    void DeletePart(int Part);
    // A new part beside the bounds: 2 points for a polyline, 4 otherwise.
    void AddDefaultPart(double Size);

    // Points.
    TModelPoint GetPoint(int Part, int Index) const;
    // Nothing when the point is the same within the same-value tolerance.
    void SetPoint(int Part, int Index, const TModelPoint &Point);
    // A Part outside the parts means the last part (made when there is none); an Index
    // outside 0..PartPointCount means the end.
    void InsertPoint(int Part, int Index, const TModelPoint &Point);
    void AddPoint(const TModelPoint &Point) { InsertPoint(-1, -1, Point); }
    // Index in 0..PartPointCount; Count zero points.
    void InsertPoints(int Part, int Index, int Count);
    void DeletePoint(int Part, int Index);
    // Start + Count beyond the part raises "Недопустимое число точек".
    void DeletePoints(int Part, int Start, int Count);
    void SetLastPoint(const TModelPoint &Point);
    void SetPointByGlobalIndex(int Index, const TModelPoint &Point);
    TModelPoint GetPointByGlobalIndex(int Index) const;
    // -1 and -1 for a negative Index or one beyond the last point.
    void DecodeGlobalIndex(int Index, int &Part, int &PointIndex) const;
    int GlobalIndexOf(int Part, int PointIndex) const;
    // False beyond the selection flags.
    bool IsPointSelected(int Part, int Index) const;
    void SetPointSelected(int Part, int Index, bool Value);
    // Stores the part's object, making the part-object list on first use; nil without a
    // list does nothing.
    void SetPartObject(int Part, TObject *Object);

    // Bulk setters.
    void SetParts(const TModelPointDynMatrix &Parts);
    // Nothing for nil Points.
    void SetPartPoints(int Part, const TModelPoint *Points, int Count);
    void SetPoints(const TModelPoint *Points, int Count);
    void SetPartCounts(const TIntegerDynArray &PartCounts);
    // Nothing for nil PartCounts; Points (when given) supplies consecutive runs.
    void SetPartCountsAndPoints(const TModelPoint *Points, const int *PartCounts, int Count);
    // The counts must add up to the number of points.
    void SetPointsAndPartCounts(const TModelPointDynArray &Points,
                                const TIntegerDynArray &PartCounts);

    // Queries.
    const TModelPointDynMatrix &Parts() const { return parts; }
    const TBooleanDynMatrix &PointSelection() const { return pointSelection; }
    TFigureObjectList *PartObjects() const { return partObjects.get(); }
    TPointObjectLists *PointObjects() const { return pointObjects.get(); }
    // Gives the figure its point objects: one list (or nil) per part, sized to the parts.
    void SetPointObjects(std::unique_ptr<TPointObjectLists> Objects);
    TModelPointDynArray GetPartPoints(int Part) const;
    TModelPointDynArray GetAllPoints() const;
    void GetPointsAndPartCounts(TModelPointDynArray &Points, TIntegerDynArray &Counts) const;
    // All points into Buffer and the part sizes into Counts, each when given; the caller
    // gives room for GetTotalPointCount points and GetPartCount counts.
    void CopyPointsTo(TModelPoint *Buffer, int *Counts) const;
    bool ContainsPoint(const TModelPoint &Point, bool Curve) const;
    bool EdgesIntersect(const TShapeMultipart &Other) const;
    double GetOpenLength(bool Curve) const;
    double GetClosedLength(bool Curve) const;
    double GetLength(bool Curve) const;
    double GetPerimeter(bool Curve) const;
    double GetArea(bool Curve);
    const TDoubleDynMatrix *GetMsOrNil() const { return HasM() ? &ms : nullptr; }
    const TDoubleDynMatrix *GetZsOrNil() const { return HasZ() ? &zs : nullptr; }

    // Rebuilds the parts through the geometric net: crossings split rings, outer rings come
    // back clockwise and holes counter-clockwise. True when the net changed something or
    // Force is set; False leaves the shape alone.
    bool SimplifyStructure(bool Force, bool RemoveCollinear);
    // Densifies the parts so that no segment is longer than Step (or than the length over
    // Count when Step is not positive).
    bool InsertIntermediatePoints(int Count, double Step);

protected:
    TShapeMultipart(IFigureEvents *Owner, bool Closed);

    TModelRect ComputeBounds() override;
    void ReadStreamPart(TStream &Stream, StreamImage &Image) override;
    void ApplyStreamPart(const StreamImage &Image) override;

    // Replaces everything without undo; measures and heights become zeros.
    void ResetParts(const TModelPointDynMatrix &Parts);
    void CheckPart(int Part) const;
    void CheckPoint(int Part, int Index) const;
    double ComputeArea(bool Curve);

    // The measures and heights, used by the M and Z kinds.
    void SetMeasure(int Part, int Index, double Value);
    void SetHeight(int Part, int Index, double Value);
    void SetAllMeasures(const TDoubleDynMatrix &Values);
    void SetAllHeights(const TDoubleDynMatrix &Values);
    // MParts and ZParts may be empty; otherwise as many parts as Parts.
    void SetPartsWithValues(const TModelPointDynMatrix &Parts, const TDoubleDynMatrix &ZParts,
                            const TDoubleDynMatrix &MParts);
    static double MeanOf(const TDoubleDynMatrix &Values);

    TDoubleDynMatrix ms;
    TDoubleDynMatrix zs;

private:
    struct DeletePartRecord;
    struct DeletePointRecord;
    struct DeletePointsRecord;
    struct ValuesRecord;
    std::uint16_t ValueChanges() const;
    void StructureChanged(std::uint16_t Changes);
    void RemovePart(int Part);
    void RemoveRun(int Part, int Start, int Count);
    void RestorePart(DeletePartRecord &Record);
    void RestorePoint(DeletePointRecord &Record);
    void RestorePoints(DeletePointsRecord &Record);
    TFigureObjectList *PointObjectList(int Part) const;
    TFigureObjectList &MakePointObjectList(int Part);
    void EmptyShape();

    TModelPointDynMatrix parts;
    TBooleanDynMatrix pointSelection;
    int cachedPointCount = 0;
    double cachedArea = 0;
    std::unique_ptr<TFigureObjectList> partObjects;
    std::unique_ptr<TPointObjectLists> pointObjects;
    bool closed;
};

class TShapePolyline : public TShapeMultipart
{
    ROAD_FIGURE_CLASS(TShapePolyline)

public:
    explicit TShapePolyline(IFigureEvents *Owner) : TShapeMultipart(Owner, false) {}
    std::uint8_t GetShapeType() const override { return ShapeTypes::Polyline; }
};

class TShapePolygon : public TShapeMultipart
{
    ROAD_FIGURE_CLASS(TShapePolygon)

public:
    explicit TShapePolygon(IFigureEvents *Owner) : TShapeMultipart(Owner, true) {}
    std::uint8_t GetShapeType() const override { return ShapeTypes::Polygon; }
};

template <class Shape>
std::unique_ptr<Shape> TShapeMultipart::CreateWithPartCount(int Count)
{
    auto shape = std::make_unique<Shape>(nullptr);
    shape->ResetParts(TModelPointDynMatrix(std::size_t(std::max(Count, 0))));
    return shape;
}

template <class Shape>
std::unique_ptr<Shape> TShapeMultipart::CreateWithPartCounts(const TIntegerDynArray &PartCounts)
{
    TModelPointDynMatrix parts;
    for (int count : PartCounts)
        parts.emplace_back(std::size_t(std::max(count, 0)));
    return CreateFromParts<Shape>(parts);
}

template <class Shape>
std::unique_ptr<Shape> TShapeMultipart::CreateFromPoints(const TModelPointDynArray &Points)
{
    return CreateFromParts<Shape>(Points.empty() ? TModelPointDynMatrix()
                                                 : TModelPointDynMatrix{Points});
}

template <class Shape>
std::unique_ptr<Shape> TShapeMultipart::CreateFromParts(const TModelPointDynMatrix &Parts)
{
    auto shape = std::make_unique<Shape>(nullptr);
    shape->ResetParts(Parts);
    return shape;
}

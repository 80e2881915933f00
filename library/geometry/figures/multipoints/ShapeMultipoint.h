#pragma once

#include "library/geometry/figures/base/FigureObjectList.h"
#include "library/geometry/figures/shapes/ShapeFigure.h"

#include <memory>

// A multipoint (type 8): an ordered set of points. The measures and heights of the M and Z
// kinds, the selection flags and the attached objects follow every structural change, and
// every change is recorded for undo. Measures and heights are kept as long as the points for
// every kind; only the kinds that carry them show, stream and report them.
//
// Its stream: version 1, the figure's part, the count, the points, then all measures, then
// all heights (where the kind carries them).
class TShapeMultipoint : public TShapeNonpoint
{
    ROAD_FIGURE_CLASS(TShapeMultipoint)

public:
    // One point (0, 0).
    explicit TShapeMultipoint(IFigureEvents *Owner);
    explicit TShapeMultipoint(const TModelPointDynArray &Points);
    // All points of all parts, part after part.
    explicit TShapeMultipoint(const TModelPointDynMatrix &Parts);
    ~TShapeMultipoint() override;

    void SaveToStream(TStream &Stream) override;
    void Transform(ICoordinateConvertor &Convertor) override;
    double GetDistance(const TModelPoint &Point, double InsideValue) override;
    void AddSnaps(TSnapper &Snapper, int Tag) override;
    int GetAdjustPointCount() override;
    TAdjustPoint GetAdjustPoint(int Index, TCoordinateTransformator *Transformator) override;
    QString GetAdjustPointHint(int Index, int Flags) override;
    void TrackAdjustPoint(int Index, const TAdjustPoint &AdjustPoint, const TModelPoint &ToPoint,
                          int Stage, TCanvas *Canvas,
                          TCoordinateTransformator *Transformator) override;
    // Deletes the valid ones among Indices[0..High]; False when there is none.
    bool DeleteAdjustPoints(const int *Indices, int High) override;
    int GetPointCount() override { return int(points.size()); }
    // Index errors raise "Недопустимый номер точки".
    TModelPoint GetPoint(int Index) override;
    std::uint8_t GetShapeType() const override { return ShapeTypes::Multipoint; }
    TModelPoint GetCenterPoint() override;
    void PointObjectsOwnershipChanged() override;
    // The group "Геометрия": the point count, then per point its point, height and measure
    // rows (by kind), each row carrying the point's number as its second id and its tag.
    void FillProperties(IShapeMapView *Container, TProperties *Properties, bool Flag) override;
    void ApplyProperty(IShapeMapView *Container, TProperty *Property) override;
    void PropertyApplied(IShapeMapView *Container, TProperty *Property) override;

    void SetPoint(int Index, const TModelPoint &Point);
    // Nothing for nil Points.
    void SetPoints(const TModelPoint *Points, int Count);
    void SetPointCount(int Count);
    // An Index outside 0..PointCount means the end.
    void InsertPoint(int Index, const TModelPoint &Point);
    void AddPoint(const TModelPoint &Point);
    void InsertPoints(int Index, int Count);
    void DeletePoint(int Index);
    void DeletePoints(int Start, int Count);
    bool IsPointSelected(int Index) const;
    void SetPointSelected(int Index, bool Value);

    const TModelPointDynArray &Points() const { return points; }
    const TBooleanDynArray &PointSelection() const { return pointSelection; }
    TFigureObjectList *PointObjects() const { return pointObjects.get(); }
    // Gives the figure a list of one object per point; its owning flag follows the figure's.
    void SetPointObjects(std::unique_ptr<TFigureObjectList> Objects);

protected:
    TModelRect ComputeBounds() override;
    void ReadStreamPart(TStream &Stream, StreamImage &Image) override;
    void ApplyStreamPart(const StreamImage &Image) override;

    double GetMeasure(int Index) const;
    double GetHeight(int Index) const;
    void SetMeasure(int Index, double Value);
    void SetHeight(int Index, double Value);
    // The caller gives at least PointCount values, else the count message is raised.
    void SetAllMeasures(const TDoubleDynArray *Values);
    void SetAllHeights(const TDoubleDynArray *Values);
    void SetMeasuresFromArray(const TDoubleDynArray &Values, int High);
    void SetHeightsFromArray(const TDoubleDynArray &Values, int High);
    static double Mean(const TDoubleDynArray &Values);
    void CheckIndex(int Index) const;

    TDoubleDynArray ms;
    TDoubleDynArray zs;

private:
    struct DeletePointRecord;
    struct DeletePointsRecord;
    std::uint16_t ValueChanges() const;
    void RestorePoint(DeletePointRecord &Record);
    void RestorePoints(DeletePointsRecord &Record);
    void RemoveRun(int Start, int Count);

    TModelPointDynArray points;
    TBooleanDynArray pointSelection;
    std::unique_ptr<TFigureObjectList> pointObjects;
};

// A multipoint with a measure per point (type 28).
class TShapeMultipointM : public TShapeMultipoint
{
    ROAD_FIGURE_CLASS(TShapeMultipointM)

public:
    explicit TShapeMultipointM(IFigureEvents *Owner) : TShapeMultipoint(Owner) {}
    // The counts of points and measures must match, else "Количество точек и
    // соответствующих им мер различно".
    TShapeMultipointM(const TModelPointDynArray &Points, const TDoubleDynArray &Ms);
    TShapeMultipointM(const TModelPointDynMatrix &Parts, const TDoubleDynMatrix &MParts);

    std::uint8_t GetShapeType() const override { return ShapeTypes::MultipointM; }

    double GetM(int Index) const { return GetMeasure(Index); }
    // A plain comparison: NaN is always a change.
    void SetM(int Index, double Value) { SetMeasure(Index, Value); }
    void SetAllMs(const TDoubleDynArray *Ms) { SetAllMeasures(Ms); }
    void SetMsFromArray(const TDoubleDynArray &Ms, int High) { SetMeasuresFromArray(Ms, High); }
    void SetPointsAndMs(const TModelPoint *Points, const TDoubleDynArray *Ms, int Count);
    void AddPointM(const TModelPoint &Point, double M);
    void InsertPointM(int Index, const TModelPoint &Point, double M);
    double GetMeanM() const { return Mean(ms); }
};

// A multipoint with a height and a measure per point (type 18).
class TShapeMultipointZ : public TShapeMultipointM
{
    ROAD_FIGURE_CLASS(TShapeMultipointZ)

public:
    explicit TShapeMultipointZ(IFigureEvents *Owner) : TShapeMultipointM(Owner) {}
    // Ms or Zs may be empty (their values stay 0), otherwise as long as Points.
    TShapeMultipointZ(const TModelPointDynArray &Points, const TDoubleDynArray &Ms,
                      const TDoubleDynArray &Zs);
    TShapeMultipointZ(const TModelPointDynMatrix &Parts, const TDoubleDynMatrix &MParts,
                      const TDoubleDynMatrix &ZParts);

    std::uint8_t GetShapeType() const override { return ShapeTypes::MultipointZ; }

    double GetZ(int Index) const { return GetHeight(Index); }
    // The edit guard comes before the comparison.
    void SetZ(int Index, double Value) { SetHeight(Index, Value); }
    void SetAllZs(const TDoubleDynArray *Zs) { SetAllHeights(Zs); }
    void SetZsFromArray(const TDoubleDynArray &Zs, int High) { SetHeightsFromArray(Zs, High); }
    void SetPointsZsMs(const TModelPoint *Points, const TDoubleDynArray *Zs,
                       const TDoubleDynArray *Ms, int Count);
    // The height before the measure.
    void AddPointZM(const TModelPoint &Point, double Z, double M);
    void InsertPointZM(int Index, const TModelPoint &Point, double Z, double M);
    double GetMeanZ() const { return Mean(zs); }
};

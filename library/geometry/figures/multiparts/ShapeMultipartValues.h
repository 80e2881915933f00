#pragma once

#include "library/geometry/figures/multiparts/ShapeMultipart.h"
#include "library/geometry/figures/shapes/ShapeErrors.h"

// A multipart with a measure per point: polylines (type 23) and polygons (type 25).
class TShapeMultipartM : public TShapeMultipart
{
    ROAD_FIGURE_CLASS(TShapeMultipartM)

public:
    explicit TShapeMultipartM(IFigureEvents *Owner) : TShapeMultipartM(Owner, false) {}

    // The counts of points and measures must match, else "Количество точек и
    // соответствующих им мер различно"; no points give no part.
    template <class Shape = TShapeMultipartM>
    static std::unique_ptr<Shape> Create(const TModelPointDynArray &Points,
                                         const TDoubleDynArray &Ms);
    template <class Shape = TShapeMultipartM>
    static std::unique_ptr<Shape> Create(const TModelPointDynMatrix &Parts,
                                         const TDoubleDynMatrix &MParts);

    std::uint8_t GetShapeType() const override;

    double GetM(int Part, int Index) const;
    // The edit guard comes first; a plain comparison (NaN is always a change).
    void SetM(int Part, int Index, double Value) { SetMeasure(Part, Index, Value); }
    void AddPointM(const TModelPoint &Point, double M);
    // The measure goes to the point actually inserted, also when the position was moved.
    void InsertPointM(int Part, int Index, double M, const TModelPoint &Point);
    // Shapes the parts after the measures.
    void SetAllMs(const TDoubleDynMatrix &MParts) { SetAllMeasures(MParts); }
    void SetMs(const TDoubleDynArray &Values) { SetAllMeasures({Values}); }
    // MParts empty or with as many parts as Parts.
    void SetPartsM(const TModelPointDynMatrix &Parts, const TDoubleDynMatrix &MParts)
    {
        SetPartsWithValues(Parts, {}, MParts);
    }
    double GetMeanM() const { return MeanOf(ms); }

protected:
    TShapeMultipartM(IFigureEvents *Owner, bool Closed) : TShapeMultipart(Owner, Closed) {}
    // InsertPoint, then Part and Index name the point actually inserted.
    void InsertPointAt(int &Part, int &Index, const TModelPoint &Point);
};

class TShapePolylineM : public TShapeMultipartM
{
    ROAD_FIGURE_CLASS(TShapePolylineM)

public:
    explicit TShapePolylineM(IFigureEvents *Owner) : TShapeMultipartM(Owner, false) {}
};

class TShapePolygonM : public TShapeMultipartM
{
    ROAD_FIGURE_CLASS(TShapePolygonM)

public:
    explicit TShapePolygonM(IFigureEvents *Owner) : TShapeMultipartM(Owner, true) {}
};

// A multipart with a height and a measure per point: polylines (type 13) and polygons (15).
class TShapeMultipartZ : public TShapeMultipartM
{
    ROAD_FIGURE_CLASS(TShapeMultipartZ)

public:
    explicit TShapeMultipartZ(IFigureEvents *Owner) : TShapeMultipartZ(Owner, false) {}

    // Ms and Zs may be empty (zeros), otherwise as long as Points.
    template <class Shape = TShapeMultipartZ>
    static std::unique_ptr<Shape> Create(const TModelPointDynArray &Points,
                                         const TDoubleDynArray &Ms, const TDoubleDynArray &Zs);
    // MParts and ZParts may be empty, otherwise shaped like Parts.
    template <class Shape = TShapeMultipartZ>
    static std::unique_ptr<Shape> Create(const TModelPointDynMatrix &Parts,
                                         const TDoubleDynMatrix &MParts,
                                         const TDoubleDynMatrix &ZParts);

    std::uint8_t GetShapeType() const override;

    double GetZ(int Part, int Index) const;
    // The comparison comes before the edit guard.
    void SetZ(int Part, int Index, double Value) { SetHeight(Part, Index, Value); }
    void AddPointZ(const TModelPoint &Point, double M, double Z);
    void InsertPointZ(int Part, int Index, double M, double Z, const TModelPoint &Point);
    void SetAllZs(const TDoubleDynMatrix &ZParts) { SetAllHeights(ZParts); }
    void SetZs(const TDoubleDynArray &Values) { SetAllHeights({Values}); }
    void SetPartsMZ(const TModelPointDynMatrix &Parts, const TDoubleDynMatrix &ZParts,
                    const TDoubleDynMatrix &MParts)
    {
        SetPartsWithValues(Parts, ZParts, MParts);
    }
    double GetMeanZ() const { return MeanOf(zs); }
    // Closed for a polygon, open otherwise.
    double GetLength3D() const;
    // Closed for a polygon, 0 otherwise.
    double GetPerimeter3D() const;

    void InvalidateCaches(std::uint16_t &Changes) override;

protected:
    TShapeMultipartZ(IFigureEvents *Owner, bool Closed) : TShapeMultipartM(Owner, Closed) {}
};

class TShapePolylineZ : public TShapeMultipartZ
{
    ROAD_FIGURE_CLASS(TShapePolylineZ)

public:
    explicit TShapePolylineZ(IFigureEvents *Owner) : TShapeMultipartZ(Owner, false) {}
};

class TShapePolygonZ : public TShapeMultipartZ
{
    ROAD_FIGURE_CLASS(TShapePolygonZ)

public:
    explicit TShapePolygonZ(IFigureEvents *Owner) : TShapeMultipartZ(Owner, true) {}
};

// The shape checks of the constructors.
void CheckMeasureShape(const TModelPointDynMatrix &Parts, const TDoubleDynMatrix &MParts);
void CheckHeightShape(const TModelPointDynMatrix &Parts, const TDoubleDynMatrix &ZParts);

template <class Shape>
std::unique_ptr<Shape> TShapeMultipartM::Create(const TModelPointDynArray &Points,
                                                const TDoubleDynArray &Ms)
{
    if (Points.size() != Ms.size())
        RaiseMeasureCountMismatch();
    return Create<Shape>(Points.empty() ? TModelPointDynMatrix() : TModelPointDynMatrix{Points},
                         Points.empty() ? TDoubleDynMatrix() : TDoubleDynMatrix{Ms});
}

template <class Shape>
std::unique_ptr<Shape> TShapeMultipartM::Create(const TModelPointDynMatrix &Parts,
                                                const TDoubleDynMatrix &MParts)
{
    CheckMeasureShape(Parts, MParts);
    auto shape = CreateFromParts<Shape>(Parts);
    shape->ms = MParts;
    return shape;
}

template <class Shape>
std::unique_ptr<Shape> TShapeMultipartZ::Create(const TModelPointDynArray &Points,
                                                const TDoubleDynArray &Ms,
                                                const TDoubleDynArray &Zs)
{
    auto wrap = [&](const TDoubleDynArray &values) {
        return values.empty() || Points.empty() ? TDoubleDynMatrix() : TDoubleDynMatrix{values};
    };
    if (!Ms.empty() && Ms.size() != Points.size())
        RaiseMeasureCountMismatch();
    if (!Zs.empty() && Zs.size() != Points.size())
        RaiseHeightCountMismatch();
    return Create<Shape>(Points.empty() ? TModelPointDynMatrix() : TModelPointDynMatrix{Points},
                         wrap(Ms), wrap(Zs));
}

template <class Shape>
std::unique_ptr<Shape> TShapeMultipartZ::Create(const TModelPointDynMatrix &Parts,
                                                const TDoubleDynMatrix &MParts,
                                                const TDoubleDynMatrix &ZParts)
{
    if (!MParts.empty())
        CheckMeasureShape(Parts, MParts);
    if (!ZParts.empty())
        CheckHeightShape(Parts, ZParts);
    auto shape = CreateFromParts<Shape>(Parts);
    if (!MParts.empty())
        shape->ms = MParts;
    if (!ZParts.empty())
        shape->zs = ZParts;
    return shape;
}

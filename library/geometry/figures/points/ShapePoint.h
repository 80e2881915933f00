#pragma once

#include "library/geometry/figures/shapes/ShapeFigure.h"

// A point shape (type 1). Its stream: version 1, the figure's part, X and Y, then the
// measure and the height where the kind carries them.
class TShapePoint : public TShapeFigure
{
    ROAD_FIGURE_CLASS(TShapePoint)

public:
    explicit TShapePoint(IFigureEvents *Owner);
    explicit TShapePoint(const TModelPoint &Point);

    TModelRect GetBounds() override;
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
    int GetPointCount() override { return 1; }
    TModelPoint GetPoint(int Index) override { return point; }
    std::uint8_t GetShapeType() const override { return ShapeTypes::Point; }
    TModelPoint GetCenterPoint() override { return point; }
    // The group "Геометрия" with the point row and, by kind, the height and measure rows.
    void FillProperties(IShapeMapView *Container, TProperties *Properties, bool Flag) override;
    void ApplyProperty(IShapeMapView *Container, TProperty *Property) override;
    void PropertyApplied(IShapeMapView *Container, TProperty *Property) override {}

    const TModelPoint &Point() const { return point; }
    // Nothing when the point is the same within the same-value tolerance.
    void SetPoint(const TModelPoint &Point);
    void SetX(double X);
    void SetY(double Y);

protected:
    void ReadStreamPart(TStream &Stream, StreamImage &Image) override;
    void ApplyStreamPart(const StreamImage &Image) override;

private:
    TModelPoint point;
};

// A point with a measure (type 21).
class TShapePointM : public TShapePoint
{
    ROAD_FIGURE_CLASS(TShapePointM)

public:
    explicit TShapePointM(IFigureEvents *Owner) : TShapePoint(Owner) {}
    TShapePointM(const TModelPoint &Point, double M);

    std::uint8_t GetShapeType() const override { return ShapeTypes::PointM; }

    double M() const { return m; }
    // A plain comparison: NaN is always a change.
    void SetM(double Value);
    // Compares both within the tolerance.
    void SetPointAndM(const TModelPoint &Point, double M);

protected:
    void ApplyStreamPart(const StreamImage &Image) override;

private:
    double m = 0;
};

// A point with a height and a measure (type 11).
class TShapePointZ : public TShapePointM
{
    ROAD_FIGURE_CLASS(TShapePointZ)

public:
    explicit TShapePointZ(IFigureEvents *Owner) : TShapePointM(Owner) {}
    TShapePointZ(const TModelPoint &Point, double Z, double M);

    std::uint8_t GetShapeType() const override { return ShapeTypes::PointZ; }

    double Z() const { return z; }
    void SetZ(double Value);
    void SetPointZM(const TModelPoint &Point, double Z, double M);

protected:
    void ApplyStreamPart(const StreamImage &Image) override;

private:
    double z = 0;
};

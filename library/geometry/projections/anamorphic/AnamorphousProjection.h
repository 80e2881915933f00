#pragma once

#include "library/geometry/projections/WorldProjection.h"
#include "library/geometry/projections/anamorphic/AnamorphousBlend.h"

#include <functional>
#include <memory>
#include <vector>

class TAnamorphousProjection;

// Called by TAnamorphousProjection::Notify with the projection and the two ids it got; empty
// unless something assigns it.
using TAnamorphousCalculateHook = std::function<void(TAnamorphousProjection &, int, int)>;
extern TAnamorphousCalculateHook AnamorphousCalculateHook;

// A rubber-sheet correction: points inside Area move by the offset vectors given at the nodes of
// a regular grid of CountX by CountY cells, blended between the four surrounding nodes. Across a
// margin of one cell around the area the correction fades from the border nodes to zero.
class TAnamorphousProjection : public TWorldProjection
{
    ROAD_PROJECTION_CLASS

public:
    TAnamorphousProjection();

    static void GetInfo(TProjectionInfo &info);
    void Project(int count, const TModelPoint *src, TModelPoint *dst) const override;
    // An empty rectangle stands for Area; the bounds of its projected outline.
    TModelRect ProjectRect(const TModelRect &rect) const override;

    // After the inherited keys: "Area", "CountX", "CountY", then every node vector under
    // "Offset_<row>_<column>".
    void SaveToPropertyStream(TPropertyStream &stream) const override;
    void LoadFromPropertyStream(TPropertyStream &stream) override;

    // The rectangle covered by the grid, in source coordinates.
    TModelRect Area;
    // Blend linearly between the nodes; otherwise with a smooth step.
    bool LinearInterpolation;

    int CountX() const { return countX; }
    int CountY() const { return countY; }
    // Clamp to 1..1000 and resize the grid, keeping the nodes that remain.
    void SetCountX(int value);
    void SetCountY(int value);

    // Row 0 lies on the area's bottom edge, column 0 on its left edge. Both raise EListError
    // outside 0..CountX and 0..CountY.
    TModelPoint GetVector(int column, int row) const;
    void SetVector(int column, int row, const TModelPoint &vector);

    // Asks the assigned AnamorphousCalculateHook, if any, to compute the vectors.
    virtual void Notify(int a, int b);

    // After the inherited page: the area, the interpolation switch, the cell counts and the
    // node vectors. A row of vectors is filled when it is shown expanded: a large grid would
    // otherwise make millions of rows.
    void FillProperties(TProperties *Properties) override;
    // None of the grid's values becomes a process-wide default.
    void ApplyProperty(TProperty *Property) override;

protected:
    // Undoes the correction by Newton steps on the blend's own derivatives, then by plain
    // fixed-point steps; a point neither settles goes to the shared numeric inverse.
    bool UnprojectClosedForm(int count, const TModelPoint *src, TModelPoint *dst) const override;

private:
    int countX, countY;
    // The page's button and its rows of vectors reach the projection through this link; a page
    // that outlives the projection finds it empty and does nothing.
    std::shared_ptr<TAnamorphousProjection *> pageLink = std::make_shared<TAnamorphousProjection *>(this);
    // The node vectors inside a ring of zero vectors, row by row from the bottom: the layout
    // AnamorphousBlendGrid describes.
    std::vector<TModelPoint> nodes;

    void CheckNode(int column, int row) const;
    size_t NodeIndex(int column, int row) const;
    // Lays the nodes out for the new counts, keeping the nodes that remain.
    void Resize(int newCountX, int newCountY);
    AnamorphousBlendGrid Grid() const;
};

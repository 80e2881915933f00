/*
 * Builds smoothed copies of a multipart shape part by part and leaves the source's parts as they
 * are. SplineSmoothShapeEx is the general entry: it hands methods 8 and 9 to SplineSmoothShape and
 * runs the others through HermiteSmoothPart with measures and heights alongside the points. Both
 * collect the new parts first, store them in the result in one call, and report the largest
 * deviation met.
 */
#include "library/geometry/figures/conversion/ShapeSmoothing.h"

#include "library/geometry/figures/multiparts/ShapeMultipartValues.h"
#include "library/geometry/figures/records/ShapeFactory.h"
#include "library/geometry/smoothing/SplineSmoothing.h"

#include <algorithm>

std::unique_ptr<TShapeMultipart> SplineSmoothShape(TShapeMultipart &Shape, int EndMode,
                                                   double *MaxDeviation, bool CatmullRom)
{
    auto result = CreateMultipartShape(Shape.GetShapeType());
    double largest = 0;
    TModelPointDynMatrix parts;
    for (const TModelPointDynArray &part : Shape.Parts()) {
        double deviation = 0;
        parts.push_back(
            SplineSmoothContour(part, EndMode, deviation, Shape.IsPolygon(), CatmullRom));
        largest = std::max(largest, deviation);
    }
    result->SetParts(parts);
    if (MaxDeviation)
        *MaxDeviation = largest;
    return result;
}

std::unique_ptr<TShapeMultipart> SplineSmoothShapeEx(TShapeMultipart &Shape, int Method,
                                                     bool ReflectEnds, bool Closed,
                                                     double *MaxDeviation, int EndMode,
                                                     double Tension)
{
    if (Method == 8 || Method == 9)
        return SplineSmoothShape(Shape, EndMode, MaxDeviation, Method == 9);
    // A sibling has the source's own class, which is what makes the static_cast valid; the nil
    // owner leaves the unique_ptr as sole holder.
    std::unique_ptr<TShapeMultipart> result(
        static_cast<TShapeMultipart *>(Shape.CreateSibling(nullptr)));
    const TDoubleDynMatrix *ms = Shape.GetMsOrNil();
    const TDoubleDynMatrix *zs = Shape.GetZsOrNil();
    double largest = 0;
    TModelPointDynMatrix parts;
    TDoubleDynMatrix measures, heights;
    for (std::size_t i = 0; i < Shape.Parts().size(); ++i) {
        TSmoothingPart part{Shape.Parts()[i], ms ? (*ms)[i] : TDoubleDynArray(),
                            zs ? (*zs)[i] : TDoubleDynArray()};
        double deviation = 0;
        TSmoothingPart smooth = HermiteSmoothPart(part, Method, ReflectEnds,
                                                  Closed || Shape.IsPolygon(), Tension, deviation);
        largest = std::max(largest, deviation);
        parts.push_back(smooth.Points);
        // Smoothing may change the number of points, so the zeros standing in for absent values
        // are sized by the smoothed part, not by the source part.
        measures.push_back(ms ? smooth.Measures : TDoubleDynArray(smooth.Points.size()));
        heights.push_back(zs ? smooth.Heights : TDoubleDynArray(smooth.Points.size()));
    }
    // The class of the result decides what is kept: SetPartsMZ takes both matrices, SetPartsM
    // leaves the heights out, SetParts takes points alone.
    if (auto *raised = dynamic_cast<TShapeMultipartZ *>(result.get()))
        raised->SetPartsMZ(parts, heights, measures);
    else if (auto *measured = dynamic_cast<TShapeMultipartM *>(result.get()))
        measured->SetPartsM(parts, measures);
    else
        result->SetParts(parts);
    if (MaxDeviation)
        *MaxDeviation = largest;
    return result;
}

/*
 * Converts a shape into a new shape of another type. The source is unpacked into chains of
 * vertices that carry Z and M whether or not the shape has them. Reshaped then regroups the chains
 * for the target's base type, ConvertShape zeroes the values that the two types do not share, and
 * a Fill function writes the result into the target. The source is only read.
 */
#include "library/geometry/figures/conversion/ShapeConversion.h"

#include "library/geometry/figures/multiparts/ShapeMultipartValues.h"
#include "library/geometry/figures/multipoints/ShapeMultipoint.h"
#include "library/geometry/figures/points/ShapePoint.h"
#include "library/geometry/figures/records/ShapeFactory.h"

#include <vector>

namespace {

// The common form of a point of any shape; Z and M stay 0 where the source has none.
struct Vertex
{
    TModelPoint Point;
    double Z = 0;
    double M = 0;
};

using Chain = std::vector<Vertex>;
using Chains = std::vector<Chain>;

Chains ChainsOfPoint(TShapePoint &Shape)
{
    Vertex vertex{Shape.Point()};
    // M and Z are tested separately, as a shape may carry both.
    if (auto *measured = dynamic_cast<TShapePointM *>(&Shape))
        vertex.M = measured->M();
    if (auto *raised = dynamic_cast<TShapePointZ *>(&Shape))
        vertex.Z = raised->Z();
    return {{vertex}};
}

Chains ChainsOfMultipoint(TShapeMultipoint &Shape)
{
    Chain chain;
    auto *measured = dynamic_cast<TShapeMultipointM *>(&Shape);
    auto *raised = dynamic_cast<TShapeMultipointZ *>(&Shape);
    for (int i = 0; i < Shape.GetPointCount(); ++i)
        chain.push_back({Shape.Points()[std::size_t(i)], raised ? raised->GetZ(i) : 0,
                         measured ? measured->GetM(i) : 0});
    // One chain even without points, so that callers can take the first chain unchecked.
    return {chain};
}

Chains ChainsOfMultipart(TShapeMultipart &Shape)
{
    Chains chains;
    const TDoubleDynMatrix *ms = Shape.GetMsOrNil();
    const TDoubleDynMatrix *zs = Shape.GetZsOrNil();
    for (std::size_t part = 0; part < Shape.Parts().size(); ++part) {
        Chain chain;
        // The Z and M matrices are indexed like Parts, so when present they must have the same
        // part and point counts.
        for (std::size_t i = 0; i < Shape.Parts()[part].size(); ++i)
            chain.push_back({Shape.Parts()[part][i], zs ? (*zs)[part][i] : 0,
                             ms ? (*ms)[part][i] : 0});
        chains.push_back(chain);
    }
    return chains;
}

Chains ChainsOf(TShapeFigure &Shape)
{
    if (auto *point = dynamic_cast<TShapePoint *>(&Shape))
        return ChainsOfPoint(*point);
    if (auto *multipoint = dynamic_cast<TShapeMultipoint *>(&Shape))
        return ChainsOfMultipoint(*multipoint);
    // A reference cast: a shape that is no point, multipoint or multipart raises std::bad_cast
    // here.
    return ChainsOfMultipart(dynamic_cast<TShapeMultipart &>(Shape));
}

Chain Flattened(const Chains &Parts)
{
    Chain all;
    for (const Chain &part : Parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Reduces a shape to one vertex: the middle of its bounding box, not the mean of its points, with
// the plain means of Z and M. Points (0, 0), (0, 0) and (10, 4) with Z of 1, 2 and 6 give (5, 2)
// with Z 3.
Vertex CentreWithMeans(TShapeFigure &Source, const Chains &Parts)
{
    const TModelRect bounds = Source.GetBounds();
    Vertex centre{ModelPoint((bounds.Left + bounds.Right) / 2, (bounds.Top + bounds.Bottom) / 2)};
    const Chain all = Flattened(Parts);
    for (const Vertex &vertex : all) {
        centre.Z += vertex.Z;
        centre.M += vertex.M;
    }
    // Without vertices Z and M stay 0 instead of being divided by zero.
    if (!all.empty()) {
        centre.Z /= double(all.size());
        centre.M /= double(all.size());
    }
    return centre;
}

// The source's chains reshaped for the target's base type.
Chains Reshaped(TShapeFigure &Source, const Chains &Parts, std::uint8_t TargetBase)
{
    const std::uint8_t sourceBase = Source.GetBaseShapeType();
    // A point source has exactly one vertex and passes it on as it is, with no averaging.
    if (TargetBase == ShapeTypes::Point)
        return {{sourceBase == ShapeTypes::Point ? Parts[0][0] : CentreWithMeans(Source, Parts)}};
    if (sourceBase == ShapeTypes::Point) {
        // The point is repeated to fill one part of the target: once for a multipoint, twice for a
        // polyline, three times for a polygon. All copies coincide, so the line or polygon has no
        // extent.
        const int copies = TargetBase == ShapeTypes::Multipoint ? 1
                           : TargetBase == ShapeTypes::Polyline ? 2
                                                                : 3;
        return {Chain(std::size_t(copies), Parts[0][0])};
    }
    // Parts are lost in both directions: a polyline with parts of 2 and 3 points becomes a
    // multipoint of 5, and a multipoint becomes a single part in its point order.
    if (TargetBase == ShapeTypes::Multipoint || sourceBase == ShapeTypes::Multipoint)
        return {Flattened(Parts)};
    Chains chains = Parts;
    // A polyline has no implied closing side, so the first point is repeated at the end: A, B, C
    // becomes A, B, C, A. The opposite way the points are kept as they are, including a repeated
    // last one.
    if (sourceBase == ShapeTypes::Polygon && TargetBase == ShapeTypes::Polyline)
        for (Chain &chain : chains)
            if (!chain.empty())
                chain.push_back(chain.front());
    return chains;
}

void FillPoint(TShapeFigure &Target, const Vertex &Value)
{
    // Z is tested before M because SetPointZM sets both; the other order would lose Z in a class
    // that matches both casts.
    if (auto *raised = dynamic_cast<TShapePointZ *>(&Target))
        raised->SetPointZM(Value.Point, Value.Z, Value.M);
    else if (auto *measured = dynamic_cast<TShapePointM *>(&Target))
        measured->SetPointAndM(Value.Point, Value.M);
    else
        dynamic_cast<TShapePoint &>(Target).SetPoint(Value.Point);
}

void FillMultipoint(TShapeMultipoint &Target, const Chain &Values)
{
    TModelPointDynArray points;
    TDoubleDynArray zs, ms;
    for (const Vertex &vertex : Values) {
        points.push_back(vertex.Point);
        zs.push_back(vertex.Z);
        ms.push_back(vertex.M);
    }
    const int count = int(points.size());
    // The count is set before the points and measures are filled in.
    Target.SetPointCount(count);
    if (count > 0)
        Target.SetPoints(points.data(), count);
    // These setters are given the last index, not the count: 4 points pass 3, and no points pass
    // -1.
    if (auto *measured = dynamic_cast<TShapeMultipointM *>(&Target))
        measured->SetMsFromArray(ms, count - 1);
    if (auto *raised = dynamic_cast<TShapeMultipointZ *>(&Target))
        raised->SetZsFromArray(zs, count - 1);
}

void FillMultipart(TShapeMultipart &Target, const Chains &Values)
{
    TModelPointDynMatrix parts;
    TDoubleDynMatrix zs, ms;
    // The three matrices grow in step, so they keep equal part and point counts; an empty chain
    // still adds an empty part.
    for (const Chain &chain : Values) {
        parts.emplace_back();
        zs.emplace_back();
        ms.emplace_back();
        for (const Vertex &vertex : chain) {
            parts.back().push_back(vertex.Point);
            zs.back().push_back(vertex.Z);
            ms.back().push_back(vertex.M);
        }
    }
    if (auto *raised = dynamic_cast<TShapeMultipartZ *>(&Target))
        raised->SetPartsMZ(parts, zs, ms);
    else if (auto *measured = dynamic_cast<TShapeMultipartM *>(&Target))
        measured->SetPartsM(parts, ms);
    else
        Target.SetParts(parts);
}

} // namespace

// A null shape or an unknown target type gives null, while an unsupported source type raises. The
// source is checked first, so it raises even when the target type is unknown as well.
std::unique_ptr<TShapeFigure> ConvertShape(TShapeFigure *Shape, std::uint8_t NewShapeType)
{
    if (!Shape)
        return nullptr;
    if (!IsKnownShapeType(Shape->GetShapeType()))
        RaiseUnsupportedShapeType();
    if (!IsKnownShapeType(NewShapeType))
        return nullptr;
    auto target = CreateShapeByType(NewShapeType);
    Chains chains = Reshaped(*Shape, ChainsOf(*Shape), target->GetBaseShapeType());
    // A value survives only if both types have it: going from a shape with Z and M to one with M
    // alone keeps M and drops Z.
    const bool copyM = Shape->HasM() && target->HasM();
    const bool copyZ = Shape->HasZ() && target->HasZ();
    for (Chain &chain : chains)
        for (Vertex &vertex : chain) {
            vertex.M = copyM ? vertex.M : 0;
            vertex.Z = copyZ ? vertex.Z : 0;
        }
    // Taking the first chain and vertex is valid because Reshaped gives a point target exactly one
    // vertex and a multipoint target exactly one chain. A multipart target may get no chains at
    // all.
    if (target->GetBaseShapeType() == ShapeTypes::Point)
        FillPoint(*target, chains[0][0]);
    else if (auto *multipoint = dynamic_cast<TShapeMultipoint *>(target.get()))
        FillMultipoint(*multipoint, chains[0]);
    else
        FillMultipart(dynamic_cast<TShapeMultipart &>(*target), chains);
    return target;
}

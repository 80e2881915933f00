#pragma once

#include <memory>

class IRoadInternodalSegment;
class IRoadTitle;
struct TImportEngineContext;

// The segments between intersections that cover a title: laid out from the source road's
// intersections, completed with the road's axis points, and repaired where the road has a
// left carriageway of its own.
class TInternodalSegments
{
public:
    TInternodalSegments(const TImportEngineContext &context, std::shared_ptr<IRoadTitle> title);

    // The segments of a new title from the road's start to its end. A first or a following
    // segment that cannot be created raises the rights message.
    void CreateInternodalSegments(int roadKey, double roadStart, double roadEnd);
    // Splits the segments of an existing title at the road's intersections.
    void AddInternodalSegments(int roadKey);
    // Gives the whole-road segments along a run of left-carriageway segments the right side.
    void RepairInternodalSegments();
    // The axis points of the segment's stretch and carriageway.
    void ImportAxisPoints(IRoadInternodalSegment &segment, int roadKey);

private:
    void OpenIntersections(int roadKey);
    std::shared_ptr<IRoadInternodalSegment> NewSegment();
    std::shared_ptr<IRoadInternodalSegment> SegmentAt(double km, int mode);
    void CloseLeftRun(double start, double end, int currentKey);

    const TImportEngineContext &context;
    std::shared_ptr<IRoadTitle> title;
};

/*
 * Declares the segment whose values live partly in the shared object data (start and end) and
 * partly as named properties (names, kind, node keys, junction). Setters only change memory; node
 * rows are made in BeforeWrite or in SplitAt, which also writes both halves at once.
 */
#pragma once

#include "platform/roadinfo/plugin/RoadObjectImpl.h"

// Type 10: segments between intersections (kind 1) and driveways (kind 2). Nodes join
// neighbouring segments; the end is start + length.
class TRoadInternodalSegment : public TGeometryImpl<IRoadInternodalSegment>
{
public:
    using TGeometryImpl::TGeometryImpl;

    // Worked out from the start as it is now, so set the start first: start 2 and length 3 give
    // end 5.
    void SetLength(double km) override { data.EndKm = data.Km + km; }
    void SetStartName(const QString &name) override { Set("StartName", name); }
    void SetEndName(const QString &name) override { Set("EndName", name); }
    void SetKind(int kind) override { Set("Kind", kind); }
    int GetStartNodeKey() override { return Integer("StartNodeKey"); }
    void SetStartNodeKey(int key) override { Set("StartNodeKey", key); }
    int GetEndNodeKey() override { return Integer("EndNodeKey"); }
    QString GetSegmentName() override;
    std::shared_ptr<IRoadInternodalSegment> SplitAt(double km, const QString &name) override;
    void AddAxisPoint(double km, double longitude, double latitude, double height) override
    {
        // The qualified name reaches the base overload that takes a point, which this method's own
        // name hides.
        TRoadObjectCore::AddAxisPoint({km, longitude, latitude, height});
    }
    void SetJunctionKm(double km) override { Set("JunctionKm", km); }
    void SetJunctionSide(int side) override { Set("JunctionSide", side); }
    void SetJunctionAngle(double angle) override { Set("JunctionAngle", angle); }

protected:
    // A segment without nodes gets new ones.
    void BeforeWrite(int titleKey) override;
};

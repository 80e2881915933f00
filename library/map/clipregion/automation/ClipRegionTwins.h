#pragma once

#include "library/core/automation/ComAutoObject.h"
#include "library/geometry/automation/MultipartTwins.h"
#include "library/geometry/figures/multiparts/ShapeMultipart.h"

#include <QObject>
#include <QString>

#include <memory>

class TClipRegion;
class TCoordinateTransformator;

// The automation twin of a clip region. Made by its region it wraps it; made by a client it
// makes and owns a free region. Once a wrapped region is gone the getters answer neutrally and
// the rest does nothing. Device contexts and saved clips are ids of the handle table.
class TCClipRegion : public TComAutoObject, public std::enable_shared_from_this<TCClipRegion>
{
    Q_OBJECT
    Q_CLASSINFO("InterfaceId", "{6004001E-170B-11D7-A13A-0050BF5A903A}")

public:
    // Without a region the twin makes its own.
    explicit TCClipRegion(TClipRegion *Region = nullptr);
    ~TCClipRegion() override;

    TClipRegion *Region() const;
    // The twin named by an id from Get_ClipRegionObject; nullptr for an unknown or stale id.
    static std::shared_ptr<TCClipRegion> FromRegionId(int Id);

    Q_INVOKABLE std::shared_ptr<QObject> Get_Shape();
    // A shape's figure becomes the border; nil clears it.
    Q_INVOKABLE void Set_Shape(QObject *Shape);
    Q_INVOKABLE void _Set_Shape(QObject *Shape);
    Q_INVOKABLE QString Get_Name();
    Q_INVOKABLE void Set_Name(const QString &Value);
    // The source region's border; nil clears.
    Q_INVOKABLE void Assign(QObject *Source);
    // Intersects the clip of the device context with the border; the id of the clip before,
    // to give back to RestoreClip, or 0 when there was none (or nothing changed).
    int SelectClip(int DC, TCoordinateTransformator &Transformator);
    // Gives the device context the clip of Previous back; 0 or an unknown id removes the clip.
    Q_INVOKABLE void RestoreClip(int DC, int Previous);
    // An id of the handle table for in-process clients; 0 once the region is gone.
    Q_INVOKABLE int Get_ClipRegionObject();
    Q_INVOKABLE void Clear();

private:
    template <typename Result, typename Body>
    Result WithRegion(Result Neutral, Body &&body)
    {
        return SafeCall(
            [&]() -> Result {
                TClipRegion *region = Region();
                return region ? Result(body(*region)) : Neutral;
            },
            Neutral);
    }

    std::unique_ptr<TClipRegion> owned;
};

// The twin of a clip region's border as a polygon shape.
class TCClipRegionShape : public TCShapePolygon
{
    Q_OBJECT

public:
    using TCShapePolygon::TCShapePolygon;
};

// The border polygon of a clip region: it hands out the clip region's shape twin. The clip
// region owns it, so Delete (which frees a figure outside a collection) leaves it in place: a
// client deleting the border through its shape twin must not free it under the region.
class TClipRegionBorder : public TShapePolygon
{
public:
    using TShapePolygon::TShapePolygon;

    void Delete() override {}

protected:
    std::shared_ptr<TComAutoObject> CreateTwin() override;
};

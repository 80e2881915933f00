#pragma once

#include "library/core/automation/ComAutoObject.h"
#include "library/core/geometry/GeometryTypes.h"
#include "platform/base/Exception.h"

#include <QString>
#include <cstdint>
#include <memory>

class TCanvas;
class TCProjection;
class TProjectionClass;
class TPropertyStream;
class TProperties;
class TProperty;
struct TRect;

// Invalid parameters of a projection, reported when it is asked to project.
ROAD_DECLARE_EXCEPTION(EProjectionError, Exception);

// What lists show of a projection class.
struct TProjectionInfo
{
    QString Name;
    QString Description;
    int ImageIndex = -1;
};

// Converts arrays of plane points from one coordinate system into another and back. The
// class methods (static members, hidden by each descendant) describe the class without an
// instance; TProjectionClassOf turns them into a class reference for the registry.
class TProjection : public TAutomationObjectHolder
{
public:
    TProjection();
    virtual ~TProjection();
    TProjection(const TProjection &) = delete;
    TProjection &operator=(const TProjection &) = delete;

    static const TProjectionClass &Class();
    virtual const TProjectionClass &ClassType() const;

    // The projection's automation twin, made on first use and the same one afterwards.
    std::shared_ptr<TCProjection> GetAutomationObject();

    // False easting and northing, added to every projected point. New projections take them
    // from the process-wide defaults.
    double OffsetX = 0;
    double OffsetY = 0;

    // Source and destination may be the same array.
    virtual void Project(int count, const TModelPoint *src, TModelPoint *dst) const;
    virtual void Unproject(int count, const TModelPoint *src, TModelPoint *dst) const;
    // An empty rectangle gives the empty rectangle; otherwise the bounds of the projected
    // outline.
    virtual TModelRect ProjectRect(const TModelRect &rect) const;
    virtual int GetKind() const;
    // The rectangle of valid source coordinates.
    virtual TModelRect GetSourceExtent() const;
    virtual double GetScale() const;
    virtual double GetAngle(const TModelPoint &point) const;
    virtual double GetMeridianScale(const TModelPoint &point) const;
    virtual double GetParallelScale(const TModelPoint &point) const;
    // The square root of the product of the meridian and parallel scales.
    double GetMeanScale(const TModelPoint &point) const;
    // Draws the projection's preview into the device rectangle; nothing by default.
    virtual void DrawPreview(TCanvas &canvas, const TRect &rect) const;
    // The parameters as named values of an old-form property stream, inside a section that the
    // caller opened. Every value but the offsets is skipped when equal to its default and read
    // back with that default. "OffsetX" and "OffsetY" are always written; a missing one keeps
    // the value the projection has, so that streams written without them read as before.
    virtual void SaveToPropertyStream(TPropertyStream &stream) const;
    virtual void LoadFromPropertyStream(TPropertyStream &stream);
    // The property page: the group "Начало координат" with the two offsets; descendants add
    // their groups after it. Angle rows hold radians; the projections keep degrees.
    virtual void FillProperties(TProperties *Properties);
    // Stores an edited row, recognised by its first id; the base stores nothing.
    virtual void ApplyProperty(TProperty *Property) {}

    static void GetInfo(TProjectionInfo &info);
    static bool HasPreview();
    static QString GetKindCaption();
    static QString GetClassCaption();
    static QString GetTypeCaption();
    static bool IsGeographic();
    static std::uint8_t GetOutputUnit(std::uint8_t inputUnit);

protected:
    std::shared_ptr<TComAutoObject> CreateTwin() override;
};

// The world extent: longitudes -180..180, latitudes -90..90.
constexpr TModelRect WorldExtent{-180, 90, 180, -90};

// A new projection of the same class with the same parameters, offsets included (through an
// in-memory property stream); nil for nil.
std::unique_ptr<TProjection> CloneProjection(const TProjection *projection);

// One point through Project or Unproject; without a projection the point is copied.
void ProjectPoint(const TProjection *projection, const TModelPoint &src, TModelPoint &dst);
void UnprojectPoint(const TProjection *projection, const TModelPoint &src, TModelPoint &dst);

// The bounds of the rectangle's outline, each side divided into 64 steps, projected.
// Without a projection the rectangle itself; an empty rectangle gives the empty rectangle.
TModelRect ProjectRectByOutline(const TProjection *projection, const TModelRect &rect);

#pragma once

#include "library/geometry/projections/ProjectionClass.h"

#include <algorithm>
#include <cstdint>
#include <numbers>

// The base of the map projections: geographic degrees (X longitude, Y latitude) to plane
// metres (X east, Y north) on a reference sphere or ellipsoid. Descendants switch on the
// parameters they use in their constructor and give the forward Project; the inverse is the
// shared numeric one unless a class gives its own closed form.
class TWorldProjection : public TProjection
{
    ROAD_PROJECTION_CLASS

public:
    TWorldProjection();

    // How ProjectRect samples a rectangle.
    enum : std::uint8_t { OutlineSampling = 2, GridSampling = 3 };
    std::uint8_t OutlineMode = OutlineSampling;
    double EllipsoidA;
    double EllipsoidB;
    double SphereRadius;
    bool UseSphere = false;
    double PolarRadius;
    bool HasPolarRadius = false;
    double StandardParallel;
    bool HasStandardParallel = false;
    double SouthParallel;
    double NorthParallel;
    bool HasParallels = false;
    double CentralMeridian;
    bool HasCentralMeridian = false;
    double ScaleFactor;
    bool HasScaleFactor = false;
    double Rotation = 0;
    bool HasRotation = false;
    double K1;
    double K2;
    bool HasK = false;
    // K1 and K2 are fixed by the class and not shown.
    bool FixedK = false;
    double PoleLatitude;
    double PoleLongitude;
    bool HasPole = false;

    // The class's closed-form inverse where it has one, else the numeric inverse. It never
    // raises: a point outside the image gets the best estimate reached.
    void Unproject(int count, const TModelPoint *src, TModelPoint *dst) const final;
    // An empty rectangle stands for the world extent.
    TModelRect ProjectRect(const TModelRect &rect) const override;
    TModelRect GetSourceExtent() const override;
    // 360 over the projected width of the world; 1 when that width is zero or not finite.
    double GetScale() const override;
    double GetMeridianScale(const TModelPoint &point) const override;
    double GetParallelScale(const TModelPoint &point) const override;

    // The numeric inverse shared by every map projection, and the reference that the closed
    // forms agree with.
    TModelPoint UnprojectNumerically(const TModelPoint &point) const;

    // The meridians between which the projection shows every point once and within bounds
    // (West <= East): the central meridian's half turn either way for the classes that use one,
    // else the world's. A drawing cuts its shapes where they cross these meridians.
    struct TLongitudeRange
    {
        double West, East;
    };
    virtual TLongitudeRange GetLongitudeRange() const;
    // Whether the point's image is its own rather than laid on the rim of the image with the
    // points that the projection cannot show (the far side of an azimuthal projection): true
    // unless a class lays points on a rim.
    virtual bool IsShown(const TModelPoint &Point) const;

    // The world map drawn through the projection.
    void DrawPreview(TCanvas &canvas, const TRect &rect) const override;
    // The parameters that the class switches on, after the offsets: "Sphere" (or "EllipsoidA"
    // and "EllipsoidB"), "CentralMeridian", "ScaleFactor", "StandardParallel",
    // "StandardParallel1" and "StandardParallel2", "PolarRadius", "Rotation", "K1" and "K2",
    // "PoleLatitude" and "PoleLongitude".
    void SaveToPropertyStream(TPropertyStream &stream) const override;
    void LoadFromPropertyStream(TPropertyStream &stream) override;
    // After the origin: the sphere or the ellipsoid, the new pole, the parameters the class
    // switches on and the control coefficients, each group only when used.
    void FillProperties(TProperties *Properties) override;
    // Records the edited value as the new default, then stores it.
    void ApplyProperty(TProperty *Property) override;

    // The first row of the ellipsoid table with these axes, -1 when none.
    int FindEllipsoidIndex() const;
    // 1 or 2 for the named spheres, else 0 (the user's sphere).
    int FindSphereIndex() const;
    // Raise EProjectionError unless 0 < B <= A, or unless the radius is positive.
    void CheckEllipsoid() const;
    void CheckSphere() const;

    static bool HasPreview();
    static QString GetKindCaption();
    static QString GetClassCaption();
    static QString GetTypeCaption();
    static bool IsGeographic();
    static std::uint8_t GetOutputUnit(std::uint8_t inputUnit);

protected:
    // A class's own inverse; false when it has none. It may raise only before it writes the
    // first point (an invalid figure), and then the numeric inverse answers.
    virtual bool UnprojectClosedForm(int count, const TModelPoint *src, TModelPoint *dst) const;
    // The meridians within HalfWidth degrees either side of the central meridian.
    TLongitudeRange AboutCentralMeridian(double HalfWidth) const;
};

constexpr double DegreesToRadians = std::numbers::pi / 180;
constexpr double RadiansToDegrees = 180 / std::numbers::pi;
constexpr double HalfPi = std::numbers::pi / 2;
constexpr double QuarterPi = std::numbers::pi / 4;

// A longitude found by an inverse (radians from centre, degrees), kept within the world
// extent as the numeric inverse keeps it.
inline double InverseLongitude(double lambda, double centre = 0)
{
    return std::clamp(centre + lambda * RadiansToDegrees, -180.0, 180.0);
}

// Runs formula on every point, reading a point fully before writing it, so that source and
// destination may be the same array.
template <class Formula>
inline void ProjectEachPoint(int count, const TModelPoint *src, TModelPoint *dst, Formula formula)
{
    for (int i = 0; i < count; ++i) {
        const TModelPoint point = src[i];
        dst[i] = formula(point);
    }
}

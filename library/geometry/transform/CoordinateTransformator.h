#pragma once

#include "library/core/geometry/GeometryTypes.h"
#include "library/geometry/transform/SystemAxes.h"

#include <QString>
#include <vector>

class TTransformationStep;

// Moves points between the three coordinate spaces: model (a layer's or figure's own
// coordinates), flat (the composition's plane, y up) and device (pixels, y down). Model to
// flat runs through a chain of steps collected anew (CollectSteps) at the start of every
// conversion; flat to device is a translation by the flat origin and a uniform scale with y
// flipped:
//   X = R((x − ox)·s), Y = −R((y − oy)·s)
// R rounding to the nearest integer, ties to even, after the value is kept within ±2^30 (NaN
// to the low end), so that a far point gives a far pixel instead of an undefined conversion.
// The sub-pixel forms leave out R. Device to flat: x = X/s + ox, y = oy − Y/s.
//
// The base answers neutrally; derived transformators give origin, scale, device rectangle,
// units and steps. The chain's intermediate results go through two buffers used in turn,
// whose length is a multiple of 128 points and only grows. Count below 1 does nothing. One
// conversion at a time: a step must not convert through the same transformator.
class TCoordinateTransformator
{
public:
    TCoordinateTransformator() = default;
    virtual ~TCoordinateTransformator() = default;
    TCoordinateTransformator(const TCoordinateTransformator &) = delete;
    TCoordinateTransformator &operator=(const TCoordinateTransformator &) = delete;

    // Appends the model to flat steps in forward order. The steps belong to their owners.
    virtual void CollectSteps(std::vector<TTransformationStep *> &steps);
    // The flat point shown at device pixel (0, 0).
    virtual TFlatPoint GetFlatOrigin();
    // Device pixels per flat unit.
    virtual double GetScale();
    virtual TRect GetDeviceRect();
    // Multiplier for sizes of symbols and line widths.
    virtual double GetSizeFactor();
    // Length-unit codes (see LengthUnits.h) of model coordinates (1: geographic degrees), of
    // flat coordinates, of distances and of areas shown to the user.
    virtual std::uint8_t GetSourceUnit();
    virtual std::uint8_t GetFlatUnit();
    virtual std::uint8_t GetDistanceUnit();
    virtual std::uint8_t GetSquareUnit();
    virtual TSystemAxes GetSystemAxes();
    // A direction angle at a model point carried to flat coordinates.
    virtual double ModelToFlatAngle(const TModelPoint &point, double angle);

    void FlatToDevicePoints(int count, const TFlatPoint *source, TPoint *destination);
    void FlatToDevicePointsF(int count, const TFlatPoint *source, TDoublePoint *destination);
    void DeviceToFlatPoints(int count, const TPoint *source, TFlatPoint *destination);
    void DeviceToFlatPointsF(int count, const TDoublePoint *source, TFlatPoint *destination);
    TPoint FlatToDevice(const TFlatPoint &p);
    TFlatPoint DeviceToFlat(const TPoint &p);
    TFlatPoint DeviceToFlatF(const TDoublePoint &p);
    // Sets the array's length to high + 1 and converts.
    void FlatToDeviceDynArray(const TFlatPoint *points, int high, TPointDynArray &result);
    // Both corners, normalised (Left <= Right, Bottom <= Top); true when corners were swapped.
    bool DeviceRectToFlat(const TRect &rect, TFlatRect &result);
    // Both corners, normalised (Left <= Right, Top <= Bottom); true when swapped.
    bool FlatRectToDevice(const TFlatRect &rect, TRect &result);
    double DeviceToFlatLength(double pixels);
    double FlatToDeviceLength(double length);
    // The pick tolerance: 5 pixels, and its flat length.
    int GetPixelTolerance();
    double GetFlatTolerance();
    // Every step is linear (true without steps).
    bool IsLinear();
    bool HasSteps();

    void ModelToFlatPoints(int count, const TModelPoint *source, TFlatPoint *destination);
    void FlatToModelPoints(int count, const TFlatPoint *source, TModelPoint *destination);
    TFlatPoint ModelToFlat(const TModelPoint &p);
    TModelPoint FlatToModel(const TFlatPoint &p);
    void ModelToDevicePoints(int count, const TModelPoint *source, TPoint *destination);
    void ModelToDevicePointsF(int count, const TModelPoint *source, TDoublePoint *destination);
    TPoint ModelToDevice(const TModelPoint &p);
    TDoublePoint ModelToDeviceF(const TModelPoint &p);
    TModelPoint DeviceToModel(const TPoint &p);
    void ModelToDeviceDynArray(const TModelPoint *points, int high, TPointDynArray &result);
    void DeviceToModelPoints(int count, const TPoint *source, TModelPoint *destination);
    // The bounding rectangle of the flat images of the four corners.
    TFlatRect ModelRectToFlatBounds(const TModelRect &rect);
    // Grows both buffers to count rounded up to a multiple of 128 points; never shrinks them.
    void EnsureBuffers(int count);
    const TDoublePointDynArray &BufferA() const { return bufferA; }
    const TDoublePointDynArray &BufferB() const { return bufferB; }

    // The model distance of one pixel step down from the device point (or from (0, 0)), times
    // length.
    double DeviceToModelLength(const TPoint &p, double length);
    double DeviceToModelLengthAtOrigin(double length);
    // The local scale at a model point, found numerically; 0 for a factor of 0.
    double GetPixelsPerModelUnit(const TModelPoint &p, double factor);
    // The pick tolerance in model units at a point (the origin for the empty point); the flat
    // tolerance when it cannot be found or is no finite number.
    double GetModelTolerance(const TModelPoint &p);

    // Axis captions: geographic ones when the source unit is degrees.
    QString GetXCaption();
    QString GetZCaption();
    QString GetXShortCaption();
    QString GetYShortCaption();
    QString GetZShortCaption();

private:
    const std::vector<TTransformationStep *> &Steps();
    void FlatToDeviceInto(int count, const TDoublePoint *source, TPoint *destination);
    void FlatToDeviceIntoF(int count, const TDoublePoint *source, TDoublePoint *destination);
    // Runs every step forward from source, alternately into A and B; the last step writes
    // last when given, else its buffer. Returns the points written last.
    const TDoublePoint *ForwardChain(int count, const TModelPoint *source, TDoublePoint *last);

    std::vector<TTransformationStep *> steps;
    TDoublePointDynArray bufferA;
    TDoublePointDynArray bufferB;
};

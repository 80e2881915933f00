/*
 * Carries points from model coordinates through a chain of steps to flat ones, then by origin and
 * scale to device pixels, and back in reverse order. With the neutral answers given here the chain
 * is empty, so model and flat coordinates coincide. The step list and two work buffers are members
 * that most conversions refill, so calls on one object must not overlap, and a pointer into them
 * lasts only until the next conversion.
 */
#include "library/geometry/transform/CoordinateTransformator.h"

#include "library/core/geometry/DeviceRects.h"
#include "library/core/geometry/DoubleRects.h"
#include "library/core/texts/LengthUnits.h"
#include "library/geometry/transform/DevicePixels.h"
#include "library/geometry/transform/TransformationStep.h"

#include "platform/base/Exception.h"

#include <algorithm>
#include <cmath>

namespace {

// The work buffers grow in whole blocks of this many points.
constexpr int BufferBlock = 128;
// In pixels; the flat and model tolerances are derived from it.
constexpr int PixelTolerance = 5;
bool IsZero(double value)
{
    return std::fabs(value) <= 1e-12;
}

double Distance(const TDoublePoint &a, const TDoublePoint &b)
{
    return std::hypot(b.X - a.X, b.Y - a.Y);
}

} // namespace

// --- Neutral answers of the base ---

void TCoordinateTransformator::CollectSteps(std::vector<TTransformationStep *> &)
{
}

TFlatPoint TCoordinateTransformator::GetFlatOrigin()
{
    return {0, 0};
}

double TCoordinateTransformator::GetScale()
{
    return 1.0;
}

TRect TCoordinateTransformator::GetDeviceRect()
{
    return {0, 0, 100, 100};
}

double TCoordinateTransformator::GetSizeFactor()
{
    return 1.0;
}

std::uint8_t TCoordinateTransformator::GetSourceUnit()
{
    return 0;
}

std::uint8_t TCoordinateTransformator::GetFlatUnit()
{
    return 0;
}

std::uint8_t TCoordinateTransformator::GetDistanceUnit()
{
    return 0;
}

std::uint8_t TCoordinateTransformator::GetSquareUnit()
{
    return 0;
}

TSystemAxes TCoordinateTransformator::GetSystemAxes()
{
    return saXright_Yup;
}

double TCoordinateTransformator::ModelToFlatAngle(const TModelPoint &point, double angle)
{
    // A copy, not a reference: IsLinear below calls Steps, which clears and refills the member
    // list.
    const std::vector<TTransformationStep *> chain = Steps();
    if (chain.empty())
        return angle;
    // In a linear chain the turn of an angle does not depend on the place, so the point need not
    // be carried along.
    const bool allLinear = IsLinear();
    TDoublePoint p = point;
    for (std::size_t i = 0; i < chain.size(); ++i) {
        // Each step turns the angle at the point as it arrives at that step, so the angle is taken
        // before the point moves on.
        angle = chain[i]->ForwardAngle(p, angle);
        if (i + 1 < chain.size() && !allLinear)
            chain[i]->Forward(1, &p, &p);
    }
    return angle;
}

// --- Flat and device ---

void TCoordinateTransformator::FlatToDeviceInto(int count, const TDoublePoint *source,
                                                TPoint *destination)
{
    // Origin and scale are asked once, so all points of a call share the same values.
    const TFlatPoint origin = GetFlatOrigin();
    const double scale = GetScale();
    for (int i = 0; i < count; ++i) {
        const TDoublePoint p = source[i];
        // Flat y grows upwards and device y downwards. With the origin (100, 50) and a scale of 2,
        // the flat point (101, 53) lands on the pixel (2, −6).
        destination[i] = {DevicePixel((p.X - origin.X) * scale),
                          -DevicePixel((p.Y - origin.Y) * scale)};
    }
}

void TCoordinateTransformator::FlatToDeviceIntoF(int count, const TDoublePoint *source,
                                                 TDoublePoint *destination)
{
    const TFlatPoint origin = GetFlatOrigin();
    const double scale = GetScale();
    for (int i = 0; i < count; ++i) {
        // The copy allows the points to be converted in place.
        const TDoublePoint p = source[i];
        destination[i] = {(p.X - origin.X) * scale, -(p.Y - origin.Y) * scale};
    }
}

void TCoordinateTransformator::FlatToDevicePoints(int count, const TFlatPoint *source,
                                                  TPoint *destination)
{
    if (count > 0)
        FlatToDeviceInto(count, source, destination);
}

void TCoordinateTransformator::FlatToDevicePointsF(int count, const TFlatPoint *source,
                                                   TDoublePoint *destination)
{
    if (count > 0)
        FlatToDeviceIntoF(count, source, destination);
}

void TCoordinateTransformator::DeviceToFlatPoints(int count, const TPoint *source,
                                                  TFlatPoint *destination)
{
    if (count < 1)
        return;
    const TFlatPoint origin = GetFlatOrigin();
    const double k = 1 / GetScale();
    for (int i = 0; i < count; ++i) {
        const TPoint p = source[i];
        // The reverse of FlatToDeviceInto: with the origin (100, 50) and a scale of 2, the pixel
        // (2, −6) gives (101, 53).
        destination[i] = {p.X * k + origin.X, origin.Y - p.Y * k};
    }
}

void TCoordinateTransformator::DeviceToFlatPointsF(int count, const TDoublePoint *source,
                                                   TFlatPoint *destination)
{
    if (count < 1)
        return;
    const TFlatPoint origin = GetFlatOrigin();
    const double k = 1 / GetScale();
    for (int i = 0; i < count; ++i) {
        const TDoublePoint p = source[i];
        destination[i] = {p.X * k + origin.X, origin.Y - p.Y * k};
    }
}

TPoint TCoordinateTransformator::FlatToDevice(const TFlatPoint &p)
{
    TPoint result;
    FlatToDevicePoints(1, &p, &result);
    return result;
}

TFlatPoint TCoordinateTransformator::DeviceToFlat(const TPoint &p)
{
    TFlatPoint result;
    DeviceToFlatPoints(1, &p, &result);
    return result;
}

TFlatPoint TCoordinateTransformator::DeviceToFlatF(const TDoublePoint &p)
{
    TFlatPoint result;
    DeviceToFlatPointsF(1, &p, &result);
    return result;
}

void TCoordinateTransformator::FlatToDeviceDynArray(const TFlatPoint *points, int high,
                                                    TPointDynArray &result)
{
    // The parameter high is the last index, not a count: −1 or less gives an empty result, and
    // FlatToDevicePoints then touches neither array.
    result.resize(std::size_t(std::max(high + 1, 0)));
    FlatToDevicePoints(high + 1, points, result.data());
}

bool TCoordinateTransformator::DeviceRectToFlat(const TRect &rect, TFlatRect &result)
{
    // Two opposite corners are enough, because flat and device axes stay parallel. The turned y
    // axis can swap top and bottom, which NormalizeDoubleRect puts in order before its answer is
    // passed on.
    const TFlatPoint topLeft = DeviceToFlat({rect.Left, rect.Top});
    const TFlatPoint bottomRight = DeviceToFlat({rect.Right, rect.Bottom});
    result = {topLeft.X, topLeft.Y, bottomRight.X, bottomRight.Y};
    return NormalizeDoubleRect(result);
}

bool TCoordinateTransformator::FlatRectToDevice(const TFlatRect &rect, TRect &result)
{
    const TPoint topLeft = FlatToDevice({rect.Left, rect.Top});
    const TPoint bottomRight = FlatToDevice({rect.Right, rect.Bottom});
    result = {topLeft.X, topLeft.Y, bottomRight.X, bottomRight.Y};
    return NormalizeRect(result);
}

double TCoordinateTransformator::DeviceToFlatLength(double pixels)
{
    return pixels / GetScale();
}

double TCoordinateTransformator::FlatToDeviceLength(double length)
{
    return length * GetScale();
}

int TCoordinateTransformator::GetPixelTolerance()
{
    return PixelTolerance;
}

double TCoordinateTransformator::GetFlatTolerance()
{
    // With a scale of 2 the five pixels are 2.5 flat units.
    return DeviceToFlatLength(PixelTolerance);
}

// --- The chain of steps ---

const std::vector<TTransformationStep *> &TCoordinateTransformator::Steps()
{
    // Collected anew on each call, so a changed chain is picked up at once. The returned reference
    // shows the member itself, which the next call of Steps or IsLinear refills.
    steps.clear();
    CollectSteps(steps);
    return steps;
}

bool TCoordinateTransformator::IsLinear()
{
    const std::vector<TTransformationStep *> &chain = Steps();
    // An empty chain counts as linear.
    return std::all_of(chain.begin(), chain.end(),
                       [](TTransformationStep *step) { return step->IsLinear(); });
}

bool TCoordinateTransformator::HasSteps()
{
    // A local list leaves the member untouched, so a chain that a caller is walking stays intact.
    std::vector<TTransformationStep *> collected;
    CollectSteps(collected);
    return !collected.empty();
}

void TCoordinateTransformator::EnsureBuffers(int count)
{
    // Rounds up to whole blocks: 1 point needs 128 places, 129 points need 256.
    const std::size_t needed =
        std::size_t((std::max(count, 0) + BufferBlock - 1) / BufferBlock) * BufferBlock;
    // Both buffers are resized together, so the size of the first speaks for both; they never
    // shrink here.
    if (bufferA.size() < needed) {
        bufferA.resize(needed);
        bufferB.resize(needed);
    }
}

// Runs the list that Steps filled last, so the caller must call Steps first. The result goes to
// last or, when that is null, stays in a work buffer; the returned pointer tells where it is. An
// empty list returns the source itself.
const TDoublePoint *TCoordinateTransformator::ForwardChain(int count, const TModelPoint *source,
                                                           TDoublePoint *last)
{
    EnsureBuffers(count);
    const TDoublePoint *input = source;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        // The buffers alternate so that a step never reads the buffer it is writing.
        TDoublePoint *output = i % 2 == 0 ? bufferA.data() : bufferB.data();
        // A single step with last equal to source therefore runs in place, as ModelToFlat does;
        // Forward has to allow that.
        if (last && i + 1 == steps.size())
            output = last;
        steps[i]->Forward(count, input, output);
        input = output;
    }
    return input;
}

void TCoordinateTransformator::ModelToFlatPoints(int count, const TModelPoint *source,
                                                 TFlatPoint *destination)
{
    if (count < 1)
        return;
    // This call also fills the list that ForwardChain walks below.
    if (Steps().empty()) {
        if (source != destination)
            std::copy(source, source + count, destination);
        return;
    }
    ForwardChain(count, source, destination);
}

void TCoordinateTransformator::FlatToModelPoints(int count, const TFlatPoint *source,
                                                 TModelPoint *destination)
{
    if (count < 1)
        return;
    const std::vector<TTransformationStep *> &chain = Steps();
    if (chain.empty()) {
        if (source != destination)
            std::copy(source, source + count, destination);
        return;
    }
    EnsureBuffers(count);
    const TDoublePoint *input = source;
    for (std::size_t back = 0; back < chain.size(); ++back) {
        // Steps are undone from the last to the first. Three steps take the points from source to
        // bufferB, then bufferA, then destination.
        const std::size_t i = chain.size() - 1 - back;
        TDoublePoint *output = i == 0 ? destination
                                      : (back % 2 == 0 ? bufferB.data() : bufferA.data());
        chain[i]->Inverse(count, input, output);
        input = output;
    }
}

TFlatPoint TCoordinateTransformator::ModelToFlat(const TModelPoint &p)
{
    // The result starts as a copy of the input and is converted in place; FlatToModel does the
    // same.
    TFlatPoint result = p;
    ModelToFlatPoints(1, &result, &result);
    return result;
}

TModelPoint TCoordinateTransformator::FlatToModel(const TFlatPoint &p)
{
    TModelPoint result = p;
    FlatToModelPoints(1, &result, &result);
    return result;
}

void TCoordinateTransformator::ModelToDevicePoints(int count, const TModelPoint *source,
                                                   TPoint *destination)
{
    if (count < 1)
        return;
    // Steps runs before ForwardChain in this expression, which relies on the fresh list. The null
    // leaves the flat points in a work buffer, since the destination holds whole pixels; without
    // steps the source is read directly and nothing is copied.
    const TDoublePoint *flat = Steps().empty() ? source : ForwardChain(count, source, nullptr);
    FlatToDeviceInto(count, flat, destination);
}

void TCoordinateTransformator::ModelToDevicePointsF(int count, const TModelPoint *source,
                                                    TDoublePoint *destination)
{
    if (count < 1)
        return;
    const TDoublePoint *flat = Steps().empty() ? source : ForwardChain(count, source, nullptr);
    FlatToDeviceIntoF(count, flat, destination);
}

TPoint TCoordinateTransformator::ModelToDevice(const TModelPoint &p)
{
    TPoint result;
    ModelToDevicePoints(1, &p, &result);
    return result;
}

TDoublePoint TCoordinateTransformator::ModelToDeviceF(const TModelPoint &p)
{
    TDoublePoint result;
    ModelToDevicePointsF(1, &p, &result);
    return result;
}

TModelPoint TCoordinateTransformator::DeviceToModel(const TPoint &p)
{
    TModelPoint result;
    DeviceToModelPoints(1, &p, &result);
    return result;
}

void TCoordinateTransformator::ModelToDeviceDynArray(const TModelPoint *points, int high,
                                                     TPointDynArray &result)
{
    result.resize(std::size_t(std::max(high + 1, 0)));
    ModelToDevicePoints(high + 1, points, result.data());
}

void TCoordinateTransformator::DeviceToModelPoints(int count, const TPoint *source,
                                                   TModelPoint *destination)
{
    if (count < 1)
        return;
    const std::vector<TTransformationStep *> &chain = Steps();
    if (chain.empty()) {
        // Without steps the flat point is already the model point.
        DeviceToFlatPoints(count, source, destination);
        return;
    }
    EnsureBuffers(count);
    DeviceToFlatPoints(count, source, bufferA.data());
    const TDoublePoint *input = bufferA.data();
    // bufferA holds the flat points, so the first inverse must write to bufferB. Three steps run
    // from bufferA to bufferB, back to bufferA and then to destination.
    for (std::size_t back = 0; back < chain.size(); ++back) {
        const std::size_t i = chain.size() - 1 - back;
        TDoublePoint *output = i == 0 ? destination
                                      : (back % 2 == 0 ? bufferB.data() : bufferA.data());
        chain[i]->Inverse(count, input, output);
        input = output;
    }
}

TFlatRect TCoordinateTransformator::ModelRectToFlatBounds(const TModelRect &rect)
{
    // Only the four corners are converted; with a linear chain their bounds hold the whole
    // rectangle.
    std::array<TDoublePoint, 4> corners = RectCorners(rect);
    ModelToFlatPoints(4, corners.data(), corners.data());
    return PointArrayBounds(corners);
}

// --- Lengths and tolerances ---

double TCoordinateTransformator::DeviceToModelLength(const TPoint &p, double length)
{
    // Measures one pixel downwards at p in model units and multiplies it, so the answer holds near
    // p only. Without steps and with a scale of 2 a pixel is 0.5 units, and a length of 10 gives
    // 5.
    const TModelPoint below = DeviceToModel({p.X, p.Y + 1});
    const TModelPoint at = DeviceToModel(p);
    return Distance(below, at) * length;
}

double TCoordinateTransformator::DeviceToModelLengthAtOrigin(double length)
{
    return DeviceToModelLength({0, 0}, length);
}

double TCoordinateTransformator::GetPixelsPerModelUnit(const TModelPoint &p, double factor)
{
    // A zero factor would make the step zero and the ratio below a division by zero.
    if (IsZero(factor))
        return 0;
    // The step follows the size of the coordinates: 500000 gives 5e-5. The floor of 1e-20 keeps it
    // above zero at the origin.
    double step = std::max(std::fabs(p.X), std::fabs(p.Y)) * 1e-10;
    if (step <= 1e-20)
        step = 1e-20;
    step *= factor;
    double ratio = 0;
    for (int attempt = 0; attempt < 20; ++attempt) {
        // Uses the unrounded device points, since rounding to whole pixels would hide so small a
        // move.
        const TDoublePoint moved = ModelToDeviceF({p.X, p.Y + step});
        ratio = Distance(moved, ModelToDeviceF(p)) / step;
        if (!IsZero(ratio))
            return ratio;
        // A ratio of zero can mean that the step was lost in rounding, so the next try is ten
        // times longer. Starting from 1e-20 with a factor of 1, the twentieth try moves the point
        // by 0.1.
        step *= 10;
    }
    return GetFlatTolerance();
}

double TCoordinateTransformator::GetModelTolerance(const TModelPoint &p)
{
    // An empty point has no place to measure at, so the origin is used for it.
    const TModelPoint at = IsEmptyModelPoint(p) ? TModelPoint{0, 0} : p;
    try {
        // Without steps and with a scale of 2 this is 5 / 2 = 2.5 model units.
        const double tolerance = PixelTolerance / GetPixelsPerModelUnit(at, 1);
        // A NaN ratio passes the zero test in GetPixelsPerModelUnit and is returned from there;
        // this check sends it on to the flat tolerance.
        if (std::isfinite(tolerance))
            return tolerance;
    } catch (const Exception &) {
        // A step that cannot convert here: the flat tolerance stands in.
    }
    return GetFlatTolerance();
}

// --- Captions ---

namespace {

bool Geographic(TCoordinateTransformator &t)
{
    // The unit is asked on each call, so the captions follow a change of the source unit.
    return t.GetSourceUnit() == luDegree;
}

} // namespace

QString TCoordinateTransformator::GetXCaption()
{
    return Geographic(*this) ? QStringLiteral("Долгота") : QStringLiteral("Координата X");
}

QString TCoordinateTransformator::GetZCaption()
{
    return Geographic(*this) ? QStringLiteral("Высота") : QStringLiteral("Координата Z");
}

QString TCoordinateTransformator::GetXShortCaption()
{
    return Geographic(*this) ? QStringLiteral("Дол") : QStringLiteral("X");
}

QString TCoordinateTransformator::GetYShortCaption()
{
    return Geographic(*this) ? QStringLiteral("Шир") : QStringLiteral("Y");
}

QString TCoordinateTransformator::GetZShortCaption()
{
    return Geographic(*this) ? QStringLiteral("Выс") : QStringLiteral("Z");
}

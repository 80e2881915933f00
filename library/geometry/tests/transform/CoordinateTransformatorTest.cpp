/*
 * Tests the path of points from model through flat to device coordinates and back, along with the
 * lengths, tolerances, angles, rectangles and captions that depend on it. ChainTransformator
 * supplies steps made from lambdas, and each step logs its direction and arrays in a list owned by
 * the transformator, so tests can check both results and buffer use. A plain
 * TPaintFlatTransformator covers the flat to device part alone. The last test wraps the same
 * conversions, and an external transformer with a result code, as single-point convertors.
 */
#include "library/core/tests/geometry/GeometryTestHelpers.h"
#include "library/geometry/transform/CoordinateTransformator.h"
#include "library/geometry/transform/PaintFlatTransformator.h"
#include "library/geometry/transform/TransformationStep.h"
#include "library/geometry/transform/TransformatorConvertors.h"

#include "platform/base/MathErrors.h"
#include "platform/com/ComErrors.h"
#include "platform/testing/QtPrinters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <numbers>

namespace {

constexpr double Pi = std::numbers::pi;
// 2^30, the largest device coordinate magnitude expected here, fits in a 32-bit integer.
constexpr std::int32_t DeviceLimit = 1 << 30;

using PointMap = std::function<TDoublePoint(const TDoublePoint &)>;

// One call of a step: which step, which way, and the arrays it read and wrote.
struct StepCall
{
    int step;
    bool forward;
    const TDoublePoint *source;
    TDoublePoint *destination;
};

// Maps points with a pair of functions and logs each call before mapping, so a call is recorded
// even if the function throws. The caller must supply an inverse that matches the forward
// function, as nothing here checks it.
class MappingStep : public TTransformationStep
{
public:
    MappingStep(int number, PointMap forward, PointMap inverse, std::vector<StepCall> &calls)
        : number(number), forward(std::move(forward)), inverse(std::move(inverse)), calls(calls)
    {
    }
    // Each point is computed in full before it is stored, so source and destination may be the
    // same array.
    void Forward(int count, const TDoublePoint *source, TDoublePoint *destination) override
    {
        calls.push_back({number, true, source, destination});
        for (int i = 0; i < count; ++i)
            destination[i] = forward(source[i]);
    }
    void Inverse(int count, const TDoublePoint *source, TDoublePoint *destination) override
    {
        calls.push_back({number, false, source, destination});
        for (int i = 0; i < count; ++i)
            destination[i] = inverse(source[i]);
    }
    bool IsLinear() override { return linear; }

    // Public so that a test can declare the step non-linear without changing its mapping.
    bool linear = true;

private:
    int number;
    PointMap forward, inverse;
    // Refers to the transformator's log, which must exist whenever the step is called.
    std::vector<StepCall> &calls;
};

// A painting transformator with a chain of steps of the test's choosing.
class ChainTransformator : public TPaintFlatTransformator
{
public:
    // The scale is in pixels per flat unit: with 4, one flat unit covers four pixels.
    ChainTransformator(const TFlatPoint &origin, double scale)
        : TPaintFlatTransformator(TRect{0, 0, 100, 100}, origin, scale, 1, 0)
    {
    }
    // Hands out raw pointers in forward order, while the chain keeps ownership.
    void CollectSteps(std::vector<TTransformationStep *> &list) override
    {
        for (auto &step : chain)
            list.push_back(step.get());
    }
    std::uint8_t GetSourceUnit() override { return sourceUnit; }

    // Steps are numbered from 1 in the order added. The returned reference stays valid when more
    // steps are added, because the vector holds pointers to steps and not the steps themselves.
    MappingStep &Add(PointMap forward, PointMap inverse)
    {
        chain.push_back(std::make_unique<MappingStep>(int(chain.size()) + 1, std::move(forward),
                                                      std::move(inverse), calls));
        return *chain.back();
    }

    std::vector<std::unique_ptr<MappingStep>> chain;
    std::vector<StepCall> calls;
    std::uint8_t sourceUnit = 0;
};

// Three steps: x + 1, then both doubled, then y + 10; composed (2x + 2, 2y + 10).
void AddThreeSteps(ChainTransformator &t)
{
    // The order matters: (1, 2) becomes (2, 2), then (4, 4), then (4, 14). Halves and small
    // integers are exact in binary, so the tests can compare with EXPECT_EQ.
    t.Add([](const TDoublePoint &p) { return TDoublePoint{p.X + 1, p.Y}; },
          [](const TDoublePoint &p) { return TDoublePoint{p.X - 1, p.Y}; });
    t.Add([](const TDoublePoint &p) { return TDoublePoint{p.X * 2, p.Y * 2}; },
          [](const TDoublePoint &p) { return TDoublePoint{p.X / 2, p.Y / 2}; });
    t.Add([](const TDoublePoint &p) { return TDoublePoint{p.X, p.Y + 10}; },
          [](const TDoublePoint &p) { return TDoublePoint{p.X, p.Y - 10}; });
}

} // namespace

TEST(CoordinateTransformator, FlatAndDevicePoints)
{
    // With this origin and scale, device x is (X - 100) * 2 and device y is (200 - Y) * 2, as
    // device y grows downwards. The first case therefore lies at (2.5, 0.5) before rounding.
    TPaintFlatTransformator t(TRect{}, {100, 200}, 2, 1, 0);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case { TFlatPoint flat; TPoint device; };
    const Case cases[] = {
        {{101.25, 199.75}, {2, 0}},   // 2.5 and -0.5 round to even
        {{101.75, 200.25}, {4, -0}},  // 3.5 rounds to 4, 0.5 to 0
        {{100, 200}, {0, 0}},
        {{110, 190}, {20, 20}},
        {{1e300, -1e300}, {DeviceLimit, DeviceLimit}},  // far points clamp
        {{-1e300, 1e300}, {-DeviceLimit, -DeviceLimit}},
        {{nan, nan}, {-DeviceLimit, DeviceLimit}},       // NaN to the low end
    };
    for (const Case &c : cases) {
        const TPoint device = t.FlatToDevice(c.flat);
        EXPECT_EQ(device.X, c.device.X) << c.flat.X;
        EXPECT_EQ(device.Y, c.device.Y) << c.flat.Y;
    }
    TDoublePoint subPixel;
    const TFlatPoint flat{101.25, 199.75};
    t.FlatToDevicePointsF(1, &flat, &subPixel);
    // The floating-point variant keeps the fractions that FlatToDevice rounds away.
    EXPECT_EQ(subPixel, (TDoublePoint{2.5, 0.5}));

    EXPECT_EQ(t.DeviceToFlat({0, 0}), (TFlatPoint{100, 200}));
    EXPECT_EQ(t.DeviceToFlat({10, 10}), (TFlatPoint{105, 195}));
    EXPECT_EQ(t.DeviceToFlatF({2.5, 0.5}), flat);
    EXPECT_EQ(t.FlatToDeviceLength(3), 6);
    EXPECT_EQ(t.DeviceToFlatLength(3), 1.5);
    // Five pixels at two pixels per flat unit make 2.5 flat units.
    EXPECT_EQ(t.GetFlatTolerance(), 2.5);

    TPointDynArray devices{{7, 7}};
    const TFlatPoint two[] = {{100, 200}, {110, 190}};
    // The second argument is the highest index, not a count: 1 converts two points and -1 none.
    // The array is resized to fit, dropping its old content.
    t.FlatToDeviceDynArray(two, 1, devices);
    EXPECT_EQ(devices, (TPointDynArray{{0, 0}, {20, 20}}));
    t.FlatToDeviceDynArray(two, -1, devices);
    EXPECT_TRUE(devices.empty());
}

TEST(CoordinateTransformator, RectanglesAreNormalised)
{
    TPaintFlatTransformator t(TRect{}, {0, 0}, 1, 1, 0);
    TFlatRect flat;
    // The result tells whether the ends had to be swapped. A normalised flat rectangle has its top
    // above its bottom, so device 0..50 becomes flat 0..-50.
    EXPECT_FALSE(t.DeviceRectToFlat({0, 0, 100, 50}, flat));
    EXPECT_TRUE(SameDoubleRect(flat, TFlatRect{0, 0, 100, -50}));
    EXPECT_TRUE(t.DeviceRectToFlat({100, 50, 0, 0}, flat));
    EXPECT_TRUE(SameDoubleRect(flat, TFlatRect{0, 0, 100, -50}));

    TRect device;
    EXPECT_FALSE(t.FlatRectToDevice(TFlatRect{0, 0, 100, -50}, device));
    EXPECT_EQ(device, (TRect{0, 0, 100, 50}));
    EXPECT_TRUE(t.FlatRectToDevice(TFlatRect{100, -50, 0, 0}, device));
    EXPECT_EQ(device, (TRect{0, 0, 100, 50}));
}

TEST(CoordinateTransformator, NoPointsAskNoStep)
{
    ChainTransformator t({0, 0}, 1);
    AddThreeSteps(t);
    TDoublePoint point{5, 5};
    TPoint device{7, 7};
    // A zero or negative count must return before any step is asked and before either array is
    // touched.
    for (int count : {0, -3}) {
        t.ModelToFlatPoints(count, &point, &point);
        t.FlatToModelPoints(count, &point, &point);
        t.ModelToDevicePoints(count, &point, &device);
        t.DeviceToModelPoints(count, &device, &point);
        t.FlatToDevicePoints(count, &point, &device);
        t.DeviceToFlatPoints(count, &device, &point);
    }
    EXPECT_TRUE(t.calls.empty());
    EXPECT_EQ(point, (TDoublePoint{5, 5}));
    EXPECT_EQ(device, (TPoint{7, 7}));
}

TEST(CoordinateTransformator, ThreeStepsComposeForwardAndBackThroughTheBuffersInTurn)
{
    ChainTransformator t({0, 0}, 1);
    AddThreeSteps(t);
    const TModelPoint model[] = {{1, 2}, {-3, 0.5}};
    // The second point goes (-3, 0.5), (-2, 0.5), (-4, 1), (-4, 11).
    const TFlatPoint flat[] = {{4, 14}, {-4, 11}};

    TFlatPoint out[2];
    t.ModelToFlatPoints(2, model, out);
    EXPECT_EQ(out[0], flat[0]);
    EXPECT_EQ(out[1], flat[1]);
    // The buffer addresses are taken after the first conversion, which sizes the buffers. They
    // stay good for the rest of the test because two points never need more room.
    const TDoublePoint *a = t.BufferA().data();
    const TDoublePoint *b = t.BufferB().data();
    ASSERT_EQ(t.calls.size(), 3u);
    EXPECT_EQ(t.calls[0].destination, a);
    EXPECT_EQ(t.calls[1].destination, b);
    // The last step writes straight into the caller's array, which saves a copy.
    EXPECT_EQ(t.calls[2].destination, out);

    t.calls.clear();
    TModelPoint back[2];
    t.FlatToModelPoints(2, flat, back);
    EXPECT_EQ(back[0], model[0]);
    EXPECT_EQ(back[1], model[1]);
    ASSERT_EQ(t.calls.size(), 3u);
    // Going back, the steps run from last to first and the buffers are used in the opposite order,
    // B before A.
    EXPECT_EQ(t.calls[0].step, 3);
    EXPECT_EQ(t.calls[0].destination, b);
    EXPECT_EQ(t.calls[1].destination, a);
    EXPECT_EQ(t.calls[2].destination, back);

    // In place.
    TDoublePoint same[2] = {model[0], model[1]};
    // This works because intermediate results go to the buffers and the caller's array is written
    // last.
    t.ModelToFlatPoints(2, same, same);
    EXPECT_EQ(same[0], flat[0]);
    t.FlatToModelPoints(2, same, same);
    EXPECT_EQ(same[1], model[1]);

    // Through to the device (origin (0, 20), scale 1) and back.
    t.FlatOrigin = {0, 20};
    t.calls.clear();
    TPoint devices[2];
    t.ModelToDevicePoints(2, model, devices);
    EXPECT_EQ(devices[0], (TPoint{4, 6}));
    EXPECT_EQ(devices[1], (TPoint{-4, 9}));
    // Device points are integers and cannot hold a step's output, so here even the last step has
    // to write into a buffer.
    for (const StepCall &call : t.calls)
        EXPECT_TRUE(call.destination == a || call.destination == b);
    TModelPoint fromDevice[2];
    t.DeviceToModelPoints(2, devices, fromDevice);
    // The round trip is exact only because both device points were whole numbers before rounding.
    EXPECT_EQ(fromDevice[0], model[0]);
    EXPECT_EQ(fromDevice[1], model[1]);
    EXPECT_EQ(t.ModelToDeviceF({1, 2}), (TDoublePoint{4, 6}));
}

TEST(CoordinateTransformator, BuffersGrowInBlocksAndNeverShrink)
{
    ChainTransformator t({0, 0}, 1);
    AddThreeSteps(t);
    // Lengths are rounded up to multiples of 128: 129 points need 256 entries. The final 10 points
    // show that the larger size is kept.
    for (const auto &[count, length] : {std::pair{127, 128}, {128, 128}, {129, 256}, {10, 256}}) {
        std::vector<TDoublePoint> points(std::size_t(count), TDoublePoint{1, 1});
        t.ModelToFlatPoints(count, points.data(), points.data());
        EXPECT_EQ(t.BufferA().size(), std::size_t(length)) << count;
        EXPECT_EQ(t.BufferB().size(), std::size_t(length)) << count;
    }
}

TEST(CoordinateTransformator, LinearityAndAnglesFollowTheSteps)
{
    ChainTransformator t({0, 0}, 1);
    EXPECT_TRUE(t.IsLinear());
    EXPECT_FALSE(t.HasSteps());
    // Without steps the angle comes back untouched.
    EXPECT_EQ(t.ModelToFlatAngle({3, 4}, 0.25), 0.25);

    // A quarter turn counter-clockwise turns every direction by π/2.
    t.Add([](const TDoublePoint &p) { return TDoublePoint{-p.Y, p.X}; },
          [](const TDoublePoint &p) { return TDoublePoint{p.Y, -p.X}; });
    EXPECT_TRUE(t.HasSteps());
    EXPECT_NEAR(t.ModelToFlatAngle({3, 4}, 0.25), 0.25 + Pi / 2, 1e-12);
    t.chain[0]->linear = false;
    // One non-linear step is enough to make the whole transformator non-linear.
    EXPECT_FALSE(t.IsLinear());

    // A step whose images are NaN gives no direction.
    TTransformationStep neutral;
    // A step that does not override anything leaves directions alone.
    EXPECT_EQ(neutral.ForwardAngle({5, 0}, 0.5), 0.5);
    EXPECT_TRUE(std::isnan(ProbeDirection({std::nan(""), 0})));
}

TEST(CoordinateTransformator, LocalScaleAndTolerance)
{
    TPaintFlatTransformator t(TRect{}, {0, 0}, 4, 1, 0);
    EXPECT_DOUBLE_EQ(t.GetPixelsPerModelUnit({0, 0}, 1), 4);
    EXPECT_EQ(t.GetPixelsPerModelUnit({0, 0}, 0), 0);
    // The tolerance is 5 pixels / 4 pixels per unit = 1.25. Away from the origin it is compared
    // less strictly, to 1e-5.
    EXPECT_NEAR(t.GetModelTolerance({1000, -2000}), 1.25, 1e-5);
    EXPECT_DOUBLE_EQ(t.GetModelTolerance(EmptyPoint), 1.25);
    EXPECT_DOUBLE_EQ(t.DeviceToModelLengthAtOrigin(8), 2);

    // A chain that fails or collapses every point gives the flat tolerance.
    ChainTransformator failing({0, 0}, 4);
    // The exception from the step must not reach the caller of GetModelTolerance.
    failing.Add([](const TDoublePoint &) -> TDoublePoint { throw EZeroDivide(ZeroDivideMessage()); },
                [](const TDoublePoint &p) { return p; });
    EXPECT_DOUBLE_EQ(failing.GetModelTolerance({1, 1}), 1.25);
    ChainTransformator collapsing({0, 0}, 4);
    collapsing.Add([](const TDoublePoint &) { return TDoublePoint{7, 7}; },
                   [](const TDoublePoint &p) { return p; });
    // The images of all points coincide, so no local scale can be measured, and the fallback 5 / 4
    // = 1.25 is returned here in place of a scale.
    EXPECT_DOUBLE_EQ(collapsing.GetPixelsPerModelUnit({1, 1}, 1), 1.25);
    ChainTransformator nanChain({0, 0}, 4);
    nanChain.Add([](const TDoublePoint &) { return TDoublePoint{std::nan(""), 0}; },
                 [](const TDoublePoint &p) { return p; });
    EXPECT_DOUBLE_EQ(nanChain.GetModelTolerance({1, 1}), 1.25);
}

TEST(CoordinateTransformator, CaptionsBySourceUnit)
{
    ChainTransformator t({0, 0}, 1);
    struct Case { std::uint8_t unit; const char *x, *z, *shortX, *shortY, *shortZ; };
    const Case cases[] = {
        {1, "Долгота", "Высота", "Дол", "Шир", "Выс"},
        {0, "Координата X", "Координата Z", "X", "Y", "Z"},
        {4, "Координата X", "Координата Z", "X", "Y", "Z"},
    };
    for (const Case &c : cases) {
        // The unit changes on the same object, so captions must be worked out at each call and not
        // kept from an earlier one.
        t.sourceUnit = c.unit;
        EXPECT_EQ(t.GetXCaption(), QString::fromUtf8(c.x));
        EXPECT_EQ(t.GetZCaption(), QString::fromUtf8(c.z));
        EXPECT_EQ(t.GetXShortCaption(), QString::fromUtf8(c.shortX));
        EXPECT_EQ(t.GetYShortCaption(), QString::fromUtf8(c.shortY));
        EXPECT_EQ(t.GetZShortCaption(), QString::fromUtf8(c.shortZ));
    }
}

TEST(CoordinateTransformator, BaseAnswersAndPaintParameters)
{
    TCoordinateTransformator base;
    EXPECT_EQ(base.GetScale(), 1.0);
    EXPECT_EQ(base.GetDeviceRect(), (TRect{0, 0, 100, 100}));
    EXPECT_EQ(base.GetSystemAxes(), saXright_Yup);
    EXPECT_EQ(base.GetPixelTolerance(), 5);

    TPaintFlatTransformator blank = TPaintFlatTransformator::CreateBlank();
    EXPECT_EQ(blank.GetScale(), 0);
    TPaintFlatTransformator withOrigin = TPaintFlatTransformator::CreateWithOrigin({1, 2}, 3, 4, 5);
    // Created from an origin, the transformator has an empty device rectangle until SetParams
    // provides one.
    EXPECT_EQ(withOrigin.GetDeviceRect(), TRect{});
    EXPECT_EQ(withOrigin.GetFlatOrigin(), (TFlatPoint{1, 2}));
    // Distinct numbers show where each argument goes: 7 is the flat unit, 8 the size factor and 9
    // the scale.
    withOrigin.SetParams({1, 2, 3, 4}, {5, 6}, 7, 8, 9);
    EXPECT_EQ(withOrigin.GetDeviceRect(), (TRect{1, 2, 3, 4}));
    EXPECT_EQ(withOrigin.GetFlatUnit(), 7);
    EXPECT_EQ(withOrigin.GetSizeFactor(), 8);
    EXPECT_EQ(withOrigin.GetScale(), 9);

    TModelRect model{0, 1, 2, 0};
    ChainTransformator chain({0, 0}, 1);
    AddThreeSteps(chain);
    // x from 0 to 2 becomes 2 to 6, and y from 0 to 1 becomes 10 to 12, with the larger y as the
    // top.
    EXPECT_TRUE(SameDoubleRect(chain.ModelRectToFlatBounds(model), TFlatRect{2, 12, 6, 10}));
}

namespace {

// Multiplies by ten and returns the given code. The results are written even when the code means
// failure, so a test can tell whether the convertor passes them on.
class FixedTransformer : public ICoordinateTransformer
{
public:
    explicit FixedTransformer(std::int32_t code) : code(code) {}
    std::int32_t Transform(double x, double y, double &resultX, double &resultY) override
    {
        resultX = x * 10;
        resultY = y * 10;
        return code;
    }

private:
    std::int32_t code;
};

} // namespace

TEST(TransformatorConvertors, ConvertOnePointEachWay)
{
    ChainTransformator t({0, 0}, 1);
    AddThreeSteps(t);
    TModelToFlatConvertor toFlat(&t);
    TFlatToModelConvertor toModel(&t);
    TDoublePoint p;
    toFlat.Convert({1, 2}, p);
    EXPECT_EQ(p, (TDoublePoint{4, 14}));
    // The same variable is input and output, so the convertor must cope with both being one point.
    toModel.Convert(p, p);
    EXPECT_EQ(p, (TDoublePoint{1, 2}));

    TTransformerConvertor scripted(std::make_shared<FixedTransformer>(0));
    scripted.Convert({1, 2}, p);
    EXPECT_EQ(p, (TDoublePoint{10, 20}));
    TTransformerConvertor none(nullptr);
    // With no transformer the point is copied through: p changes from (10, 20) to (1, 2).
    none.Convert({1, 2}, p);
    EXPECT_EQ(p, (TDoublePoint{1, 2}));
    // The high bit is set, so the code is negative as a 32-bit integer, which marks a failure in
    // COM.
    TTransformerConvertor failing(std::make_shared<FixedTransformer>(std::int32_t(0x80004005)));
    EXPECT_THROW(failing.Convert({1, 2}, p), EOleSysError);
    // The transformer had already produced (10, 20), but the error is raised before p is assigned.
    EXPECT_EQ(p, (TDoublePoint{1, 2}));
}

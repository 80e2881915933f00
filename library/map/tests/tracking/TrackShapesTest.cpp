/*
 * Turns tracked figures into shapes and checks their point counts and coordinates. One view has
 * the plain transformator and the other a chain that reports itself as not linear, so the same
 * clicks show both when a line is densified and that the result is in model coordinates. Each view
 * has its own event queue, and events must go to the queue of the view that tracks.
 */
#include "library/map/tests/MapViewFixture.h"
#include "library/map/tests/MouseQueue.h"
#include "library/map/tracking/TrackErrors.h"

#include "library/geometry/figures/multiparts/ShapeMultipart.h"
#include "library/geometry/figures/multipoints/ShapeMultipoint.h"
#include "library/geometry/figures/shapes/ShapeTypes.h"
#include "library/geometry/transform/TransformationStep.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

void ExpectPoint(const TModelPoint &point, double x, double y)
{
    EXPECT_NEAR(point.X, x, 1e-9);
    EXPECT_NEAR(point.Y, y, 1e-9);
}

// Model x is twice flat x; the step is not linear, so straight input gets densified.
class BendingStep : public TTransformationStep
{
public:
    // Forward goes from model to flat and halves x; Inverse must undo it exactly, since tracked
    // flat points become model points through it.
    void Forward(int count, const TDoublePoint *source, TDoublePoint *destination) override
    {
        for (int i = 0; i < count; ++i)
            destination[i] = {source[i].X / 2, source[i].Y};
    }
    void Inverse(int count, const TDoublePoint *source, TDoublePoint *destination) override
    {
        for (int i = 0; i < count; ++i)
            destination[i] = {source[i].X * 2, source[i].Y};
    }
    bool IsLinear() override { return false; }
};

class BendingTransformator : public TContainerLayerTransformator
{
public:
    using TContainerLayerTransformator::TContainerLayerTransformator;
    // Hands out a pointer to its own member, so the collected steps are valid only as long as this
    // transformator.
    void CollectSteps(std::vector<TTransformationStep *> &steps) override { steps.push_back(&step); }

private:
    BendingStep step;
};

class BendingView : public TCustomContainer
{
public:
    // The same transformator for whatever layer is asked for, null included.
    TContainerLayerTransformator *GetTransformator(TCompositionLayer *) override { return &bending; }

private:
    BendingTransformator bending{this};
};

// Shown 200 x 100 views at scale 1 and origin (0, 0): device (x, y) is flat (x, -y).
class TrackShapes : public ::testing::Test
{
protected:
    // The members below are already built when this body runs, so both views can be sized here.
    TrackShapes()
    {
        SizeClient(*view, 200, 100, true);
        SizeClient(*bending, 200, 100, true);
    }
    void Drag(MouseQueue &queue, QPoint from, QPoint to)
    {
        queue.Press(from);
        queue.Move(to, Qt::LeftButton);
        queue.Release(to);
    }
    std::unique_ptr<TCustomContainer> view = std::make_unique<TCustomContainer>();
    std::unique_ptr<BendingView> bending = std::make_unique<BendingView>();
    MouseQueue input{*view};
    MouseQueue bendingInput{*bending};
};

} // namespace

TEST_F(TrackShapes, CirclesAndEllipsesComeBackAsEllipseShapes)
{
    Drag(input, {50, 50}, {80, 50});
    auto circle = view->TrackCircleShape(ShapeTypes::Polygon, nullptr);
    const TModelPointDynArray points = circle->GetPartPoints(0);
    // One point every 4 degrees; a polygon does not repeat its first point at the end.
    ASSERT_EQ(points.size(), 90u);
    for (const TModelPoint &p : points)
        EXPECT_NEAR(std::hypot(p.X - 50, p.Y + 50), 30, 1e-9);

    Drag(input, {20, 20}, {80, 60});
    auto ellipse = view->TrackEllipseShape(ShapeTypes::Polyline, nullptr);
    // Centre (50, -40), half sides 30 and 20, from the right end on.
    const TModelPointDynArray outline = ellipse->GetPartPoints(0);
    // A polyline has to close itself, so the 90 points are followed by the first again: entry 90
    // equals entry 0, and entry 45 is the opposite end.
    ASSERT_EQ(outline.size(), 91u);
    ExpectPoint(outline[0], 80, -40);
    ExpectPoint(outline[45], 20, -40);
    ExpectPoint(outline[90], 80, -40);
}

TEST_F(TrackShapes, RectanglesHaveSixtyThreeSegmentsASide)
{
    // 63 units wide, so each of the 63 segments along the top is one unit long and entry 63 is the
    // second corner.
    Drag(input, {20, 20}, {83, 60});
    auto rectangle = view->TrackFilledRectShape(ShapeTypes::Polygon, nullptr);
    const TModelPointDynArray points = rectangle->GetPartPoints(0);
    ASSERT_EQ(points.size(), 4u * 63);
    ExpectPoint(points[0], 20, -20);
    ExpectPoint(points[1], 21, -20);
    ExpectPoint(points[63], 83, -20);
    // A shape type of another family is refused.
    Drag(input, {20, 20}, {83, 60});
    EXPECT_THROW(view->TrackFilledRectShape(ShapeTypes::Multipoint, nullptr), Exception);
}

TEST_F(TrackShapes, PolylinesAreDensifiedOnlyThroughABendingChain)
{
    input.Click({10, 10});
    input.Click({110, 10});
    input.Key(Qt::Key_Return);
    // The plain chain keeps straight lines straight, so the two clicked points are enough.
    EXPECT_EQ(view->TrackPolylineShape(ShapeTypes::Polyline, nullptr)->GetTotalPointCount(), 2);

    bendingInput.Click({10, 10});
    bendingInput.Click({110, 10});
    bendingInput.Key(Qt::Key_Return);
    auto polyline = bending->TrackPolylineShape(ShapeTypes::Polyline, nullptr);
    const TModelPointDynArray points = polyline->GetPartPoints(0);
    // No step longer than (100 + 0) / 128 flat units: 128 points inserted, 129 equal steps;
    // then model coordinates.
    ASSERT_EQ(points.size(), 130u);
    ExpectPoint(points.front(), 20, -10);
    ExpectPoint(points.back(), 220, -10);
    // A flat step is 100 / 129; the factor 2 is the one from flat to model x.
    EXPECT_NEAR(points[1].X - points[0].X, 2 * 100.0 / 129, 1e-9);

    // A segment takes steps of (width + height) / 64.
    bendingInput.Click({10, 10});
    bendingInput.Click({110, 10});
    // Steps of at most 100 / 64 put 64 points between the two ends, which makes 66.
    EXPECT_EQ(bending->TrackSegmentShape(ShapeTypes::Polyline, nullptr)->GetTotalPointCount(), 66);
}

TEST_F(TrackShapes, AMultipointTakesEveryPointInModelCoordinates)
{
    bendingInput.Click({10, 10});
    bendingInput.Click({30, 40});
    // Ends the input without adding a point at (0, 0).
    bendingInput.Release({0, 0}, Qt::RightButton);
    auto multipoint = bending->TrackMultipointShape(ShapeTypes::Multipoint, nullptr);
    ASSERT_EQ(multipoint->GetPointCount(), 2);
    // The second click is flat (30, -40), and model x is twice 30.
    ExpectPoint(multipoint->GetPoint(1), 60, -40);
}

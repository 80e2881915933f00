/*
 * Starts the projection unit for the test binary and gives the tests small helpers for creating
 * projections and sending points through them. A static initialiser registers an environment and a
 * listener with GoogleTest before the tests run, so no test has to start the unit or restore the
 * defaults itself. The point helpers wrap the array calls with a count of one and let exceptions
 * through to the caller.
 */
#include "library/geometry/tests/projections/ProjectionTestSupport.h"

#include "library/geometry/projections/ProjectionDefaults.h"
#include "library/geometry/projections/ProjectionRegistry.h"
#include "library/geometry/projections/ProjectionUnit.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// The projection unit runs for the whole binary.
class ProjectionUnitEnvironment : public testing::Environment
{
public:
    void SetUp() override { InitializeProjectionUnit(); }
    void TearDown() override { FinalizeProjectionUnit(); }
};

// Every test starts from the initial defaults.
class DefaultsReset : public testing::EmptyTestEventListener
{
public:
    void OnTestStart(const testing::TestInfo &) override { ResetProjectionParamDefaults(); }
};

// GoogleTest takes ownership of both objects, so nothing here deletes them. The variable exists
// only to run the lambda during static initialisation.
const bool installed = [] {
    testing::AddGlobalTestEnvironment(new ProjectionUnitEnvironment);
    testing::UnitTest::GetInstance()->listeners().Append(new DefaultsReset);
    return true;
}();

} // namespace

std::unique_ptr<TWorldProjection> CreateWorldProjection(const QString &className)
{
    const TProjectionClass *projectionClass = FindProjectionClass(className);
    if (!projectionClass)
        return nullptr;
    std::unique_ptr<TProjection> created = projectionClass->Create();
    auto *world = dynamic_cast<TWorldProjection *>(created.get());
    if (!world)
        return nullptr;
    // Ownership is given up only after the cast has succeeded; on the early return above, created
    // still deletes the object.
    created.release();
    return std::unique_ptr<TWorldProjection>(world);
}

std::vector<TModelPoint> PointGrid(const TModelRect &rect, int columns, int rows)
{
    std::vector<TModelPoint> points;
    // Point (i, j) lands at index i * rows + j. Both counts must be at least 2, since the steps
    // divide by count - 1.
    for (int i = 0; i < columns; ++i)
        for (int j = 0; j < rows; ++j)
            points.push_back({rect.Left + (rect.Right - rect.Left) * i / (columns - 1),
                              rect.Bottom + (rect.Top - rect.Bottom) * j / (rows - 1)});
    return points;
}

TModelPoint Projected(const TProjection &projection, const TModelPoint &point)
{
    TModelPoint result;
    projection.Project(1, &point, &result);
    return result;
}

TModelPoint Unprojected(const TProjection &projection, const TModelPoint &point)
{
    TModelPoint result;
    projection.Unproject(1, &point, &result);
    return result;
}

std::string PointText(const TModelPoint &point)
{
    std::ostringstream text;
    // 17 significant digits identify a double exactly.
    text.precision(17);
    text << "(" << point.X << ", " << point.Y << ")";
    return text.str();
}

#pragma once

#include "library/geometry/projections/WorldProjection.h"

#include <QString>
#include <functional>
#include <memory>
#include <vector>

// The registered projection classes (the unit is started once for the test binary) and the
// process-wide defaults, reset before every test.

// A new instance of the registered class of that name.
std::unique_ptr<TWorldProjection> CreateWorldProjection(const QString &className);

// A grid of columns x rows points over the rectangle, edges included.
std::vector<TModelPoint> PointGrid(const TModelRect &rect, int columns = 10, int rows = 10);

// One point through the projection.
TModelPoint Projected(const TProjection &projection, const TModelPoint &point);
TModelPoint Unprojected(const TProjection &projection, const TModelPoint &point);

// The text of a point for failure messages.
std::string PointText(const TModelPoint &point);

constexpr double Krassovsky_A = 6378245;
constexpr double Krassovsky_B = 6356863.0188;
constexpr double NominalRadius = 6370997;

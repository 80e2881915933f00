#pragma once

#include <QString>

struct TMeasurementFilters;

// The operator's measurement filters as conditions of the source statements. A filter takes
// part only when the filter panel and its own box are checked; otherwise its condition is
// empty. Numbers are written as the platform's unformatted float text, whatever the locale.
QString LongitudinalSlopeFilter(const TMeasurementFilters &filters);
QString EvennessFilter(const TMeasurementFilters &filters);
QString FrictionFilter(const TMeasurementFilters &filters);
// One combined condition on plan and profile, only when both of their boxes are checked.
QString VisibilityFilter(const TMeasurementFilters &filters);
// The elastic-modulus filter is applied row by row: a value passes when it is below the
// filter's value (or when the filter is off).
bool PassesElasticModulusFilter(const TMeasurementFilters &filters, double value);

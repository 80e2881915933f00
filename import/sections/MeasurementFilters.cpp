/*
 * Turns the filter page's settings into conditions that are appended to the WHERE part of a query,
 * or, for the elastic modulus, into a test on a value already read. An inactive filter gives an
 * empty string or lets the value pass.
 */
#include "import/sections/MeasurementFilters.h"

#include "import/engine/ImportOptions.h"
#include "import/engine/SourceNumbers.h"

namespace {

// Check boxes and value edits of the filter page, by their index on the page.
enum FilterBox { slopeBox = 0, modulusBox = 1, evennessBox = 2, frictionBox = 3, planBox = 6, profileBox = 7 };
// The indices differ from those of the boxes: box 6 goes with value 7, and box 7 with value 8.
enum FilterValue { slopeValue = 0, modulusValue = 1, evennessValue = 2, frictionValue = 3, planValue = 7,
                   profileValue = 8 };

// The panel's own check box overrides the single boxes.
bool Active(const TMeasurementFilters &filters, FilterBox box)
{
    return filters.PanelChecked && filters.Checked[box];
}

// The head must open one parenthesis, which is closed here.
QString Condition(const TMeasurementFilters &filters, FilterBox box, const QString &head, FilterValue value)
{
    if (!Active(filters, box))
        return QString();
    return head + FloatToSqlText(filters.Values[value]) + QLatin1Char(')');
}

} // namespace

QString LongitudinalSlopeFilter(const TMeasurementFilters &filters)
{
    return Condition(filters, slopeBox, QStringLiteral("and (ABS(UKLON) > "), slopeValue);
}

QString EvennessFilter(const TMeasurementFilters &filters)
{
    return Condition(filters, evennessBox, QStringLiteral("and (ZNACH > "), evennessValue);
}

QString FrictionFilter(const TMeasurementFilters &filters)
{
    return Condition(filters, frictionBox, QStringLiteral("and (ZNACH < "), frictionValue);
}

QString VisibilityFilter(const TMeasurementFilters &filters)
{
    // Needs both boxes; one alone filters nothing.
    if (!Active(filters, planBox) || !Active(filters, profileBox))
        return QString();
    return QStringLiteral("and ((T1.KOD_SPR64 = 1 AND T1.VIDIMOST IS NOT NULL and T1.VIDIMOST < ") +
           FloatToSqlText(filters.Values[planValue]) +
           QStringLiteral(") or (T1.KOD_SPR64 = 2 AND T1.VIDIMOST IS NOT NULL and T1.VIDIMOST < ") +
           FloatToSqlText(filters.Values[profileValue]) + QStringLiteral("))");
}

// Keeps values strictly below the limit: with 200, 180 passes and 200 does not.
bool PassesElasticModulusFilter(const TMeasurementFilters &filters, double value)
{
    return !Active(filters, modulusBox) || filters.Values[modulusValue] > value;
}

/*
 * Turns a source service kind into its realty subtype and detail columns by searching a fixed
 * table from the top.
 */
#include "import/sections/ServiceKinds.h"

namespace {

struct TServiceKindRow
{
    int SourceKind;
    TServiceKind Kind;
};

// Kinds may share a subtype yet read different columns: 34 and 109 both give 7, each with its own
// ELEM_ columns. Keep each source kind to one row, since the search stops at the first match.
const TServiceKindRow serviceKinds[] = {
    {32, {8, nullptr, nullptr}},
    {33, {3, nullptr, "ELEM_33_P_TOILET"}},
    {34, {7, "ELEM_34_KOL_MEST", "ELEM_34_P_TOILET"}},
    {109, {7, "ELEM_109_KOL_MEST", "ELEM_109_P_TOILET"}},
    {35, {10, "ELEM_35_KOL_MEST", "ELEM_35_P_TOILET"}},
    {134, {10, nullptr, nullptr}},
    {36, {fuelStationSubtype, "ELEM_36_KOL_ZAP", "ELEM_36_P_TOILET"}},
    {37, {9, nullptr, nullptr}},
    {38, {14, "ELEM_38_KOL_MEST", nullptr}},
    {39, {11, "ELEM_39_KOL_MEST", "ELEM_39_P_TOILET"}},
    {40, {13, nullptr, nullptr}},
    {108, {13, nullptr, nullptr}},
    {118, {6, nullptr, nullptr}},
    {133, {4, nullptr, nullptr}},
};

} // namespace

std::optional<TServiceKind> ServiceKindOf(int sourceKind)
{
    for (const TServiceKindRow &row : serviceKinds) {
        if (row.SourceKind == sourceKind)
            return row.Kind;
    }
    return std::nullopt;
}

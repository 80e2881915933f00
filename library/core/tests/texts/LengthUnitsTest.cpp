/*
 * Checks the conversion factors between length units, the refusal of unknown units, and the
 * Russian unit names that change with the count.
 */
#include "library/core/texts/LengthUnits.h"

#include "platform/base/Exception.h"
#include "platform/testing/QtPrinters.h"

#include <gtest/gtest.h>

TEST(LengthUnits, FactorsComeFromBothTables)
{
    EXPECT_EQ(LengthUnitFactor(luMile, luMetre), 1609);
    EXPECT_EQ(LengthUnitFactor(luNauticalMile, luMetre), 1853);
    // The reciprocal table is rounded, so a unit to itself is not exactly 1.
    EXPECT_EQ(LengthUnitFactor(luMile, luMile), 0.9999999999999999);
    EXPECT_DOUBLE_EQ(ConvertLength(luKilometre, luMillimetre, 1.5), 1.5e6);
    EXPECT_DOUBLE_EQ(ConvertLength(luFoot, luInch, 1), 12);
    // The two tables must stay reciprocal, so a unit changed in one has to be changed in the
    // other.
    for (int unit = 0; unit < LengthUnitCount; ++unit)
        EXPECT_NEAR(MetresPerUnit[unit] * UnitsPerMetre[unit], 1, 1e-15) << unit;
}

TEST(LengthUnits, RejectsAnUnknownUnit)
{
    EXPECT_THROW(LengthUnitFactor(11, luMetre), Exception);
    EXPECT_THROW(LengthUnitName(255, 1), Exception);
}

TEST(LengthUnits, NamesFollowTheRussianPluralRule)
{
    struct Case { TLengthUnit unit; long long count; const char *name; };
    // The last two digits decide: 111 ends in 11 and takes the many form, while 1001 ends in 01
    // and takes the singular. Negative counts go by their magnitude, and in names of several words
    // the adjective changes too.
    const Case cases[] = {
        {luMetre, 1, "метр"},
        {luMetre, 2, "метра"},
        {luMetre, 4, "метра"},
        {luMetre, 5, "метров"},
        {luMetre, 0, "метров"},
        {luMetre, 11, "метров"},
        {luMetre, 12, "метров"},
        {luMetre, 21, "метр"},
        {luMetre, 22, "метра"},
        {luMetre, 111, "метров"},
        {luMetre, 1001, "метр"},
        {luMetre, -3, "метра"},
        {luUnit, 1, "единица"},
        {luMile, 3, "английские мили"},
        {luNauticalMile, 25, "морских миль"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(LengthUnitName(c.unit, c.count), QString::fromUtf8(c.name)) << c.count;
    EXPECT_EQ(MetreAbbreviation, QStringLiteral("м"));
}

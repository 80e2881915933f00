/*
 * Converts lengths by going through metres and picks Russian unit names, with three tables indexed
 * by the stored unit byte. Each lookup passes through CheckedUnit, so a bad byte raises Exception
 * instead of reading past a table.
 */
#include "library/core/texts/LengthUnits.h"

#include "library/core/texts/RussianPlural.h"
#include "platform/base/Exception.h"

#include <array>

// The rows of this table, UnitsPerMetre and Names must stay in TLengthUnit order, since only the
// position ties them together.
const double MetresPerUnit[LengthUnitCount] = {
    1.0, 111111.11111111111, 0.001, 0.01, 1.0, 1000.0, 0.0254, 0.3048, 0.9144, 1609.0, 1853.0,
};

const double UnitsPerMetre[LengthUnitCount] = {
    1.0, 9e-6, 1000.0, 100.0, 1.0, 0.001,
    39.37007874015748, 3.2808398950131235, 1.0936132983377078,
    0.0006215040397762585, 0.0005396654074473826,
};

namespace {

// The name with 1, with 2 to 4, and with 5 or more.
using NameForms = std::array<const char16_t *, 3>;

const NameForms Names[LengthUnitCount] = {
    {u"единица", u"единицы", u"единиц"},
    {u"градус", u"градуса", u"градусов"},
    {u"миллиметр", u"миллиметра", u"миллиметров"},
    {u"сантиметр", u"сантиметра", u"сантиметров"},
    {u"метр", u"метра", u"метров"},
    {u"километр", u"километра", u"километров"},
    {u"дюйм", u"дюйма", u"дюймов"},
    {u"фут", u"фута", u"футов"},
    {u"ярд", u"ярда", u"ярдов"},
    {u"английская миля", u"английские мили", u"английских миль"},
    {u"морская миля", u"морские мили", u"морских миль"},
};

std::uint8_t CheckedUnit(std::uint8_t unit)
{
    if (unit >= LengthUnitCount)
        throw Exception(QStringLiteral("Неизвестная единица длины (%1)").arg(unit));
    return unit;
}

} // namespace

double LengthUnitFactor(std::uint8_t fromUnit, std::uint8_t toUnit)
{
    // Inches to centimetres: 0.0254 × 100 = 2.54.
    return MetresPerUnit[CheckedUnit(fromUnit)] * UnitsPerMetre[CheckedUnit(toUnit)];
}

double ConvertLength(std::uint8_t fromUnit, std::uint8_t toUnit, double value)
{
    return value * LengthUnitFactor(fromUnit, toUnit);
}

QString LengthUnitName(std::uint8_t unit, std::int64_t count)
{
    // The plural form, 0 to 2, is the column: 21 metres takes column 0, 22 column 1 and 25 column
    // 2.
    return QString::fromUtf16(Names[CheckedUnit(unit)][RussianPluralForm(count)]);
}

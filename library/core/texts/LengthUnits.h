#pragma once

#include <QString>
#include <cstdint>

// The library's length units, by their stored byte index.
enum TLengthUnit : std::uint8_t {
    luUnit,         // a plain unit
    luDegree,       // taken as 111111.111 m
    luMillimetre,
    luCentimetre,
    luMetre,
    luKilometre,
    luInch,
    luFoot,
    luYard,
    luMile,         // 1609 m
    luNauticalMile, // 1853 m
};
constexpr int LengthUnitCount = 11;

// Metres per unit and units per metre; the second table holds the reciprocals of the first.
extern const double MetresPerUnit[LengthUnitCount];
extern const double UnitsPerMetre[LengthUnitCount];

inline const QString MetreAbbreviation = QStringLiteral("м");

// MetresPerUnit[from] × UnitsPerMetre[to]. An index beyond the table raises Exception.
double LengthUnitFactor(std::uint8_t fromUnit, std::uint8_t toUnit);
double ConvertLength(std::uint8_t fromUnit, std::uint8_t toUnit, double value);

// The unit's name in the form that goes with Count by the Russian rule: "1 метр", "2 метра",
// "5 метров", "11 метров", "21 метр", "22 метра".
QString LengthUnitName(std::uint8_t unit, std::int64_t count);

/*
 * Derives the base kind, the presence of measures and heights, and the display name from a type
 * code by fixed lists of cases. No state is kept and no code is refused: the first three functions
 * treat an unlisted code as a plain point.
 */
#include "library/geometry/figures/shapes/ShapeTypes.h"

std::uint8_t BaseShapeType(std::uint8_t Code)
{
    switch (Code) {
    case 3: case 13: case 23:
        return ShapeTypes::Polyline;
    case 5: case 15: case 25:
        return ShapeTypes::Polygon;
    case 8: case 18: case 28:
        return ShapeTypes::Multipoint;
    default:
        return ShapeTypes::Point;
    }
}

bool ShapeTypeHasM(std::uint8_t Code)
{
    switch (Code) {
    case 11: case 13: case 15: case 18: case 21: case 23: case 25: case 28:
        return true;
    default:
        return false;
    }
}

bool ShapeTypeHasZ(std::uint8_t Code)
{
    return Code == 11 || Code == 13 || Code == 15 || Code == 18;
}

QString ShapeTypeName(std::uint8_t Code)
{
    // The top bit is masked off here alone: 131 (128 + 3) is named as a polyline, while
    // BaseShapeType(131) gives Point. Code 18 has no case of its own and takes the default.
    switch (Code & 0x7F) {
    case 1: return QStringLiteral("Точка");
    case 3: return QStringLiteral("Полилиния");
    case 5: return QStringLiteral("Полигон");
    case 8: return QStringLiteral("Мультиточка");
    case 11: return QStringLiteral("Точка трёхмерная");
    case 13: return QStringLiteral("Полилиния трёхмерная");
    case 15: return QStringLiteral("Полигон трёхмерный");
    case 21: return QStringLiteral("Точка с мерой");
    case 23: return QStringLiteral("Полилиния с мерой");
    case 25: return QStringLiteral("Полигон с мерой");
    case 28: return QStringLiteral("Мультиточка с мерой");
    default: return QStringLiteral("Мультиточка трёхмерная");
    }
}

#pragma once

#include <QString>

#include <cstdint>

// The shapefile shape type codes and the rules derived from them: 1, 3, 5, 8 (point,
// polyline, polygon, multipoint), 11, 13, 15, 18 with heights (and measures) and 21, 23, 25, 28
// with measures.
namespace ShapeTypes {
constexpr std::uint8_t Point = 1;
constexpr std::uint8_t Polyline = 3;
constexpr std::uint8_t Polygon = 5;
constexpr std::uint8_t Multipoint = 8;
constexpr std::uint8_t PointZ = 11;
constexpr std::uint8_t PolylineZ = 13;
constexpr std::uint8_t PolygonZ = 15;
constexpr std::uint8_t MultipointZ = 18;
constexpr std::uint8_t PointM = 21;
constexpr std::uint8_t PolylineM = 23;
constexpr std::uint8_t PolygonM = 25;
constexpr std::uint8_t MultipointM = 28;
} // namespace ShapeTypes

// 3, 13, 23 give 3; 5, 15, 25 give 5; 8, 18, 28 give 8; every other code gives 1.
std::uint8_t BaseShapeType(std::uint8_t Code);
// The Z kinds carry measures too.
bool ShapeTypeHasM(std::uint8_t Code);
bool ShapeTypeHasZ(std::uint8_t Code);
// The kind's name by the code's low seven bits; unknown codes name the 3-D multipoint.
QString ShapeTypeName(std::uint8_t Code);

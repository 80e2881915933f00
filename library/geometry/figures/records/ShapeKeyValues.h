#pragma once

class TPropertyStream;
class TShapeFigure;

// A shape as named values of a property stream, inside a section that the caller opened.
// Points are values named by the kind ("Point", "PointM", "PointZ"); multiparts write
// "PartNumber" and per part a section "Part_<i>" with "PointNumber" and "Points_<j>";
// multipoints "PointNumber" and "Points_<i>". XY elements for the plain kinds, XYZM elements
// (Z = 0 without heights) for the others. With InOwnSection the values of a multipart or
// multipoint sit in a section named by the kind. Every point value is written; a form may
// still leave out one at (0, 0) with values 0.
void SaveShapeToPropertyStream(TPropertyStream &Stream, TShapeFigure &Shape,
                               bool WriteShapeType, bool InOwnSection);
// A point the stream does not hold is (0, 0) with values 0, whatever the shape held; a missing
// kind section empties a multipart or multipoint and a missing part section empties its part.
// Counts that leave more than a million parts and points of the shape without stored elements
// raise EPropertyStream "Неизвестный формат данных в потоке".
void LoadShapeFromPropertyStream(TPropertyStream &Stream, TShapeFigure &Shape,
                                 bool InOwnSection);
// With CheckType, first compares the stored "ShapeType" with Shape's type and raises
// "Несовместимые типы шейп-фигур" without reading anything else when they differ.
void LoadShapeFromPropertyStreamChecked(TPropertyStream &Stream, TShapeFigure &Shape,
                                        bool CheckType, bool InOwnSection);

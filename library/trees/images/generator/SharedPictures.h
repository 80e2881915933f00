#pragma once

class QPainter;

// Draws the 16 x 16 picture of a shared index on a transparent ground: the commands, modes,
// data kinds, field views, map projections and geometry rows that the library's trees,
// menus and toolbars show. False when the index has no drawing here.
bool DrawSharedPicture(QPainter &painter, int index);

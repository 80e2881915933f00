#pragma once

#include <QString>

class TAnamorphousProjection;

// Writes the grid's shift field as an NTv2 file (.gsb) of one subgrid, the format PROJ's
// horizontal grid shift reads: the same nodes over the same area, each node's vector in
// arc-seconds with longitudes positive west. The grid's source coordinates are taken as
// degrees of longitude (X) and latitude (Y). False when the file cannot be written.
bool WriteNtv2Grid(const TAnamorphousProjection &grid, const QString &path);

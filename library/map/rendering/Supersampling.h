#pragma once

#include <QImage>

// The tiles of supersampled drawing: Size pixels square, Cols x Rows of them over the device
// area. Size is 256 for factors 2 and 4, 128 for 8 and 64 for 16; 0 for any other factor.
struct TSupersampleTiles
{
    int Size = 0;
    int Cols = 0;
    int Rows = 0;
    int Count() const { return Cols * Rows; }
};
TSupersampleTiles SupersampleTiles(int factor, int width, int height);

// Each pixel of the result is, per colour channel, the integer mean of the factor x factor
// block of work whose top-left pixel is factor times its own position.
QImage AverageBlocks(const QImage &work, int factor);

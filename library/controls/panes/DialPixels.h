#pragma once

#include "platform/base/Color.h"

#include <QImage>

// The anti-aliased drawing of the dials: coverages mixed into single pixels.

// The coverage of a pixel at distance Distance from a shape of half-width Radius: 1 well
// inside, Radius - Distance across the last pixel, 0 outside.
double EdgeCoverage(double distance, double radius);

// Mixes Color into the pixel by the colour utilities' weighted mean, with weights of 1000
// times the coverage and of the rest (rounded). Pixels outside the image are left alone.
void BlendPixel(QImage &image, int x, int y, TColor color, double coverage);

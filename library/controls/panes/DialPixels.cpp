/*
 * Gives shapes on the dials soft edges by turning a distance into a coverage and mixing colours by
 * it.
 */
#include "library/controls/panes/DialPixels.h"

#include "library/controls/drawing/ColorBlending.h"

#include <cmath>

double EdgeCoverage(double distance, double radius)
{
    if (distance >= radius)
        return 0;
    return distance > radius - 1 ? radius - distance : 1;
}

void BlendPixel(QImage &image, int x, int y, TColor color, double coverage)
{
    if (coverage <= 0 || !image.valid(x, y))
        return;
    const TColor pixel = QColorToColor(image.pixelColor(x, y));
    // A coverage of 0.25 gives weights of 250 and 750.
    const int weight = int(std::nearbyint(1000 * coverage));
    const int rest = int(std::nearbyint(1000 * (1 - coverage)));
    image.setPixelColor(x, y, ColorToQColor(BlendColors(color, pixel, weight, rest)));
}

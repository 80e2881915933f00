/*
 * Places poles at equal steps with one on each end: 5 poles from 0 to 1 stand 0.25 apart.
 */
#include "import/sections/LightingPoles.h"

#include "import/engine/RoadObjectPlacement.h"

QVector<double> LightingPoleKms(double startKm, double endKm, int count)
{
    QVector<double> kms;
    // A single pole has no interval, and count - 1 would be a zero divisor.
    const double step = count < 2 ? 0.0 : (endKm - startKm) / (count - 1);
    for (int i = 0; i < count; ++i)
        kms << RoundKm(startKm + i * step);
    return kms;
}

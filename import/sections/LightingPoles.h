#pragma once

#include <QVector>

// The positions of the poles of a lighting stretch, spread evenly from its start to its end
// and rounded to 0.001 km: a single pole stands at the start, and no count gives no pole.
QVector<double> LightingPoleKms(double startKm, double endKm, int count);

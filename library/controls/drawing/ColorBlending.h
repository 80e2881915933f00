#pragma once

#include "platform/base/Color.h"

// Weighted mixes of two colours, channel by channel on their RGB values (system colours
// resolved). When the weights add up to 0 the result is Color1's RGB value.
// The integer mix divides with truncation; the real one truncates the quotient.
TColor BlendColors(TColor Color1, TColor Color2, int Weight1, int Weight2);
TColor BlendColorsF(TColor Color1, TColor Color2, double Weight1, double Weight2);

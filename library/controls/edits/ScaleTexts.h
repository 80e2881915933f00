#pragma once

#include <QString>

// A map scale as text: "2.5:1" for a value of at least 1, "1:2000" for 0.0005; the empty text
// for a value that is not positive. Numbers are written with Digits characters at most.
QString ScaleToTextEx(int digits, long double value);
// ScaleToTextEx with 6 digits: the names of the map display's standard scales.
QString ScaleToText(long double value);

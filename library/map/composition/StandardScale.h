#pragma once

#include "library/core/system/ShortCutKeys.h"
#include "library/map/composition/automation/TwinAnchor.h"

#include <QString>

// One of a composition's standard scales: a scale (pixels per flat unit) and the digit key
// that selects it with Ctrl (1 to 9 for Ctrl+1..Ctrl+9, 10 for Ctrl+0, 0 for none).
class TStandardScale
{
public:
    double Scale = 1.0;
    int KeyIndex = 0;
    // Whom the scale's automation twin follows.
    TTwinAnchor Anchor;

    // No shortcut for KeyIndex 0 and for indexes outside 1..10.
    TShortCut GetShortCut() const;
    // "1:2000 (Ctrl+3)": the scale text, then the shortcut in parentheses when there is one.
    QString GetText() const;
};

#pragma once

#include "library/core/system/ShortCutKeys.h"

#include <QString>

// The presentation of a map view mode: what toolbars, menus and automation show for it.
struct TModeInfo
{
    QString Caption;
    QString Hint;
    // Lines separated by CR LF; toolbars follow it with the shortcut.
    QString ButtonCaption;
    int ImageIndex = 361;
    bool Enabled = true;
    TShortCut ShortCut = 0;
    int Group = 255;
    int Order = 255;
};

// The published view's modes.
enum TContainerMode { cmNone, cmZoomIn, cmZoomOut, cmPan, cmMeasureDistance, cmMeasureSquare,
                      cmCustom };

// The presentation of one of the five standard modes (cmZoomIn..cmMeasureSquare); the
// navigation modes are enabled only over a full extent that is not empty.
TModeInfo StandardModeInfo(TContainerMode mode, bool fullExtentEmpty);

// A shortcut text such as "Alt+I" as a shortcut code; 0 when it names no single key.
TShortCut TextToShortCut(const QString &text);

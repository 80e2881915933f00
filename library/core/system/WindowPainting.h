#pragma once

#include "platform/base/Color.h"

class QPainter;
class QWidget;

// Fills the window's whole rectangle, placed at the origin, with the colour; clDefault means
// the window colour.
void FillWindowBackground(QWidget *window, QPainter &painter, TColor color);

struct TScrollBarsShown
{
    bool HasVert = false;
    bool HasHorz = false;
};

// Which of the window's scroll bars are visible. The themed painting of the bars applies only
// where visual themes are on; the platform draws classically, so nothing is painted.
TScrollBarsShown DrawWindowScrollBars(QWidget *window, QPainter &painter);

#pragma once

#include <QRect>

// The arithmetic of a complex edit's parts and text, apart from the widget.

struct ComplexEditParts
{
    bool arrowsShow = true;
    int arrowsWidth = 16;
    bool buttonShow = true;
    int buttonWidth = 16;
    int postfixWidth = 0;
    bool border = true;
};

// Width of the arrows and the button together.
int PartsWidth(const ComplexEditParts &parts);
// Text margins that keep the text clear of the parts.
int LeftTextMargin(const ComplexEditParts &parts);
int RightTextMargin(const ComplexEditParts &parts);

// Left edge of the value text that the edit paints while it has no focus, in client
// coordinates: 1 for left alignment, against the parts for right alignment, centred between
// the left edge and the parts otherwise; never left of 1.
int ValueTextLeft(Qt::Alignment alignment, int clientWidth, int rightMargin, int textWidth, bool border);

// Height of an edit that sizes itself to the font's usual line.
int AutoSizeHeight(int pixelsPerInch, bool border);

struct ComboListRows
{
    int rows = 0;
    bool scrollBar = false;
};

// How many rows the list of fixed items shows: up to dropDownCount (0 meaning 10) rows show
// them all; a longer list shows dropDownCount rows, or 8 when it is 0, with a scroll bar.
ComboListRows ComboRows(int itemCount, int dropDownCount);

/*
 * Works out a complex edit's margins, text position, automatic height and list rows from the
 * arguments alone, so nothing here reads or changes a widget. The right margin builds on the width
 * of the shown parts; the other results stand on their own.
 */
#include "library/controls/edits/ComplexEditLayout.h"

#include <algorithm>

int PartsWidth(const ComplexEditParts &parts)
{
    return (parts.arrowsShow ? parts.arrowsWidth : 0) + (parts.buttonShow ? parts.buttonWidth : 0);
}

int LeftTextMargin(const ComplexEditParts &parts)
{
    return parts.border ? 0 : 1;
}

int RightTextMargin(const ComplexEditParts &parts)
{
    const int buttonAlone = parts.buttonShow && !parts.arrowsShow ? 1 : 0;
    return PartsWidth(parts) + buttonAlone + parts.postfixWidth;
}

int ValueTextLeft(Qt::Alignment alignment, int clientWidth, int rightMargin, int textWidth, bool border)
{
    int left = 1;
    if (alignment & Qt::AlignRight)
        left = clientWidth - rightMargin - textWidth - 1 - (border ? 1 : 0);
    else if (alignment & Qt::AlignHCenter)
        left = (clientWidth - rightMargin - textWidth) / 2;
    // Text wider than the free room would start outside: client 100, right margin 32 and text 90
    // centre to -11, which becomes 1.
    return std::max(left, 1);
}

int AutoSizeHeight(int pixelsPerInch, bool border)
{
    return pixelsPerInch * 21 / 96 - (border ? 0 : 4);
}

ComboListRows ComboRows(int itemCount, int dropDownCount)
{
    const int visible = dropDownCount > 0 ? dropDownCount : 10;
    if (itemCount <= visible)
        return {itemCount, false};
    // With a count of 0, 10 items show whole, while 11 items give 8 rows and a scroll bar.
    return {dropDownCount > 0 ? dropDownCount : 8, true};
}

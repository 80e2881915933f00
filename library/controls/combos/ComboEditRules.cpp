/*
 * Computes the dropped width and hint text of a combo box purely from the values passed in,
 * without touching a widget.
 */
#include "library/controls/combos/ComboEditRules.h"

int ComboDroppedWidth(const DroppedWidthInput &input)
{
    int width = input.droppedWidth;
    if (input.autoDroppedWidth && input.editOrListStyle) {
        // A widest item of 100 with 20 items, 8 visible rows and a scroll bar of 17 gives 100 + 7
        // + 17 = 124.
        width = input.widestItem + 7;
        if (input.itemCount > input.dropDownCount)
            width += input.scrollBarWidth;
    }
    // Widths below 5, including an unset 0, fall back to the control's own width.
    return width < 5 ? input.controlWidth : width;
}

QString ComboAutoHint(const AutoHintInput &input)
{
    if (!input.enabled || !input.editOrListStyle || input.text.isEmpty())
        return input.simple;
    // For the editable style, a client width of 150 and a scroll bar of 17 leave 150 + 1 - 17 - 7
    // = 127: a text 127 wide still fits, one of 128 gets the hint.
    const int room = input.clientWidth + (input.editStyle ? 1 : 0) - input.scrollBarWidth - 7;
    if (room >= input.textWidth)
        return input.simple;
    if (!input.format.isEmpty()) {
        QString hint = input.format;
        return hint.replace(QStringLiteral("%s"), input.text);
    }
    if (!input.simple.isEmpty())
        return input.simple + QLatin1Char('\n') + QLatin1Char('(') + input.text + QLatin1Char(')');
    return input.text;
}

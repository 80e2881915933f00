#pragma once

#include <QString>

// The measures and texts of the combo edits, apart from the widget.

// What the drop-down width is computed from.
struct DroppedWidthInput
{
    bool autoDroppedWidth = false;
    bool editOrListStyle = true; // the drop-down or drop-down-list style
    int widestItem = 0;          // the widest item text in the control's font
    int itemCount = 0;
    int dropDownCount = 8;
    int scrollBarWidth = 0;
    int droppedWidth = 0;
    int controlWidth = 0;
};

// The width of the dropped list: the widest item + 7 (and the scroll bar when the list has
// more items than it shows) when automatic, else DroppedWidth; below 5 the control's width.
int ComboDroppedWidth(const DroppedWidthInput &input);

// What the automatic hint is computed from.
struct AutoHintInput
{
    bool enabled = true;
    bool editOrListStyle = true;
    bool editStyle = true; // the drop-down style, whose edit part is a pixel wider
    QString text;          // the text, or the selected item's when the text is empty
    int textWidth = 0;
    int clientWidth = 0;
    int scrollBarWidth = 0;
    QString format;        // only "%s" in it is replaced, by the text
    QString simple;
};

// The hint: Simple while the text fits (or there is none, or the box is disabled); for a
// clipped text Format with the text, else Simple, a line break and the text in brackets, else
// the text.
QString ComboAutoHint(const AutoHintInput &input);

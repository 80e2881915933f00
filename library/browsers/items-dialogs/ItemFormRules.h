#pragma once

#include "library/browsers/items/BrowserFieldView.h"

#include <QString>
#include <QStringList>
#include <cstdint>

// The tab sheets of the item properties dialog that depend on the input method.
enum TItemSheet {
    isText, isInteger, isFloat, isDateTime, isDropDown, isCheck, isLookup, isMemo, isRichText,
    isImage, isBinary, isLink, ItemSheetCount
};

// The view kind an item is handled as when the dialog opens: a pick list is edited as a string
// item and a lookup list as a lookup.
TBrowserFieldView OpeningFieldView(TBrowserFieldView view);
// Whether the sheet is shown for the view kind; a kind without an input method of its own
// (a radio list) shows every sheet.
bool SheetShownFor(TItemSheet sheet, TBrowserFieldView view);

// The ";"-separated lists edited one value per line; both directions drop empty parts.
QStringList SplitSemicolonList(const QString &text);
QString JoinSemicolonList(const QStringList &lines);

// MemoScrollBars from its two boxes, and back.
std::uint8_t ScrollBarsOf(bool horizontal, bool vertical);
bool HasHorizontalBar(std::uint8_t scrollBars);
bool HasVerticalBar(std::uint8_t scrollBars);

/*
 * Holds the item dialog's decisions as plain functions without any widgets: which sheets a view
 * kind shows, and how lists and scroll bar flags are converted for editing.
 */
#include "library/browsers/items-dialogs/ItemFormRules.h"

TBrowserFieldView OpeningFieldView(TBrowserFieldView view)
{
    if (view == fvComboList)
        return fvString;
    if (view == fvLookupList)
        return fvLookup;
    return view;
}

// Expects a view that went through OpeningFieldView. A raw fvComboList would land in the default
// branch and show no sheet, whereas its opening view fvString shows isText.
bool SheetShownFor(TItemSheet sheet, TBrowserFieldView view)
{
    switch (view) {
    case fvRadioList:
        return true;
    case fvString:
        return sheet == isText;
    case fvInteger:
        return sheet == isInteger;
    case fvFloat:
        return sheet == isFloat;
    case fvDateTime:
        return sheet == isDateTime;
    case fvDropDownList:
        return sheet == isDropDown;
    case fvCheck:
        return sheet == isCheck;
    case fvLookup:
        // A lookup is the one kind with two sheets, its own and the text sheet.
        return sheet == isLookup || sheet == isText;
    case fvMemo:
        return sheet == isMemo;
    case fvRichText:
        return sheet == isRichText;
    case fvImage:
        return sheet == isImage;
    case fvBinary:
        return sheet == isBinary;
    case fvLink:
        return sheet == isLink;
    default:
        return false;
    }
}

QStringList SplitSemicolonList(const QString &text)
{
    return text.split(QLatin1Char(';'), Qt::SkipEmptyParts);
}

QString JoinSemicolonList(const QStringList &lines)
{
    // Empty lines are filtered before joining, so "a", "" and "b" give "a;b" and not "a;;b".
    QStringList parts;
    for (const QString &line : lines)
        if (!line.isEmpty())
            parts.append(line);
    return parts.join(QLatin1Char(';'));
}

std::uint8_t ScrollBarsOf(bool horizontal, bool vertical)
{
    // Horizontal counts 1 and vertical 2, so both together give 3.
    return std::uint8_t((horizontal ? 1 : 0) | (vertical ? 2 : 0));
}

bool HasHorizontalBar(std::uint8_t scrollBars)
{
    // Whole values are compared, not bits: a value above 3 counts as having neither bar.
    return scrollBars == 1 || scrollBars == 3;
}

bool HasVerticalBar(std::uint8_t scrollBars)
{
    return scrollBars == 2 || scrollBars == 3;
}

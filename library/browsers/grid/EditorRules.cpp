/*
 * Decision rules for the grid's editor: which style a cell gets, how tall its pick list is, where
 * a list opens, and how typed characters build a search text. Type keeps the text and time between
 * keys; FindIn only reads the text.
 */
#include "library/browsers/grid/EditorRules.h"

#include <QPoint>
#include <QRect>

TEditStyle ChooseEditStyle(const TEditStyleInputs &in)
{
    // The order decides: an explicit button style beats everything, and a lookup field without a
    // writable key never falls through to a pick list.
    if (in.ButtonStyle != cbsAuto || !in.HasField)
        return in.ButtonStyle == cbsEllipsis ? esEllipsis : esSimple;
    if (in.IsLookupField)
        return in.LookupKeyWritable ? esDataList : esSimple;
    if (in.LookupSourceActive)
        return esDataList;
    if (in.HasPickList && !in.ColumnReadOnly)
        return esPickList;
    if (in.FieldType == ftReference || in.FieldType == ftDataSet)
        return esEllipsis;
    return esSimple;
}

int PickListHeight(int itemCount, int dropDownRows, int itemHeight)
{
    return std::min(itemCount, dropDownRows) * itemHeight + 4;
}

QPoint DropDownPosition(const QRect &editor, const QSize &list, int screenBottom, bool columnLookup, TDropDownAlign align)
{
    int y = editor.top() + editor.height();
    // Editor top 700, height 20, list height 100, screen bottom 800: 820 is too low, so the list
    // opens above at 600.
    if (y + list.height() > screenBottom)
        y = editor.top() - list.height();
    int x = editor.left();
    if (columnLookup && align == daRight)
        x = editor.left() + editor.width() - list.width();
    else if (columnLookup && align == daCenter)
        x = editor.left() + editor.width() / 2 - list.width() / 2;
    return QPoint(x, y);
}

bool TIncrementalSearch::Type(QChar character, qint64 nowMs)
{
    // Printable characters up to я, and ё just past it.
    const char16_t code = character.unicode();
    const bool taken = (code >= 0x20 && code <= 0x44F) || code == 0x401 || code == 0x451;
    if (!taken)
        return false;
    if (nowMs - lastKeyMs > restartMs)
        text.clear();
    lastKeyMs = nowMs;
    // At full length further characters are dropped but still count as typed.
    if (text.size() < maxLength)
        text += character;
    return true;
}

int TIncrementalSearch::FindIn(const QStringList &items) const
{
    for (int i = 0; i < items.size(); ++i)
        if (items[i].startsWith(text, Qt::CaseInsensitive))
            return i;
    return -1;
}

/*
 * Decides how a grid cell is drawn and what its texts mean: a field type gives a cell kind, a
 * value or its text gives a check state, and parallel lists translate between stored values and
 * pick-list captions. The functions keep no state. Cell kinds and check states go through the
 * glyph-index functions to become positions in the glyph list.
 */
#include "library/browsers/grid/GridCellRules.h"

TGridCellKind GetFieldCellKind(TFieldType type)
{
    switch (type) {
    case ftBytes: case ftVarBytes: case ftBlob: case ftTypedBinary: case ftADT: case ftArray:
    case ftReference: case ftDataSet: case ftOraBlob: case ftOraClob:
        return gckBlob;
    case ftMemo: case ftFmtMemo: case ftWideMemo:
        return gckMemo;
    case ftGraphic:
        return gckPicture;
    case ftParadoxOle: case ftDBaseOle: case ftInterface: case ftIDispatch:
        return gckOle;
    default:
        return gckText;
    }
}

int GlyphIndexOfKind(TGridCellKind kind, bool isNull)
{
    // A NULL memo gives 1 + 4 = 5. gckText (-1) would give 3 when NULL, the index of another kind,
    // so it must not be passed here.
    return int(kind) + (isNull ? 4 : 0);
}

int GlyphIndexOfCheckState(TGridCheckState state)
{
    switch (state) {
    case gcsUnchecked:
        return ggUnchecked;
    case gcsChecked:
        return ggChecked;
    default:
        return ggGrayed;
    }
}

QStringList SplitCheckTexts(const QString &texts)
{
    return texts.split(QLatin1Char(';'));
}

namespace {

bool MatchesItem(const QString &upperText, const QString &texts)
{
    // An empty cell text matches nothing, even when the list holds an empty item, as "Y;;N" does.
    if (upperText.isEmpty() || texts.isEmpty())
        return false;
    for (const QString &item : SplitCheckTexts(texts))
        if (item.toUpper() == upperText)
            return true;
    return false;
}

}

TGridCheckState GetCheckState(const QVariant &value, TFieldType type, const QString &text,
                              const QString &valueChecked, const QString &valueUnchecked)
{
    if (value.isNull())
        return gcsGrayed;
    if (type == ftBoolean)
        return value.toBool() ? gcsChecked : gcsUnchecked;
    const QString upper = text.toUpper();
    // The checked list is searched first, so a text found in both lists counts as checked.
    if (MatchesItem(upper, valueChecked))
        return gcsChecked;
    if (MatchesItem(upper, valueUnchecked))
        return gcsUnchecked;
    return gcsGrayed;
}

int IndexOfText(const QStringList &list, const QString &text)
{
    for (int i = 0; i < list.size(); ++i)
        if (list[i].compare(text, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QString PickCaption(const QString &stored, const QStringList &pickList, const QStringList &pickValues)
{
    if (pickList.isEmpty() || pickValues.size() != pickList.size())
        return stored;
    const int index = IndexOfText(pickValues, stored);
    return index >= 0 ? pickList[index] : QString();
}

QString PickValueOf(int index, const QStringList &pickList, const QStringList &pickValues)
{
    if (index < 0 || index >= pickList.size())
        return QString();
    // With a shorter value list, the captions past its end stand for themselves.
    return index < pickValues.size() ? pickValues[index] : pickList[index];
}

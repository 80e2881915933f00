#pragma once

#include "library/browsers/grid/DBXColumn.h"

#include <QString>

// How the in-place editor edits a cell.
enum TEditStyle { esSimple, esEllipsis, esPickList, esDataList };

// What decides the editor's style for a cell.
struct TEditStyleInputs
{
    TColumnButtonStyle ButtonStyle = cbsAuto;
    bool HasField = true;
    TFieldType FieldType = ftString;
    // A lookup field: whether its key field can be modified, and the column, grid and data
    // link let it be written.
    bool IsLookupField = false;
    bool LookupKeyWritable = false;
    // A column with a lookup data source whose dataset is active.
    bool LookupSourceActive = false;
    bool HasPickList = false;
    bool ColumnReadOnly = false;
};

TEditStyle ChooseEditStyle(const TEditStyleInputs &inputs);

// The height of a pick list: as many items as it has, at most DropDownRows, plus 4.
int PickListHeight(int itemCount, int dropDownRows, int itemHeight);

// Where a list drops down below (or above) an editor, in screen coordinates.
QPoint DropDownPosition(const QRect &editorOnScreen, const QSize &listSize, int screenBottom,
                        bool columnLookup, TDropDownAlign align);

// The pick list's typed search: keys within 2000 ms of each other make one search text of at
// most 32 characters; a longer pause starts a new one.
class TIncrementalSearch
{
public:
    static constexpr qint64 restartMs = 2000;
    static constexpr int maxLength = 32;

    void Clear() { text.clear(); }
    // Adds a typed character at the given time; false for a character it does not take.
    bool Type(QChar character, qint64 nowMs);
    const QString &Text() const { return text; }
    // The first item that begins with the search text, case-insensitive; -1 when none.
    int FindIn(const QStringList &items) const;

private:
    QString text;
    qint64 lastKeyMs = 0;
};

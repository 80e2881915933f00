/*
 * Shared helpers of the property rows for placing an in-place edit, connecting it and passing it
 * the first key, and for comparing, merging and rounding their numbers. A row detaches its edit,
 * fills it and attaches it again, so that only the user's changes reach the commit callback.
 */
#include "library/trees/kinds/EditorSupport.h"

#include "library/core/geometry/GeometryTypes.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>
#include <cmath>
#include <limits>

int EditorWidthIn(int Limit, int CellWidth)
{
    // A limit of 0 or less means the whole cell: in a cell 100 wide, limits 60, 0 and 150 give 60,
    // 100 and 100.
    return Limit > 0 && Limit < CellWidth ? Limit : CellWidth;
}

void PlaceEditor(QWidget *Editor, QWidget *Parent, const QRect &Cell, int Width)
{
    // Qt hides a widget when its parent is set, so this is skipped for an unchanged parent, and
    // show() has to follow.
    if (Editor->parentWidget() != Parent)
        Editor->setParent(Parent);
    Editor->setGeometry(Cell.left(), Cell.top(), Width, Cell.height());
    Editor->show();
    Editor->repaint();
}

void PrepareComplexEditor(TCustomComplexEdit *Edit, bool ModifyByUpDown)
{
    Edit->SetAutoSize(false);
    Edit->SetModifyByReturn(mbrEnableDialogEnter);
    if (ModifyByUpDown)
        Edit->SetModifyByUpDown(true);
}

void DetachEditor(TCustomComplexEdit *Edit)
{
    Edit->OnChange = nullptr;
    Edit->OnModify = nullptr;
}

void AttachEditor(TCustomComplexEdit *Edit, bool Interactive, const std::function<void()> &Commit)
{
    // Sets one callback and leaves the other as it was, so DetachEditor must run first if
    // Interactive may have changed.
    if (Interactive)
        Edit->OnChange = [Commit](QObject *) { Commit(); };
    else
        Edit->OnModify = [Commit](QObject *, TModifyReason) { Commit(); };
}

void ForwardKeyToEditor(QWidget *Editor, int &Key, const QString &Extra)
{
    if (!Editor || Editor->hasFocus())
        return;
    const bool digit = Key >= Qt::Key_0 && Key <= Qt::Key_9;
    if (!digit && !(Key > 0 && Key < 0x80 && Extra.contains(QChar(Key))))
        return;
    Editor->setFocus(Qt::OtherFocusReason);
    // Posted, not sent: the edit gets the key from the event loop, and Qt deletes the event.
    // Zeroing Key tells the caller that it is used up.
    QCoreApplication::postEvent(Editor, new QKeyEvent(QEvent::KeyPress, Key, Qt::NoModifier, QString(QChar(Key))));
    Key = 0;
}

int MergedLimit(int A, int B)
{
    if (A == B)
        return A;
    // Zero wins over a number, otherwise the larger limit: 0 and 50 give 0, 20 and 50 give 50.
    return A == 0 || B == 0 ? 0 : std::max(A, B);
}

bool SameReal(double A, double B)
{
    // Two NaNs count as the same here, though == denies it; otherwise storing NaN again would look
    // like a change each time.
    if (!std::isfinite(A) || !std::isfinite(B))
        return A == B || (std::isnan(A) && std::isnan(B));
    return SameDoubleValue(A, B);
}

int RoundToInt(double Value)
{
    if (std::isnan(Value))
        return 0;
    const double rounded = std::nearbyint(Value);
    // Converting a double outside the int range is undefined in C++, so such values, infinities
    // included, are clamped first.
    if (rounded >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (rounded <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return int(rounded);
}

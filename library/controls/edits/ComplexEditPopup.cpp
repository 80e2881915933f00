// The drop-down pane of a complex edit and its list of fixed items.
#include "library/controls/edits/ComboSpeedButton.h"
#include "library/controls/edits/ComplexEdit.h"
#include "library/controls/edits/ComplexEditLayout.h"
#include "library/controls/edits/PopupListBox.h"
#include "platform/ui/forms/Hints.h"
#include "platform/ui/controls/PopupPlacement.h"
#include "platform/ui/controls/PopupWindow.h"

#include <QApplication>
#include <QScreen>
#include <QStyle>

bool TCustomComplexEdit::IsDroppedDown() const
{
    // The window is kept between openings, so its visibility, not its existence, tells whether the
    // pane is open.
    return popupWindow && popupWindow->isVisible();
}

bool TCustomComplexEdit::IsComboListShown() const
{
    // The control's class is checked as well, because in combo mode the pane may still hold a
    // control that the program assigned.
    return IsDroppedDown() && comboMode && !comboItems.isEmpty() && ComboList();
}

TPopupListBox *TCustomComplexEdit::ComboList() const
{
    return qobject_cast<TPopupListBox *>(popupControl.data());
}

void TCustomComplexEdit::SetPopupControl(QWidget *control)
{
    if (control == popupControl)
        return;
    // An open pane must close while the old control and its ownership flag are still in place,
    // since CloseUp frees an owned control by them.
    CloseUp(false);
    popupControl = control;
    popupControlOwned = false;
}

QWidget *TCustomComplexEdit::CreatePopupControl()
{
    return nullptr;
}

// A pane is freed later, never from inside one of its own handlers.
void TCustomComplexEdit::FreePopupControl(QWidget *control)
{
    control->deleteLater();
}

void TCustomComplexEdit::PreparePopupControl(QWidget *)
{
}

void TCustomComplexEdit::DropDown()
{
    CancelHint();
    if (!popupControl) {
        // Fixed items take precedence over CreatePopupControl. A control made here is owned and
        // dropped when the pane closes, so the next opening builds a new one from the items of
        // that time. A null result leaves nothing to open.
        QWidget *made = comboMode && !comboItems.isEmpty() ? CreateComboList() : CreatePopupControl();
        popupControl = made;
        popupControlOwned = made != nullptr;
    }
    if (popupControl && ownEnabled && !ownReadOnly)
        OpenPopup();
    else
        CloseUp(false);
}

void TCustomComplexEdit::OpenPopup()
{
    if (!popupWindow) {
        popupWindow = new TPopupWindow(this);
        popupWindow->setObjectName(QStringLiteral("PopupWindow"));
        // Posting lets the window's own handler return before the pane is closed.
        popupWindow->OnCancelMode = [this] { PostMessage(this, WM_CLOSEUP_PANE); };
    } else if (popupWindow->isVisible()) {
        // A second call on an open pane closes it, without asking OnDropDown.
        CloseUp(false);
        return;
    }
    bool handled = false;
    if (OnDropDown)
        OnDropDown(this, handled);
    if (handled)
        return;
    // Saved only once the pane is sure to open, because CloseUp restores it only for a visible
    // pane. A cancelled drop-down therefore leaves the application's hints as they were.
    savedShowHint = ApplicationShowHint();
    SetApplicationShowHint(false);
    if (button)
        button->update();
    ShowPopupWindow();
}

// Under the edit, or above it when the screen has no room below; always on the edit's screen.
void TCustomComplexEdit::ShowPopupWindow()
{
    popupWindow->SetControl(popupControl);
    const QRect editRect(mapToGlobal(QPoint(0, 0)), size());
    const QRect screenRect = screen() ? screen()->geometry() : QRect(editRect.topLeft(), QSize(10000, 10000));
    // The placement uses the size the control has now, so a resize in PreparePopupControl comes
    // too late to affect it.
    const PopupPlacement placement = PlacePopup(editRect, popupControl->size(), screenRect);
    if (popupControlOwned)
        PreparePopupControl(popupControl);
    popupWindow->ShowAt(placement.topLeft);
}

void TCustomComplexEdit::CloseUp(bool valueSelected)
{
    CancelHint();
    if (!IsDroppedDown())
        return;
    if (!QCoreApplication::closingDown())
        SetApplicationShowHint(savedShowHint);
    // The control leaves the window before the window hides. OnCloseUp comes last, so its handler
    // meets a closed pane and reformatted text.
    ReleasePopupControl();
    popupWindow->hide();
    ReformatText();
    if (OnCloseUp)
        OnCloseUp(this, valueSelected);
}

void TCustomComplexEdit::ReleasePopupControl()
{
    // A control the program assigned is only taken out of the window; popupControl keeps pointing
    // to it for the next opening.
    QWidget *control = popupWindow->TakeControl();
    if (!control || !popupControlOwned)
        return;
    // Both fields are cleared before the control is freed, so the next DropDown makes a new one
    // and never reuses one awaiting deletion.
    popupControlOwned = false;
    popupControl = nullptr;
    // The fixed-item list skips FreePopupControl, so overrides of it deal only with other owned
    // panes.
    if (qobject_cast<TPopupListBox *>(control))
        control->deleteLater();
    else
        FreePopupControl(control);
}

// The pane stays open while the focus moves within the edit (or, for an edit inside another
// edit's pane, within that outer edit and its pane).
void TCustomComplexEdit::ClosePopupOnFocusLoss()
{
    if (!IsDroppedDown())
        return;
    const QWidget *keeper = this;
    for (const QWidget *widget = parentWidget(); widget; widget = widget->parentWidget())
        if (const auto *window = qobject_cast<const TPopupWindow *>(widget)) {
            if (const auto *outer = qobject_cast<const TCustomComplexEdit *>(window->Owner()))
                keeper = outer;
            // Only the nearest enclosing pane counts, even when panes are nested deeper.
            break;
        }
    // When no widget of the application has the focus, next is null and the pane closes.
    const QWidget *next = QApplication::focusWidget();
    if (next && IsWidgetWithin(next, keeper))
        return;
    CloseUp(false);
}

// --- The list of fixed items ---

std::optional<QString> TCustomComplexEdit::ConvertComboItem(const QString &item) const
{
    return item;
}

TPopupListBox *TCustomComplexEdit::CreateComboList()
{
    auto *list = new TPopupListBox(this);
    list->setObjectName(QStringLiteral("ComboList"));
    list->hide();
    int itemHeight = QFontMetrics(list->font()).height();
    int width = 0;
    if (OnComboDraw) {
        // Owner-drawn rows match comboItems one for one, empty items included, so the handler can
        // use Index on that list.
        list->addItems(comboItems);
        if (comboItemHeight > 0)
            itemHeight = comboItemHeight;
        list->SetOwnerDraw([this](QPainter &canvas, int index, const QRect &rect, TOwnerDrawState state) {
            OnComboDraw(this, canvas, index, rect, state);
        });
        width = comboDropDownWidth;
    } else {
        const QFontMetrics metrics(list->font());
        for (const QString &item : comboItems) {
            if (item.isEmpty())
                continue;
            if (const std::optional<QString> shown = ConvertComboItem(item)) {
                list->addItem(*shown);
                width = std::max(width, metrics.horizontalAdvance(*shown) + 5);
            }
        }
    }
    list->SetItemHeight(itemHeight);
    const ComboListRows rows = ComboRows(list->count(), comboDropDownCount);
    list->setVerticalScrollBarPolicy(rows.scrollBar ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    if (rows.scrollBar)
        width += style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list);
    // The list is never narrower than the edit: a widest text of 90 asks for 95, but an edit of
    // 120 makes it 120. Eight rows of 16 give a height of 130.
    list->resize(std::max(width, this->width()), itemHeight * rows.rows + 2);

    int selected = -1;
    // The first row whose shown text equals the edit's text is preselected. Without a match it
    // stays -1, and OnComboDropDown may still choose another row.
    for (int row = 0; row < list->count() && selected < 0; ++row)
        if (list->item(row)->text() == EditText())
            selected = row;
    if (OnComboDropDown)
        OnComboDropDown(this, selected);
    list->setCurrentRow(selected);
    return list;
}

// An item index of -1 (nothing selected) is never handed on.
void TCustomComplexEdit::ComboItemSelected(TPopupListBox *listBox)
{
    const int index = listBox->currentRow();
    if (index < 0)
        return;
    // A handler takes the pick over entirely: the edit's text is not changed here.
    if (OnComboSelected) {
        OnComboSelected(this, index);
        return;
    }
    // The user's change: OnChange and the delayed notification follow.
    SetText(listBox->item(index)->text());
    SetModified(true);
}

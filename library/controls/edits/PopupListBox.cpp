/*
 * Shows a drop-down list that picks an item by passing Return to its owner. Pressing the left
 * button or moving the mouse sets the current row through SelectUnder, and releasing the left
 * button calls Pick, which relies on that row alone. A delegate paints the rows, reading the row
 * height and the drawing callback straight from the list.
 */
#include "library/controls/edits/PopupListBox.h"

#include "library/controls/edits/ComplexEdit.h"
#include "platform/base/Color.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

// Draws the rows the classic way: the selected one in the highlight colours, the text 2 pixels
// from the left edge at the top of the row; or through the owner's drawing callback.
class PopupListDelegate : public QStyledItemDelegate
{
public:
    explicit PopupListDelegate(TPopupListBox *list) : QStyledItemDelegate(list), list(list) {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // The highlight follows the list's current row rather than the option's state.
        const bool selected = index.row() == list->currentRow();
        // The callback may change the painter, so its state is restored before the next row is
        // drawn.
        painter->save();
        painter->fillRect(option.rect, ColorToQColor(selected ? Colors::clHighlight : Colors::clWindow));
        painter->setPen(ColorToQColor(selected ? Colors::clHighlightText : Colors::clWindowText));
        if (list->drawItem)
            list->drawItem(*painter, index.row(), option.rect, selected ? TOwnerDrawState(odSelected | odFocused) : 0);
        else
            painter->drawText(option.rect.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                              index.data().toString());
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // The height is the same for each row, which the uniform item sizes set in the list's
        // constructor depend on.
        return {QStyledItemDelegate::sizeHint(option, index).width(), list->itemHeight};
    }

private:
    TPopupListBox *list;
};

TPopupListBox::TPopupListBox(QWidget *owner) : QListWidget(owner), owner(owner)
{
    setFocusPolicy(Qt::NoFocus);
    // Without tracking, Qt reports moves only while a button is held, and the selection would not
    // follow a hovering mouse.
    setMouseTracking(true);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setItemDelegate(new PopupListDelegate(this));
    itemHeight = fontMetrics().height();
}

void TPopupListBox::SetItemHeight(int height)
{
    itemHeight = height;
    doItemsLayout();
}

void TPopupListBox::SetOwnerDraw(DrawItem draw)
{
    drawItem = std::move(draw);
    viewport()->update();
}

void TPopupListBox::StepSelection(int delta)
{
    if (count() == 0)
        return;
    // With no current row (-1) a step of 1 selects row 0; in a list of 5 a step of 10 from row 3
    // stops at row 4.
    setCurrentRow(std::clamp(currentRow() + delta, 0, count() - 1));
}

void TPopupListBox::focusInEvent(QFocusEvent *)
{
}

void TPopupListBox::SelectUnder(const QPoint &position)
{
    const QModelIndex under = indexAt(position);
    setCurrentRow(under.isValid() ? under.row() : -1);
    viewport()->update();
}

void TPopupListBox::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        SelectUnder(event->position().toPoint());
    event->accept();
}

void TPopupListBox::mouseMoveEvent(QMouseEvent *event)
{
    SelectUnder(event->position().toPoint());
    event->accept();
}

void TPopupListBox::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    if (event->button() == Qt::LeftButton)
        Pick();
}

void TPopupListBox::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Qt sends this in place of the second press, so that press selects nothing new; the release
    // after it still calls Pick.
    event->accept();
}

// Below the last item nothing is selected, and nothing is picked.
void TPopupListBox::Pick()
{
    if (currentRow() < 0 || !owner)
        return;
    if (auto *edit = qobject_cast<TCustomComplexEdit *>(owner)) {
        edit->PressReturn();
        return;
    }
    // An owner of another kind gets an ordinary key press. sendEvent returns only after delivery,
    // so the event can live on the stack.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QCoreApplication::sendEvent(owner, &press);
}

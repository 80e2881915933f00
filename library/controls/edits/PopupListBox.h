#pragma once

#include "library/controls/edits/ComplexEditTypes.h"

#include <QListWidget>
#include <functional>

// The list of fixed items that a complex edit shows in its drop-down. It never takes the
// focus: the edit keeps typing and forwards the navigation keys. The selection follows the
// mouse, and releasing the left button picks the item as Return in the edit would.
class TPopupListBox : public QListWidget
{
    Q_OBJECT
public:
    using DrawItem = std::function<void(QPainter &canvas, int index, const QRect &rect, TOwnerDrawState state)>;

    // The owner is the control the list drops down from.
    explicit TPopupListBox(QWidget *owner);

    void SetItemHeight(int height);
    int ItemHeight() const { return itemHeight; }
    // Items are drawn by the callback instead of as text.
    void SetOwnerDraw(DrawItem draw);
    // Moves the selection by the given number of items, staying within the list.
    void StepSelection(int delta);

protected:
    void focusInEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    friend class PopupListDelegate;

    void SelectUnder(const QPoint &position);
    void Pick();

    QWidget *owner;
    int itemHeight = 13;
    DrawItem drawItem;
};

#pragma once

#include <QStyledItemDelegate>

// Draws one entry of the commands list: a 23-pixel icon cell (raised when the entry is
// selected) with the picture of ToolbarImages at (3, 3), the text from x = 26 ending in an
// ellipsis, and a double focus frame. The picture's index is the item's CommandImageRole.
class TCommandEntryDelegate : public QStyledItemDelegate
{
public:
    static constexpr int CommandImageRole = Qt::UserRole + 1;
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

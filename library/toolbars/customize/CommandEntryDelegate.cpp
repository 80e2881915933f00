/*
 * Paints a row of the commands list in layers: button-coloured ground, selection, picture, elided
 * text and focus frame. A negative picture index means there is no icon cell, and the selection
 * then fills the whole row.
 */
#include "library/toolbars/customize/CommandEntryDelegate.h"

#include "library/toolbars/config/DocToolbars.h"

#include "platform/ui/drawing/CustomImageList.h"

#include <QPainter>
#include <qdrawutil.h>

namespace {
constexpr int IconCell = 23;
constexpr int RowHeight = 22;
}

void TCommandEntryDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                  const QModelIndex &index) const
{
    const QRect row = option.rect;
    const QPalette &palette = option.palette;
    const bool selected = option.state & QStyle::State_Selected;
    // An item without this role reads as 0, which counts as a picture, so whoever fills the list
    // must set -1 for entries without one.
    const int image = index.data(CommandImageRole).toInt();
    const bool hasIcon = image >= 0;
    painter->save();
    painter->fillRect(row, palette.color(QPalette::Button));
    if (selected && hasIcon) {
        qDrawShadePanel(painter, QRect(row.left(), row.top(), IconCell, row.height()), palette, false, 1);
        // In a row starting at 0 the raised cell covers columns 0 to 22 and the highlight starts
        // at 24, leaving column 23 in the button colour.
        painter->fillRect(QRect(QPoint(row.left() + IconCell + 1, row.top()), row.bottomRight()),
                          palette.color(QPalette::Highlight));
    } else if (selected) {
        painter->fillRect(row, palette.color(QPalette::Highlight));
    }
    if (hasIcon && ToolbarImages)
        painter->drawImage(row.left() + 3, row.top() + 3, ToolbarImages->Image(image));
    // The offset does not depend on the picture, so captions line up.
    const QRect textRect(QPoint(row.left() + 26, row.top() + 4), row.bottomRight());
    painter->setPen(palette.color(selected ? QPalette::HighlightedText : QPalette::ButtonText));
    painter->drawText(textRect, Qt::AlignLeft | Qt::AlignTop,
                      option.fontMetrics.elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight,
                                                    textRect.width()));
    if (option.state & QStyle::State_HasFocus) {
        painter->setPen(QPen(palette.color(QPalette::Text), 1, Qt::DotLine));
        painter->setBrush(Qt::NoBrush);
        // drawRect reaches one pixel past the given width, hence the -1; in a row 100 wide the
        // frames span columns 0 to 99 and 2 to 97.
        painter->drawRect(row.adjusted(0, 0, -1, -1));
        painter->drawRect(row.adjusted(2, 2, -3, -3));
    }
    painter->restore();
}

QSize TCommandEntryDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    return QSize(QStyledItemDelegate::sizeHint(option, index).width(), RowHeight);
}

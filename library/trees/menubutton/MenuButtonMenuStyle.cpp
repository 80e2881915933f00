/*
 * Replaces the size and the drawing of menu entries and passes everything else to the base style.
 * The size reserves a picture column beside the caption, and drawing fills the same layout:
 * background first, then the owner's picture, then caption and shortcut. The entry's group and
 * item come from the properties TMenuButton puts on its actions, and comparing them with the
 * button's current ones decides which entry is bold. The column sizes are read from the button
 * each time, so both methods must use the same values.
 */
#include "library/trees/menubutton/MenuButtonMenuStyle.h"

#include "library/controls/drawing/ColorBlending.h"
#include "library/controls/drawing/MenuColors.h"
#include "library/trees/menubutton/MenuButton.h"

#include <QMenu>
#include <QPainter>
#include <QStyleOptionMenuItem>
#include <qdrawutil.h>

namespace {

// The caption and the shortcut of an entry, which the menu passes joined by a tab.
std::pair<QString, QString> EntryTexts(const QStyleOptionMenuItem &item)
{
    // "Save", a tab and "Ctrl+S" give the pair "Save" and "Ctrl+S"; a text without a tab gives an
    // empty shortcut.
    const int tab = item.text.indexOf(QLatin1Char('\t'));
    if (tab < 0)
        return {item.text, QString()};
    return {item.text.left(tab), item.text.mid(tab + 1)};
}

QColor ToQColor(TColor color)
{
    return ColorToQColor(color);
}

} // namespace

TMenuButtonMenuStyle::TMenuButtonMenuStyle(TMenuButton *button) : button(button)
{
}

QSize TMenuButtonMenuStyle::sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                                             const QWidget *widget) const
{
    const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
    // The button is held by a QPointer, so once it is destroyed the entries fall back to the base
    // style instead of reaching through a dangling pointer.
    if (type != CT_MenuItem || !item || !button)
        return QProxyStyle::sizeFromContents(type, option, size, widget);
    if (item->menuItemType == QStyleOptionMenuItem::Separator)
        return {30, 5};
    const QFontMetrics metrics(item->font);
    const auto [caption, shortCut] = EntryTexts(*item);
    // With a picture width and height of 32, a caption of 40 pixels gives 40 + 32 + 6 = 78. A
    // shortcut of 30 pixels adds 48 and makes it 126, and the entry is 36 high.
    int width = metrics.horizontalAdvance(caption) + button->OwnerDrawWidth + 6;
    if (!shortCut.isEmpty())
        width += metrics.horizontalAdvance(shortCut) + 18;
    return {width, button->OwnerDrawHeight + 4};
}

void TMenuButtonMenuStyle::drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                                       const QWidget *widget) const
{
    const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
    if (element != CE_MenuItem || !item || !button) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    try {
        const TMenuColors &colors = MenuColors();
        const QRect rect = item->rect;
        const bool enabled = item->state & State_Enabled;
        // A disabled entry is not highlighted even when the menu reports it as selected.
        const bool selected = enabled && (item->state & State_Selected);
        const int columnWidth = button->OwnerDrawWidth + 4;
        QRect column(rect.left(), rect.top(), columnWidth, rect.height());
        const QRect textColumn(rect.left() + columnWidth, rect.top(), rect.width() - columnWidth, rect.height());
        TColor textColor = colors.GetTextColor();
        if (selected) {
            // The highlight covers the whole row, while an unselected row is filled in two parts,
            // the picture column in the bar colour and the rest in the menu colour.
            painter->fillRect(rect, ToQColor(colors.GetSelectedColor()));
            painter->setPen(ToQColor(colors.GetSelectedFrameColor()));
            // A one-pixel pen draws the right and bottom edges one pixel beyond the rectangle's
            // size, so it is shrunk by one to stay inside the row.
            painter->drawRect(rect.adjusted(0, 0, -1, -1));
            textColor = colors.GetSelectedTextColor();
        } else {
            painter->fillRect(column, ToQColor(colors.GetBarColor()));
            painter->fillRect(textColumn, ToQColor(colors.GetMenuColor()));
            if (!enabled)
                textColor = colors.GetDisabledTextColor();
        }
        if (item->menuItemType == QStyleOptionMenuItem::Separator) {
            const int y = rect.top() + rect.height() / 2;
            qDrawShadeLine(painter, textColumn.left() + 7, y, textColumn.right(), y, item->palette, true);
            return;
        }
        const auto *menu = qobject_cast<const QMenu *>(widget);
        // The style option does not carry the action, so it is looked up by the middle of the row.
        // It stays null when the widget is not a QMenu, and the entry is then drawn without
        // picture or bold.
        QAction *action = menu ? menu->actionAt(rect.center()) : nullptr;
        // A missing property reads as 0, so an entry without group and item would match group 0,
        // item 0; the checkable test keeps uncheckable ones out.
        const bool current = action && action->property(MenuEntryGroupProperty).toInt() == button->Group() &&
                             action->property(MenuEntryItemProperty).toInt() == button->Item() && action->isCheckable();
        // For a 36 by 36 column at 0 this leaves 31 by 31 pixels starting at (2, 2).
        column.adjust(2, 2, -3, -3);
        // Entries that only open a submenu have no group property and get no owner-drawn picture.
        if (button->OnDrawItem && action && action->property(MenuEntryGroupProperty).isValid()) {
            if (current) {
                painter->setPen(ToQColor(colors.GetSelectedFrameColor()));
                painter->drawRect(column.adjusted(0, 0, -1, -1));
                painter->fillRect(column.adjusted(1, 1, -1, -1),
                                  ToQColor(selected ? BlendColors(colors.GetSelectedColor(), colors.GetSelectedFrameColor(), 1, 1)
                                              : colors.GetMenuColor()));
            }
            // The owner draws into a separate image, so its changes to pen, font or transform do
            // not reach the menu's painter, and the picture of a disabled entry can be faded as a
            // whole. With 32 by 32 the image is 33 by 33 and the owner gets 31 by 31 starting at
            // (1, 1).
            QImage picture(button->OwnerDrawWidth + 1, button->OwnerDrawHeight + 1, QImage::Format_ARGB32);
            picture.fill(Qt::transparent);
            {
                QPainter picturePainter(&picture);
                button->OnDrawItem(button, action->property(MenuEntryGroupProperty).toInt(),
                                   action->property(MenuEntryItemProperty).toInt(), picturePainter,
                                   QRect(1, 1, button->OwnerDrawWidth - 1, button->OwnerDrawHeight - 1));
            }
            if (!enabled)
                painter->setOpacity(0.35);
            painter->drawImage(column.topLeft(), picture);
            // The opacity must go back to full before the texts are drawn with the same painter.
            painter->setOpacity(1.0);
        }
        const auto [caption, shortCut] = EntryTexts(*item);
        QFont font = item->font;
        font.setBold(current || font.bold());
        painter->setFont(font);
        painter->setPen(ToQColor(textColor));
        // With a picture width of 32 the caption starts 43 pixels from the left edge of the row.
        const int textLeft = rect.left() + button->OwnerDrawWidth + 6 + 5;
        const QRect textRect(textLeft, rect.top(), rect.right() - textLeft, rect.height());
        painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, caption);
        if (!shortCut.isEmpty())
            painter->drawText(rect.adjusted(0, 0, -6, 0), Qt::AlignRight | Qt::AlignVCenter, shortCut);
    } catch (...) {
        // A failing owner drawing leaves the entry as far as it got.
    }
}

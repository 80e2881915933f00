/*
 * Keeps a current group and item, shows them as a glyph and lets the user change them through a
 * menu. Names, counts and pictures are not stored here: they are asked from the owner's callbacks
 * at each use. A left press goes through ClickDown, which either puts the button down or calls
 * DropDown; the menu is then rebuilt, and a chosen entry returns through MenuItemClick to
 * SetGroupItem and PushDown. Painting draws the glyph on a key colour, makes that colour
 * transparent and lays the result over the button background.
 */
#include "library/trees/menubutton/MenuButton.h"

#include "library/trees/menubutton/MenuButtonMenuStyle.h"

#include "platform/ui/drawing/CustomImageList.h"
#include "platform/ui/forms/Hints.h"

#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

namespace {

const QColor GlyphTransparent(0xFF, 0x00, 0xFF);

// The glyph with its clFuchsia background made transparent.
QImage TransparentGlyph(const QImage &glyph)
{
    // Four bytes per pixel let each scan line be read as QRgb values. The comparison masks out the
    // alpha byte, so a pixel counts as background by its red, green and blue alone, and becomes 0,
    // which is fully transparent.
    QImage result = glyph.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < result.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x)
            if ((line[x] & 0xFFFFFF) == (GlyphTransparent.rgb() & 0xFFFFFF))
                line[x] = 0;
    }
    return result;
}

} // namespace

TMenuButton::TMenuButton(QWidget *parent) : TSpeedButton(parent)
{
    SetAllowAllUp(true);
    resize(23, 22);
}

TMenuButton::~TMenuButton() = default;

void TMenuButton::SetGroupNumber(int value)
{
    // The new count must be stored first, because SetGroupItem clamps against it: with group 2
    // current, going from 3 groups to 2 makes group 1 current.
    groupNumber = qMax(0, value);
    SetGroupItem(group, item);
    update();
}

void TMenuButton::SetImages(TCustomImageList *value)
{
    images = value;
    update();
}

TMenuButton::GroupInfo TMenuButton::AskGroup(int Group)
{
    // The defaults of GroupInfo stand for whatever the handler leaves alone; without a handler the
    // group has no items and no picture.
    GroupInfo info;
    if (OnGetGroup)
        OnGetGroup(this, Group, info.name, info.itemNumber, info.imageIndex);
    return info;
}

TMenuButton::ItemInfo TMenuButton::AskItem(int Group, int Item)
{
    ItemInfo info;
    if (OnGetItem)
        OnGetItem(this, Group, Item, info.name, info.enabled, info.shortCut, info.imageIndex);
    return info;
}

void TMenuButton::SetGroupItem(int NewGroup, int NewItem)
{
    // With 3 groups a request for 5 gives 2 and one for -1 gives 0; with no groups the result is
    // 0.
    NewGroup = groupNumber > 0 ? qBound(0, NewGroup, groupNumber - 1) : 0;
    NewItem = qMax(0, NewItem);
    if (NewGroup == group && NewItem == item)
        return;
    if (HasEvents()) {
        const int itemNumber = AskGroup(NewGroup).itemNumber;
        // The last item is the upper limit: of 5 items a request for 9 gives 4, and if item 4 is a
        // separator the loop goes on to 3. It stops at 0 whatever that item is.
        NewItem = itemNumber <= 0 ? 0 : qMin(NewItem, itemNumber - 1);
        while (NewItem > 0 && AskItem(NewGroup, NewItem).name == QLatin1String("-"))
            --NewItem;
    } else {
        // Without both handlers there is no item count to clamp against, so the item falls back to
        // 0.
        NewItem = 0;
    }
    group = NewGroup;
    item = NewItem;
    update();
}

void TMenuButton::PushDown()
{
    if (!isEnabled())
        return;
    // The event comes before the button goes down, and it also fires when the button is down
    // already, so choosing another entry still reaches the owner.
    if (OnPushDown)
        OnPushDown(this);
    if (!Down())
        SetDown(true);
}

void TMenuButton::Release()
{
    ForceUp();
}

bool TMenuButton::OffersChoice()
{
    // Just one group with a handler needs its items counted: one item or none means no triangle.
    // Each other case counts as a choice without asking.
    if (!OnGetGroup || groupNumber <= 0 || groupNumber > 1)
        return true;
    return AskGroup(0).itemNumber > 1;
}

void TMenuButton::StopTimer()
{
    if (timer)
        timer->stop();
}

QImage TMenuButton::ItemPicture(int imageIndex) const
{
    return images ? images->Image(imageIndex) : QImage();
}

QAction *TMenuButton::AddItemAction(QMenu *menu, int Group, int Item)
{
    const ItemInfo info = AskItem(Group, Item);
    // A separator returns before the properties and the click handler are set, so callers must
    // check isSeparator before marking the entry as current.
    if (info.name == QLatin1String("-"))
        return menu->addSeparator();
    QAction *action = menu->addAction(info.name);
    action->setEnabled(info.enabled);
    action->setShortcut(ShortCutToKeySequence(info.shortCut));
    const QImage picture = ItemPicture(info.imageIndex);
    if (!picture.isNull())
        action->setIcon(QIcon(QPixmap::fromImage(picture)));
    // Group and item are kept apart, so that groups of more than 256 items select right.
    action->setProperty(MenuEntryGroupProperty, Group);
    action->setProperty(MenuEntryItemProperty, Item);
    connect(action, &QAction::triggered, this, [this, action] { MenuItemClick(action); });
    return action;
}

QMenu *TMenuButton::AddSubMenu(QMenu *menu, const QString &title)
{
    QMenu *sub = menu->addMenu(title);
    // A style set on a widget does not pass to its children, so each submenu needs it set as well.
    if (OwnerDraw)
        sub->setStyle(menuStyle);
    return sub;
}

void TMenuButton::FillMenu(QMenu *menu)
{
    // A single group is laid out flat. With more groups, a group of one item becomes a direct
    // entry, an empty one a disabled entry, and a larger one a submenu.
    if (groupNumber == 1) {
        const int itemNumber = AskGroup(0).itemNumber;
        for (int i = 0; i < itemNumber; ++i) {
            QAction *action = AddItemAction(menu, 0, i);
            if (i == item && !action->isSeparator()) {
                action->setCheckable(true);
                action->setChecked(true);
                menu->setDefaultAction(action);
            }
        }
        return;
    }
    for (int g = 0; g < groupNumber; ++g) {
        const GroupInfo info = AskGroup(g);
        QAction *entry = nullptr;
        if (info.itemNumber == 1) {
            entry = AddItemAction(menu, g, 0);
            // Besides showing the check mark, the checkable flag is what TMenuButtonMenuStyle
            // tests to recognise the current entry.
            entry->setCheckable(g == group);
            entry->setChecked(g == group);
        } else if (info.itemNumber <= 0) {
            entry = menu->addAction(info.name);
            entry->setEnabled(false);
        } else {
            QMenu *sub = AddSubMenu(menu, info.name);
            entry = sub->menuAction();
            for (int i = 0; i < info.itemNumber; ++i) {
                QAction *action = AddItemAction(sub, g, i);
                if (g == group && i == item && !action->isSeparator()) {
                    action->setCheckable(true);
                    action->setChecked(true);
                    sub->setDefaultAction(action);
                }
            }
            if (g == group) {
                entry->setCheckable(true);
                entry->setChecked(true);
            }
        }
        // A group of one item already carries that item's picture, and the checked submenu of the
        // current group goes without one.
        if (info.itemNumber != 1 && !entry->isChecked()) {
            const QImage picture = ItemPicture(info.imageIndex);
            if (!picture.isNull())
                entry->setIcon(QIcon(QPixmap::fromImage(picture)));
        }
        if (g == group)
            menu->setDefaultAction(entry);
    }
}

void TMenuButton::DropDown()
{
    // DropDown can be reached by a click while the hold timer runs; stopping it keeps the menu
    // from opening a second time.
    StopTimer();
    CancelHint();
    QMenu *menu = dropdownMenu;
    if (!menu) {
        if (!popupMenu)
            popupMenu = new QMenu(this);
        // Clearing a QMenu removes its actions but leaves submenus alive as child widgets, so they
        // are deleted first; otherwise they would pile up with each rebuild.
        qDeleteAll(popupMenu->findChildren<QMenu *>(Qt::FindDirectChildrenOnly));
        popupMenu->clear();
        if (OwnerDraw && !menuStyle) {
            menuStyle = new TMenuButtonMenuStyle(this);
            // QWidget::setStyle does not take ownership, so the button becomes the parent. The
            // style is made once and serves each later menu.
            menuStyle->setParent(this);
        }
        popupMenu->setStyle(OwnerDraw ? menuStyle : nullptr);
        // Without a choice no menu opens: no groups, or one group with one item, just pushes the
        // button down, and one empty group does nothing.
        if (groupNumber <= 0) {
            PushDown();
            return;
        }
        if (groupNumber == 1) {
            const int itemNumber = AskGroup(0).itemNumber;
            if (itemNumber == 1)
                PushDown();
            if (itemNumber <= 1)
                return;
        }
        FillMenu(popupMenu);
        menu = popupMenu;
    }
    // OnPushDown fires here as the menu opens, and again from MenuItemClick when an entry is
    // chosen.
    PushDown();
    ShowMenu(menu, mapToGlobal(QPoint(0, height())));
}

void TMenuButton::ShowMenu(QMenu *Menu, QPoint GlobalPoint)
{
    Menu->popup(GlobalPoint);
}

void TMenuButton::MenuItemClick(QAction *action)
{
    StopTimer();
    update();
    // The entry becomes current before PushDown, so that the OnPushDown handler already reads the
    // new Group and Item.
    SetGroupItem(action->property(MenuEntryGroupProperty).toInt(), action->property(MenuEntryItemProperty).toInt());
    PushDown();
}

void TMenuButton::ClickDown()
{
    // An enabled button of a radio group that is up is only pushed down here; the press handler
    // then decides when its menu follows.
    if (isEnabled() && GroupIndex() != 0 && !Down()) {
        PushDown();
    } else if (groupNumber > 0 && OnGetGroup) {
        if (AskGroup(0).itemNumber > 1 || groupNumber > 1)
            DropDown();
    } else {
        DropDown();
    }
}

void TMenuButton::mousePressEvent(QMouseEvent *event)
{
    StopTimer();
    if (event->button() != Qt::LeftButton) {
        TSpeedButton::mousePressEvent(event);
        return;
    }
    leftHeld = true;
    // The state is read before ClickDown, which may change it. A grouped button that was down has
    // been handled by ClickDown already, so only one that was up goes on to the hold delay.
    const bool wasDown = Down();
    ClickDown();
    if (GroupIndex() == 0 || wasDown)
        return;
    // With the default of 300 the menu opens after the mouse is held for 300 milliseconds; with 0
    // it opens at once.
    if (dropDownTimeout > 0) {
        if (!timer) {
            timer = new QTimer(this);
            timer->setSingleShot(true);
            connect(timer, &QTimer::timeout, this, &TMenuButton::DropDown);
        }
        timer->start(dropDownTimeout);
    } else {
        DropDown();
    }
}

void TMenuButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        leftHeld = false;
    TSpeedButton::mouseReleaseEvent(event);
    // Letting go before the delay has passed cancels the menu, which leaves a plain click as a
    // push.
    StopTimer();
    update();
}

void TMenuButton::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::EnabledChange && !isEnabled())
        Release();
    TSpeedButton::changeEvent(event);
}

QImage TMenuButton::DrawGlyph()
{
    SetGroupItem(group, item);
    // Two pixels are left free on each side, matching the offset at which paintEvent draws the
    // glyph: the initial 23 by 22 button gives 19 by 18. Smaller buttons end at 0, where no
    // painter can be opened.
    const int w = qMax(0, width() - 4), h = qMax(0, height() - 4);
    QImage glyph(w, h, QImage::Format_RGB32);
    glyph.fill(GlyphTransparent);
    if (w == 0 || h == 0)
        return glyph;
    try {
        QPainter painter(&glyph);
        if (OwnerDraw && OnDrawItem) {
            OnDrawItem(this, group, item, painter, QRect(1, 1, w - 2, h - 2));
        } else if (images && OnGetItem) {
            const QImage picture = ItemPicture(AskItem(group, item).imageIndex);
            if (!picture.isNull())
                painter.drawImage((w - picture.width()) / 2, (h - picture.height()) / 2, picture);
        }
        if (OffersChoice()) {
            // For a 19 by 18 glyph the corners are (18, 17), (12, 17) and (18, 11), a triangle in
            // the lower right. Its slanted edge is then redrawn in the background colour, which
            // turns transparent and sets the triangle off from the picture.
            const QPoint corners[] = {{w - 1, h - 1}, {w - 7, h - 1}, {w - 1, h - 7}};
            painter.setPen(Qt::black);
            painter.setBrush(Qt::black);
            painter.drawPolygon(corners, 3);
            painter.setPen(GlyphTransparent);
            painter.drawLine(corners[1], corners[2]);
        }
    } catch (...) {
        // A failing owner drawing leaves what was drawn so far.
    }
    return glyph;
}

void TMenuButton::paintEvent(QPaintEvent *event)
{
    const QImage glyph = TransparentGlyph(DrawGlyph());
    // The disabled look is left to the base class, which gets the finished glyph.
    if (!isEnabled()) {
        SetGlyph(glyph);
        TSpeedButton::paintEvent(event);
        return;
    }
    QImage buffer(size(), QImage::Format_ARGB32_Premultiplied);
    buffer.fill(palette().color(QPalette::Button));
    {
        QPainter painter(&buffer);
        if (MouseInControl() || Down()) {
            // Down gives 4, down with the left button still held gives 5, and a button that is
            // merely under the mouse gives 2.
            std::uint8_t kind = Down() ? 4 : 2;
            if (Down() && leftHeld)
                kind = 5;
            DrawRibbonStyleElement(kind, painter, rect());
        }
        painter.drawImage(2, 2, glyph);
    }
    QPainter(this).drawImage(0, 0, buffer);
}

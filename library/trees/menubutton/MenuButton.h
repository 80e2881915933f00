#pragma once

#include "library/core/system/ShortCutKeys.h"
#include "platform/ui/drawing/CustomImageList.h"
#include "platform/ui/controls/SpeedButton.h"

#include <QMenu>
#include <QPointer>
#include <functional>

class QTimer;
class TCanvas;
class TMenuButton;

using TGetGroupEvent = std::function<void(TMenuButton *Sender, int Group, QString &GroupName, int &ItemNumber,
                                          int &ImageIndex)>;
using TGetItemEvent = std::function<void(TMenuButton *Sender, int Group, int Item, QString &ItemName, bool &Enabled,
                                         TShortCut &ShortCut, int &ImageIndex)>;
using TMenuButtonDrawItemEvent =
    std::function<void(TMenuButton *Sender, int Group, int Item, QPainter &Canvas, const QRect &Rect)>;

// The properties of a menu entry that hold its group and item.
inline constexpr char MenuEntryGroupProperty[] = "MenuButtonGroup";
inline constexpr char MenuEntryItemProperty[] = "MenuButtonItem";

// A toolbar button standing for a choice among commands in groups of items: its glyph shows
// the current item with a small triangle when there is more to choose; a click (or, for a
// button of a radio group, holding the mouse down) drops down a menu of the groups and items,
// and choosing an entry makes it current and puts the button down. The owner gives the groups
// and items through OnGetGroup and OnGetItem, or a ready DropdownMenu. An item named "-" is a
// separator.
class TMenuButton : public TSpeedButton
{
    Q_OBJECT
public:
    explicit TMenuButton(QWidget *parent = nullptr);
    ~TMenuButton() override;

    int GroupNumber() const { return groupNumber; }
    void SetGroupNumber(int value);
    int Group() const { return group; }
    void SetGroup(int value) { SetGroupItem(value, item); }
    int Item() const { return item; }
    void SetItem(int value) { SetGroupItem(group, value); }
    TCustomImageList *Images() const { return images; }
    void SetImages(TCustomImageList *value);
    int DropDownTimeout() const { return dropDownTimeout; }
    void SetDropDownTimeout(int value) { dropDownTimeout = qMax(0, value); }
    bool OwnerDraw = false;
    int OwnerDrawWidth = 32;
    int OwnerDrawHeight = 32;
    QMenu *DropdownMenu() const { return dropdownMenu; }
    void SetDropdownMenu(QMenu *value) { dropdownMenu = value; }

    TGetGroupEvent OnGetGroup;
    TGetItemEvent OnGetItem;
    TMenuButtonDrawItemEvent OnDrawItem;
    std::function<void(TMenuButton *Sender)> OnPushDown;

    // Clamps the group to the groups and the item to the group's items, stepping back over
    // separators.
    void SetGroupItem(int NewGroup, int NewItem);
    // Fires OnPushDown and puts an up button down (its radio group goes up).
    void PushDown();
    // Puts a down button up.
    void Release();
    // Builds the menu (or takes DropdownMenu) and pops it up under the button.
    void DropDown();
    // The button's own menu, built by the last DropDown; nullptr before.
    QMenu *PopupMenu() const { return popupMenu; }
    // The glyph of the current item on its transparent clFuchsia background.
    QImage DrawGlyph();

protected:
    // Shows the menu at the global point without blocking.
    virtual void ShowMenu(QMenu *Menu, QPoint GlobalPoint);

    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    struct GroupInfo
    {
        QString name = QStringLiteral("Group");
        int itemNumber = 0;
        int imageIndex = -1;
    };
    struct ItemInfo
    {
        QString name = QStringLiteral("Item");
        bool enabled = true;
        TShortCut shortCut = 0;
        int imageIndex = -1;
    };
    GroupInfo AskGroup(int Group);
    ItemInfo AskItem(int Group, int Item);
    bool HasEvents() const { return OnGetGroup && OnGetItem; }
    bool OffersChoice();
    void ClickDown();
    void StopTimer();
    void FillMenu(QMenu *menu);
    QAction *AddItemAction(QMenu *menu, int Group, int Item);
    QMenu *AddSubMenu(QMenu *menu, const QString &title);
    void MenuItemClick(QAction *action);
    QImage ItemPicture(int imageIndex) const;

    int groupNumber = 0;
    int group = 0;
    int item = 0;
    int dropDownTimeout = 300;
    QPointer<TCustomImageList> images;
    QPointer<QMenu> dropdownMenu;
    QMenu *popupMenu = nullptr;
    QTimer *timer = nullptr;
    QStyle *menuStyle = nullptr;
    bool leftHeld = false;
};

// The hint with its command's shortcut: "Hint (Ctrl+S)" when the hint is not empty, the
// application's hint-shortcut option is on and the shortcut has a text; else the hint.
QString GetHintWithShortCut(const QString &Hint, TShortCut ShortCut);

// Paints the background of a toolbar button in the library's look: Kind 0 normal, 2 hot,
// 4 down (or pressed while not hot), 5 pressed while hot.
void DrawRibbonStyleElement(std::uint8_t Kind, TCanvas &Canvas, const QRect &Rect);
void DrawRibbonStyleElement(std::uint8_t Kind, QPainter &Painter, const QRect &Rect);

// The unit's start-up: registers TMenuButton and installs DrawRibbonStyleElement as the
// toolbar's button painter.
void InitializeMenuButtonUnit();

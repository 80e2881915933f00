/*
 * Copies row actions and menu verbs, and runs a menu's popup. Copying takes two steps: Clone makes
 * a blank object of the same kind, then Assign fills it, each level adding its own fields after
 * its base. A popup is built afresh from the verbs every time. The choice is sent to the tree as a
 * message with the menu's serial and the verb's index, so no verb is run here directly.
 */
#include "library/trees/properties/PropertyActions.h"

#include "library/trees/properties/Property.h"
#include "library/trees/properties/PropertyErrors.h"
#include "library/trees/properties/PropertyTree.h"
#include "platform/ui/controls/PopupPlacement.h"
#include "platform/ui/events/PostedMessage.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMenu>
#include <QPixmap>
#include <QPointer>
#include <QScreen>

// The owning Property is not copied; whoever makes the copy has to set it.
void TPropertyAction::Assign(const TPropertyAction *Source)
{
    if (!Source)
        return;
    Enabled = Source->Enabled;
    Left = Source->Left;
    Right = Source->Right;
}

void TPropertyButton::Assign(const TPropertyAction *Source)
{
    TPropertyAction::Assign(Source);
    // A source of another kind passes on only the base fields.
    if (const auto *button = dynamic_cast<const TPropertyButton *>(Source)) {
        ButtonCaption = button->ButtonCaption;
        ButtonImageIndex = button->ButtonImageIndex;
        OnClick = button->OnClick;
    }
}

std::unique_ptr<TPropertyAction> TPropertyButton::Clone() const
{
    return std::make_unique<TPropertyButton>();
}

void TPropertyVerb::Assign(const TPropertyVerb *Source)
{
    if (!Source)
        return;
    Caption = Source->Caption;
    ImageIndex = Source->ImageIndex;
    Enabled = Source->Enabled;
    Checked = Source->Checked;
}

std::unique_ptr<TPropertyVerb> TPropertyVerb::Clone() const
{
    return std::make_unique<TPropertyVerb>();
}

void TPropertyVerbProc::Assign(const TPropertyVerb *Source)
{
    TPropertyVerb::Assign(Source);
    if (const auto *verb = dynamic_cast<const TPropertyVerbProc *>(Source))
        Proc = verb->Proc;
}

std::unique_ptr<TPropertyVerb> TPropertyVerbProc::Clone() const
{
    return std::make_unique<TPropertyVerbProc>();
}

void TPropertyVerbContainerProc::Assign(const TPropertyVerb *Source)
{
    TPropertyVerbProc::Assign(Source);
    if (const auto *verb = dynamic_cast<const TPropertyVerbContainerProc *>(Source))
        Container = verb->Container;
}

std::unique_ptr<TPropertyVerb> TPropertyVerbContainerProc::Clone() const
{
    return std::make_unique<TPropertyVerbContainerProc>();
}

// The serial lets a posted choice name this menu without holding a pointer to it.
TPropertyMenu::TPropertyMenu() : serial(RegisterLiveObject(this))
{
}

TPropertyMenu::~TPropertyMenu()
{
    UnregisterLiveObject(serial);
}

TPropertyVerb *TPropertyMenu::AddSeparator()
{
    auto verb = std::make_unique<TPropertyVerb>();
    // The caption "-" is what marks a separator: BuildPopupMenu turns any verb with this caption
    // into one.
    verb->Caption = QStringLiteral("-");
    verb->ImageIndex = -1;
    verbs.push_back(std::move(verb));
    return verbs.back().get();
}

TPropertyVerb *TPropertyMenu::GetVerb(int Index) const
{
    if (Index < 0 || Index >= GetVerbCount())
        throw EPropertyError(QStringLiteral("Недопустимый номер команды меню в свойстве"));
    return verbs[std::size_t(Index)].get();
}

void TPropertyMenu::Assign(const TPropertyAction *Source)
{
    TPropertyAction::Assign(Source);
    const auto *menu = dynamic_cast<const TPropertyMenu *>(Source);
    // With a source that is not a menu, the present verbs are kept.
    if (!menu)
        return;
    verbs.clear();
    for (const auto &verb : menu->verbs) {
        std::unique_ptr<TPropertyVerb> copy = verb->Clone();
        copy->Assign(verb.get());
        verbs.push_back(std::move(copy));
    }
}

std::unique_ptr<TPropertyAction> TPropertyMenu::Clone() const
{
    return std::make_unique<TPropertyMenu>();
}

std::unique_ptr<QMenu> TPropertyMenu::BuildPopupMenu() const
{
    auto menu = std::make_unique<QMenu>();
    const TPropertyTree *tree = Property ? Property->Tree() : nullptr;
    for (int index = 0; index < GetVerbCount(); ++index) {
        const TPropertyVerb &verb = *verbs[std::size_t(index)];
        if (verb.Caption == QStringLiteral("-")) {
            // Separators use up an index too, so the data matches the position in verbs: with
            // Open, "-" and Close, choosing Close sends 2.
            menu->addSeparator()->setData(index);
            continue;
        }
        QAction *item = menu->addAction(verb.Caption);
        item->setData(index);
        // This has to come before setChecked, because Qt ignores the checked state of an action
        // that is not checkable.
        item->setCheckable(verb.Checked);
        item->setChecked(verb.Checked);
        item->setEnabled(verb.Enabled && verb.IsRunnable());
        if (tree && tree->Images() && tree->Images()->HasImage(verb.ImageIndex))
            item->setIcon(QPixmap::fromImage(tree->Images()->Image(verb.ImageIndex)));
    }
    return menu;
}

void TPropertyMenu::Popup(QPoint Point, const QRect &ExcludeRect)
{
    // The chosen verb may refill the page and destroy this menu: after exec() nothing here
    // touches a member.
    const std::unique_ptr<QMenu> menu = BuildPopupMenu();
    // The guarded pointer turns null if the tree is destroyed while the popup is open, and the
    // serial is copied so that the handler needs nothing from this menu.
    const QPointer<TPropertyTree> tree = Property ? Property->Tree() : nullptr;
    const TLiveSerial menuSerial = serial;
    QObject::connect(menu.get(), &QMenu::triggered, menu.get(), [tree, menuSerial](QAction *item) {
        if (tree)
            PostMessage(tree, PropertyVerbMessage, std::intptr_t(menuSerial), item->data().toInt());
    });
    // A point that lies on no screen falls back to the primary one.
    QScreen *screen = QGuiApplication::screenAt(Point);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect(Point, menu->sizeHint());
    menu->exec(PlacePopupAvoiding(Point, menu->sizeHint(), ExcludeRect, area));
    // Delivers the posted choice before Popup returns, instead of waiting for the event loop.
    // Other messages of this type pending for the tree are delivered with it.
    QCoreApplication::sendPostedEvents(tree.data(), TMessageEvent::EventType());
}

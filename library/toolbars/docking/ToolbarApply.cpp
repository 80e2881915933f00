/*
 * Brings the toolbar widgets of a form in line with the stored toolbar configuration. Apply walks
 * the configured toolbars in order: a fixed one is looked up by name and only placed, a user one
 * is found by its Tag or created, then filled afresh with the buttons ButtonFactory makes.
 * HostGuard suspends repainting and layout for that pass and arranges the rows at its end. The
 * buttons act later on their own: plain items through RunItem, modes through the view's
 * SetModeHandler, bound actions through QAction.
 */
#include "library/toolbars/config/DocToolbars.h"

#include "library/toolbars/actions/ActionList.h"
#include "library/toolbars/docking/DockableToolbar.h"
#include "library/toolbars/docking/ModeButtons.h"
#include "library/toolbars/docking/ToolbarHost.h"
#include "library/toolbars/docking/ToolbarMenu.h"
#include "library/toolbars/docking/ToolbarVisibility.h"
#include "library/toolbars/plugins/PluginManager.h"

#include "library/map/modes/ModeHandlerInfo.h"
#include "library/map/view/Container.h"
#include "platform/base/Exception.h"
#include "platform/ui/drawing/Canvas.h"
#include "platform/ui/drawing/CustomImageList.h"

#include <QApplication>
#include <QPointer>
#include <QVariant>
#include <algorithm>

namespace {
const QString FixedDrawItemsToolbar = QStringLiteral("ContainerDrawItemsToolbar");
constexpr int MissingModeImage = 1051;

// True when the control differs from its configuration in visibility, docking or position. A
// floating control's visibility is that of its window, the widget SetToolbarVisible switches in
// that case. isHidden gives the explicit state, so a toolbar on a form that is not on screen yet
// can still count as shown.
bool NeedsPlacing(const TDockableToolbar &control, const TDocToolbar &toolbar)
{
    const bool shown = control.IsFloating() ? !control.FloatingWindow()->isHidden() : !control.isHidden();
    return shown != toolbar.Visible || control.IsFloating() != toolbar.Floating
           || control.Top() != toolbar.Position.y() || control.Left() != toolbar.Position.x();
}

// The dock or float change must come first: SetToolbarVisible picks the widget it switches by
// IsFloating, so run earlier it would show or hide the wrong one.
void Place(TToolbarHost &host, TDockableToolbar &control, const TDocToolbar &toolbar)
{
    const QPoint at = toolbar.Position;
    if (control.IsFloating() != toolbar.Floating) {
        if (toolbar.Floating)
            control.FloatInto(host, QRect(at, control.size()));
        else
            control.DockInto(host);
    }
    control.SetTop(at.y());
    control.SetLeft(at.x());
    SetToolbarVisible(control, toolbar.Visible);
}

// Detaches the buttons of a toolbar control before it is filled again; they go with the
// next turn of the event loop, so that a button whose menu asked for the change survives it.
void TakeOffButtons(QToolBar &control)
{
    const QList<QAction *> actions = control.actions();
    for (auto i = actions.size(); i-- > 0;) {
        QAction *action = actions[i];
        control.removeAction(action);
        // QToolBar wraps an inserted widget in an action that owns it, so deleting the action
        // later deletes the button too.
        action->deleteLater();
    }
}

// An empty object name marks a user toolbar here; a named control is passed over even when its Tag
// equals the id.
TAcceptToolbar *FindAcceptToolbar(QWidget &form, int id)
{
    for (TAcceptToolbar *control : form.findChildren<TAcceptToolbar *>())
        if (control->objectName().isEmpty() && control->Tag == id)
            return control;
    return nullptr;
}

// Leaves the object name empty and sets the Tag, the two things by which FindAcceptToolbar and
// FreeStaleUserToolbars recognise the control on the next Apply. The position is applied here, so
// Apply does not call Place for a new control.
TAcceptToolbar &CreateAcceptToolbar(TToolbarHost &host, const TUserToolbar &toolbar)
{
    auto *control = new TAcceptToolbar(&host);
    control->Tag = toolbar.Id;
    control->setVisible(toolbar.Visible);
    SetDesignInfo(*control, toolbar.Visible ? 1 : 0);
    control->setContextMenuPolicy(Qt::CustomContextMenu);
    if (!toolbar.Floating) {
        control->SetTop(toolbar.Position.y());
        control->SetLeft(toolbar.Position.x());
    }
    control->setWindowTitle(toolbar.GetCaption());
    if (toolbar.Floating)
        control->FloatInto(host, QRect(toolbar.Position, control->size()));
    return *control;
}

// Serves toolbars and buttons alike. The signal comes only under the CustomContextMenu policy,
// which the callers set. The control is also the connection's context, so the captured reference
// is not used after the control is gone.
void ShowPopupMenu(QWidget &control)
{
    QObject::connect(&control, &QWidget::customContextMenuRequested, &control, [&control](const QPoint &at) {
        QMenu *menu = GetToolbarPopupMenu();
        auto *toolbar = qobject_cast<QToolBar *>(&control);
        QWidget *button = nullptr;
        // A control that is no toolbar is taken as a button, and its parent is tried as the
        // toolbar; the menu then offers the button's own commands as well.
        if (!toolbar) {
            toolbar = qobject_cast<QToolBar *>(control.parentWidget());
            button = &control;
        }
        PopupToolbarMenu(*menu, toolbar, button);
        menu->popup(control.mapToGlobal(at));
    });
}

// The button has no parent yet, so the caller owns it until a toolbar takes it in.
template <class Button> Button *NewButton()
{
    auto *button = new Button;
    button->setContextMenuPolicy(Qt::CustomContextMenu);
    ShowPopupMenu(*button);
    return button;
}

// Any value other than 0 and 2 puts the text under the icon, the same mapping FillUserToolbar uses
// for the whole control.
void ApplyCaptionsMode(QToolButton &button, std::uint8_t captionsMode)
{
    button.setToolButtonStyle(captionsMode == 0   ? Qt::ToolButtonIconOnly
                              : captionsMode == 2 ? Qt::ToolButtonTextBesideIcon
                                                  : Qt::ToolButtonTextUnderIcon);
}
}

namespace {
// Makes the button for one item of a user toolbar. Click handlers of plain items keep a pointer to
// the TUserToolbar itself, not to the factory, so the factory may be temporary while the
// configuration entry has to outlive its buttons.
class ButtonFactory
{
public:
    ButtonFactory(TDocToolbars &owner, QWidget &form, TUserToolbar &toolbar)
        : owner(owner), form(form), toolbar(toolbar)
    {
    }

    // The button of the item, or nullptr when the item makes none.
    QWidget *Make(const TUserItem &item, int index)
    {
        if (item.Kind == ikViewMode)
            return MakeModeButton(item, index);
        // Relies on the order of the item kinds: one that stands after ikViewMode gets no button,
        // so a new kind's place in the enumeration matters.
        if (item.Kind > ikViewMode)
            return nullptr;
        // Held by a unique_ptr because BindAction can throw; the half-made button is then freed on
        // the way out.
        std::unique_ptr<QToolButton> button(NewButton<QToolButton>());
        button->setAutoRaise(true);
        if (toolbar.CaptionsMode != 0 && item.Kind != ikSeparator)
            ApplyCaptionsMode(*button, toolbar.CaptionsMode);
        button->setCheckable(item.Check);
        // Qt treats auto-exclusive buttons under one parent as a single group, so all grouped
        // check items of a toolbar release each other.
        button->setAutoExclusive(item.Check && item.Grouped);
        if (item.Kind == ikDocumentAction || item.Kind == ikGlobalAction)
            BindAction(*button, item);
        else if (item.Kind == ikSeparator) {
            button->setEnabled(false);
            button->setProperty("Separator", true);
            // A separator is a disabled button of half the usual width: a hint of 23 pixels gives
            // 11.
            button->setFixedWidth(button->sizeHint().width() / 2);
        } else {
            TUserToolbar *user = &toolbar;
            QToolButton *raw = button.get();
            QObject::connect(raw, &QToolButton::clicked, raw, [user, raw] { user->RunItem(raw); });
            SetButtonImageIndex(*button, item.ImageIndex);
            button->setText(item.Caption);
            button->setToolTip(item.Hint);
        }
        return button.release();
    }

private:
    // Looks the action up by name, for a document action among the form's children, for a global
    // one among those of GlobalActionList's parent. If nothing is found the button stays without
    // an action but still gets the item's own image, caption and hint. A found object that is no
    // QAction throws, and FillUserToolbar then leaves the item out.
    void BindAction(QToolButton &button, const TUserItem &item)
    {
        QObject *owner = nullptr;
        if (item.Kind == ikDocumentAction)
            owner = &form;
        else if (GlobalActionList && GlobalActionList->parent())
            owner = GlobalActionList->parent();
        QObject *component = owner ? owner->findChild<QObject *>(item.Name) : nullptr;
        if (component && !qobject_cast<QAction *>(component))
            throw Exception(QStringLiteral("Неверное действие"));
        if (auto *action = qobject_cast<QAction *>(component)) {
            button.setDefaultAction(action);
            SetButtonImageIndex(button, ActionImageIndex(*action));
        }
        // The item's own values come last because setDefaultAction copies the action's text, icon
        // and tooltip into the button and would overwrite them. An index of -1 or an empty string
        // keeps what the action gave.
        if (item.ImageIndex != -1)
            SetButtonImageIndex(button, item.ImageIndex);
        if (!item.Caption.isEmpty())
            button.setText(item.Caption);
        if (!item.Hint.isEmpty())
            button.setToolTip(item.Hint);
    }

    // A mode with sub-modes gets a menu button, one without a plain check button. With no view, or
    // no handler of that name, a disabled button with a substitute image keeps the item's place.
    QWidget *MakeModeButton(const TUserItem &item, int index)
    {
        TCustomContainer *container = owner.Container;
        TContainerModeHandler *handler = container ? container->FindModeHandler(item.Name) : nullptr;
        if (handler && HasSubModes(*handler))
            return MakeModeMenuButton(*handler, index);
        auto *button = NewButton<TModeToolButton>();
        if (!handler) {
            button->setEnabled(false);
            SetButtonImageIndex(*button, MissingModeImage);
            return button;
        }
        button->Container = container;
        // The name is kept instead of the handler pointer, so GetHandler finds the handler anew at
        // each click.
        button->ModeName = handler->GetName();
        button->setText(GetModeCaption(*handler));
        button->setToolTip(GetHintWithShortCut(GetModeButtonCaption(*handler), GetModeShortCut(*handler)));
        button->setCheckable(true);
        SetButtonImageIndex(*button, GetModeImageIndex(*handler));
        button->setEnabled(IsModeEnabled(*handler));
        QObject::connect(button, &QToolButton::clicked, button, [button] {
            if (button->Container)
                button->Container->SetModeHandler(button->GetHandler(), -1, -1);
        });
        return button;
    }

    QWidget *MakeModeMenuButton(TContainerModeHandler &handler, int index)
    {
        auto *button = NewButton<TModeMenuButton>();
        // Item 0 gets group 1, item 1 group 2, so the mode menu buttons of one toolbar have
        // distinct, nonzero group indexes.
        button->SetGroupIndex(index + 1);
        button->NeedsRepaint = true;
        button->Container = owner.Container;
        button->ModeName = handler.GetName();
        button->SetFlat(true);
        button->OwnerDrawWidth = 18;
        button->OwnerDrawHeight = 18;
        button->setToolTip(GetHintWithShortCut(GetModeButtonCaption(handler), GetModeShortCut(handler)));
        BindSubModeEvents(*button);
        return button;
    }

    // The callbacks are stored in the button they refer to, so the captured reference lives as
    // long as they do. Each one resolves the handler again when called and does nothing if the
    // mode is no longer there.
    static void BindSubModeEvents(TModeMenuButton &button)
    {
        button.OnGetGroup = [&button](TMenuButton *, int group, QString &name, int &itemNumber, int &imageIndex) {
            if (TContainerModeHandler *handler = button.GetHandler())
                handler->GetSubModeHint(group, name, itemNumber, imageIndex);
        };
        button.OnGetItem = [&button](TMenuButton *, int group, int item, QString &name, bool &enabled,
                                     TShortCut &shortCut, int &imageIndex) {
            TContainerModeHandler *handler = button.GetHandler();
            if (!handler)
                return;
            handler->GetSubModeInfo(group, item, name, imageIndex, enabled, shortCut);
            // On a mode button DesignInfo holds the image index of the sub-mode asked for last,
            // not the wanted visibility as on a toolbar.
            SetDesignInfo(button, imageIndex);
        };
        button.OnDrawItem = [&button](TMenuButton *, int group, int item, QPainter &painter, const QRect &rect) {
            if (TContainerModeHandler *handler = button.GetHandler())
                DrawSubModeItem(*handler, group, item, painter, rect);
        };
        button.OnPushDown = [&button](TMenuButton *) {
            if (TContainerModeHandler *handler = button.GetHandler(); handler && button.Container)
                button.Container->SetModeHandler(handler, button.Group(), button.Item());
        };
    }

    static void DrawSubModeItem(TContainerModeHandler &handler, int group, int item, QPainter &painter,
                                const QRect &rect)
    {
        TCanvas canvas(painter);
        // QRect's right and bottom name the last pixel inside: a rectangle 18 wide at 0 has right
        // 17. Adding 1 gives the edge just past it, 18.
        handler.DrawSubMode(group, item, canvas, TRect{rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1});
    }

    TDocToolbars &owner;
    QWidget &form;
    TUserToolbar &toolbar;
};
}

namespace {
// What Apply switches off on the host and the form for its duration, put back in every case.
class HostGuard
{
public:
    explicit HostGuard(TToolbarHost &host) : host(&host), form(host.parentWidget())
    {
        // Updates are frozen only when host and form are both visible; locked remembers this, so
        // the destructor enables only what was disabled here.
        locked = host.isVisible() && form && form->isVisible();
        if (locked)
            form->setUpdatesEnabled(false);
        activeForm = QApplication::activeWindow();
        host.AutoSize = false;
        host.AlignEnabled = false;
        savedHandler = std::move(host.OnRowsArranged);
        // A moved-from std::function is in an unspecified state, so it is emptied explicitly to
        // keep ArrangeRows from calling it.
        host.OnRowsArranged = nullptr;
    }
    ~HostGuard()
    {
        if (!host)
            return;
        // Runs before AutoSize and the handler are restored: the host keeps the height Apply gave
        // it, and OnRowsArranged is not called for this arrangement.
        host->ArrangeRows();
        host->OnRowsArranged = std::move(savedHandler);
        host->AutoSize = true;
        host->AlignEnabled = true;
        // Floating or showing a toolbar can move activation to another window; the focus then goes
        // back to the widget that had it in the formerly active one.
        if (activeForm && QApplication::activeWindow() != activeForm)
            if (QWidget *focus = activeForm->focusWidget())
                focus->setFocus();
        if (QWidget *active = QApplication::activeWindow())
            active->activateWindow();
        // Repainting comes back last, so the form is drawn with its rows already arranged.
        if (locked && form)
            form->setUpdatesEnabled(true);
    }

private:
    QPointer<TToolbarHost> host;
    QPointer<QWidget> form;
    QPointer<QWidget> activeForm;
    std::function<void()> savedHandler;
    bool locked = false;
};

void FreeStaleUserToolbars(TDocToolbars &owner, QWidget &form)
{
    const QList<TAcceptToolbar *> controls = form.findChildren<TAcceptToolbar *>();
    for (auto i = controls.size(); i-- > 0;) {
        TAcceptToolbar *control = controls[i];
        if (control->objectName().isEmpty() && !owner.FindUserToolbar(control->Tag)) {
            // Fetched before the control is deleted, since the control cannot be asked afterwards;
            // deleting a null window does nothing.
            QWidget *window = control->FloatingWindow();
            delete control;
            delete window;
        }
    }
}

// Expects a control without buttons, either new or just emptied by TakeOffButtons; otherwise the
// new buttons would join the old ones.
void FillUserToolbar(TDocToolbars &owner, QWidget &form, TUserToolbar &toolbar, TAcceptToolbar &control)
{
    control.setEnabled(GetPluginManager().IsPluginEnabled(toolbar.PluginName));
    control.setToolButtonStyle(toolbar.CaptionsMode == 0   ? Qt::ToolButtonIconOnly
                               : toolbar.CaptionsMode == 2 ? Qt::ToolButtonTextBesideIcon
                                                           : Qt::ToolButtonTextUnderIcon);
    control.setWindowTitle(toolbar.GetCaption());
    control.setProperty("Images", QVariant::fromValue<QObject *>(ToolbarImages.data()));
    if (toolbar.GetItemCount() == 0) {
        auto *empty = NewButton<QToolButton>();
        empty->setEnabled(false);
        SetButtonImageIndex(*empty, -1);
        control.addWidget(empty);
        return;
    }
    ButtonFactory factory(owner, form, toolbar);
    // Runs from the last item to the first and inserts each button in front, so the buttons end up
    // in item order: C, then B C, then A B C.
    for (int i = toolbar.GetItemCount(); i-- > 0;) {
        std::unique_ptr<QWidget> button;
        try {
            button.reset(factory.Make(toolbar.GetItem(i), i));
        } catch (const std::exception &) {
            // An item whose button cannot be made is dropped alone; the others still get theirs.
            continue;
        }
        if (!button)
            continue;
        // The tag is the item's index plus one, whatever was skipped: if the middle one of three
        // items makes no button, the others still carry 1 and 3. The button's menu commands turn
        // the tag back into the index.
        SetControlTag(*button, i + 1);
        const QList<QAction *> actions = control.actions();
        control.insertWidget(actions.isEmpty() ? nullptr : actions.first(), button.release());
    }
}
}

void TDocToolbars::Apply()
{
    QWidget *form = Form();
    if (!form)
        return;
    TToolbarHost &host = *Host;
    HostGuard guard(host);
    host.resize(host.width(), HostHeight);
    FreeStaleUserToolbars(*this, *form);
    // Once one toolbar differs, it and all existing ones after it are placed again, matching or
    // not, because moving one can shift its neighbours when rows are packed.
    bool replace = false;
    for (const auto &entry : toolbars) {
        if (auto *fixed = dynamic_cast<TFixedToolbar *>(entry.get())) {
            TDockableToolbar *control = nullptr;
            for (TDockableToolbar *candidate : form->findChildren<TDockableToolbar *>(fixed->Name))
                if (candidate->objectName() == fixed->Name) {
                    control = candidate;
                    break;
                }
            if (!control)
                continue;
            const QList<QWidget *> children = control->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
            if (fixed->Name == FixedDrawItemsToolbar && !children.isEmpty())
                children.first()->setFixedWidth(fixed->Width);
            replace = replace || NeedsPlacing(*control, *fixed);
            if (replace)
                Place(host, *control, *fixed);
            continue;
        }
        // The cast is unchecked: an entry that is no TFixedToolbar must be a TUserToolbar, so a
        // third kind would need its own branch above.
        auto &user = static_cast<TUserToolbar &>(*entry);
        TAcceptToolbar *control = FindAcceptToolbar(*form, user.Id);
        if (control) {
            replace = replace || NeedsPlacing(*control, user);
            if (replace)
                Place(host, *control, user);
            TakeOffButtons(*control);
        } else {
            control = &CreateAcceptToolbar(host, user);
            // Connected only at creation; repeated on each Apply, it would open the menu several
            // times per click.
            ShowPopupMenu(*control);
        }
        FillUserToolbar(*this, *form, user, *control);
    }
}

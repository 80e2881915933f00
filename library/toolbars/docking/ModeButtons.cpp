/*
 * Keeps mode buttons in step with the container by polling: before the event loop blocks, each
 * button finds its handler by name and copies hint, image, checked and enabled state from it. The
 * handler is looked up on each pass and not kept, so Container and ModeName may be set after
 * construction. A pass that finds no handler leaves the button as it was.
 */
#include "library/toolbars/docking/ModeButtons.h"

#include "library/toolbars/config/DocToolbars.h"

#include "library/map/modes/ModeHandlerInfo.h"
#include "library/map/view/Container.h"
#include "platform/ui/drawing/CustomImageList.h"

#include <QAbstractEventDispatcher>
#include <QPixmap>
#include <QToolBar>
#include <QVariant>

namespace {
// The platform's idle-time action updates: every mode button refreshes before the event loop
// blocks.
template <class Button> void FollowIdleUpdates(Button *button)
{
    // The button is the connection's context object, so destroying it also ends the updates.
    if (QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance())
        QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, button,
                         [button] { button->InitiateAction(); });
}

TContainerModeHandler *FindHandler(const TCustomContainer *container, const QString &name)
{
    return container ? container->FindModeHandler(name) : nullptr;
}

QString HandlerHint(TContainerModeHandler &handler)
{
    return GetHintWithShortCut(GetModeButtonCaption(handler), GetModeShortCut(handler));
}
}

TModeToolButton::TModeToolButton(QWidget *parent) : QToolButton(parent)
{
    FollowIdleUpdates(this);
}

TContainerModeHandler *TModeToolButton::GetHandler() const
{
    return FindHandler(Container, ModeName);
}

void TModeToolButton::InitiateAction()
{
    TContainerModeHandler *handler = GetHandler();
    if (!handler)
        return;
    setToolTip(HandlerHint(*handler));
    SetButtonImageIndex(*this, GetModeImageIndex(*handler));
    setChecked(Container->ModeHandler() == handler);
    setEnabled(IsModeEnabled(*handler));
}

TModeMenuButton::TModeMenuButton(QWidget *parent) : TMenuButton(parent)
{
    FollowIdleUpdates(this);
}

TContainerModeHandler *TModeMenuButton::GetHandler() const
{
    return FindHandler(Container, ModeName);
}

void TModeMenuButton::InitiateAction()
{
    TContainerModeHandler *handler = GetHandler();
    if (!handler)
        return;
    // The image list is taken from the parent toolbar's property on each pass; if there is none,
    // the button keeps the images it has.
    if (auto *toolbar = qobject_cast<QToolBar *>(parentWidget()))
        if (auto *images = qobject_cast<TCustomImageList *>(toolbar->property("Images").value<QObject *>()))
            SetImages(images);
    setToolTip(HandlerHint(*handler));
    SetGroupNumber(handler->GetSubModeCount());
    SetGroupItem(handler->SubModeGroup, handler->SubModeItem);
    // Taken once, before SetModeHandler is called, so the pressed state below rests on the same
    // answer.
    const bool current = Container->ModeHandler() == handler;
    // Group and Item are read after SetGroupItem, so the container gets the pair as the button now
    // holds it.
    if (current)
        Container->SetModeHandler(handler, Group(), Item());
    OwnerDraw = handler->IsSubModeOwnerDraw();
    if (current)
        SetDown(true);
    else
        Release();
    setEnabled(IsModeEnabled(*handler));
    // An update on every pass would post a new event each time and keep the loop from staying
    // idle.
    if (NeedsRepaint) {
        NeedsRepaint = false;
        update();
    }
}

int ButtonImageIndex(const QWidget &button)
{
    const QVariant index = button.property("ImageIndex");
    return index.isValid() ? index.toInt() : -1;
}

void SetButtonImageIndex(QToolButton &button, int index)
{
    // Idle passes call this repeatedly, so an unchanged index skips rebuilding the icon. The
    // validity test lets the first call through: on a fresh button -1 equals the default, yet it
    // must still be stored.
    if (ButtonImageIndex(button) == index && button.property("ImageIndex").isValid())
        return;
    button.setProperty("ImageIndex", index);
    const QImage image = ToolbarImages ? ToolbarImages->Image(index) : QImage();
    button.setIcon(image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image)));
}

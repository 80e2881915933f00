/*
 * Hosts a control in a top-level window that stays out of focus handling and reports when it ought
 * to close. Showing the window installs it as an event filter on the application and hiding it
 * removes the filter; the watching flag keeps the two paired. The filter turns an outside press or
 * a deactivation into a call of OnCancelMode and does not hide the window itself, so closing is up
 * to the handler.
 */
#include "platform/ui/controls/PopupWindow.h"

#include <QCoreApplication>
#include <QEvent>

namespace {

// A tool-tip window: frameless, above the others, placed exactly, and never activated by the
// window system.
constexpr Qt::WindowFlags PopupFlags = Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus;

bool IsMousePress(const QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::NonClientAreaMouseButtonPress:
        return true;
    default:
        return false;
    }
}

// A menu or another popup of Qt's own: clicks in it belong to whoever opened it.
bool IsInQtPopup(const QWidget *widget)
{
    return widget->window()->windowType() == Qt::Popup;
}

} // namespace

bool IsWidgetWithin(const QWidget *widget, const QWidget *ancestor)
{
    for (; widget; widget = widget->parentWidget())
        if (widget == ancestor)
            return true;
    return false;
}

TPopupWindow::TPopupWindow(QWidget *owner) : QWidget(owner, PopupFlags), owner(owner)
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_X11DoNotAcceptFocus);
    setFocusPolicy(Qt::NoFocus);
}

TPopupWindow::~TPopupWindow()
{
    // A window destroyed while visible takes its filter off here, because the base destructor can
    // no longer reach the hideEvent override.
    if (watching)
        QCoreApplication::instance()->removeEventFilter(this);
}

void TPopupWindow::SetControl(QWidget *newControl)
{
    control = newControl;
    control->setParent(this);
    control->move(0, 0);
    control->setFocusPolicy(Qt::NoFocus);
    // Changing the parent hid the control, so it has to be shown again explicitly.
    control->show();
    resize(control->size());
}

QWidget *TPopupWindow::TakeControl()
{
    QWidget *taken = control;
    control = nullptr;
    if (taken) {
        taken->hide();
        taken->setParent(owner);
    }
    return taken;
}

void TPopupWindow::ShowAt(const QPoint &topLeft)
{
    move(topLeft);
    show();
}

bool TPopupWindow::Contains(const QWidget *widget) const
{
    return IsWidgetWithin(widget, this);
}

void TPopupWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!watching) {
        QCoreApplication::instance()->installEventFilter(this);
        watching = true;
    }
}

void TPopupWindow::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    if (watching) {
        QCoreApplication::instance()->removeEventFilter(this);
        watching = false;
    }
}

bool TPopupWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ApplicationDeactivate || IsOutsideClick(watched, event))
        CancelMode();
    return false;
}

bool TPopupWindow::IsOutsideClick(QObject *watched, QEvent *event) const
{
    // An application-wide filter also sees the press on its way through QWindow objects. Those are
    // passed over, so the cast below is valid.
    if (!IsMousePress(event) || !watched->isWidgetType())
        return false;
    const auto *target = static_cast<const QWidget *>(watched);
    return !Contains(target) && !(owner && IsWidgetWithin(target, owner)) && !IsInQtPopup(target);
}

void TPopupWindow::CancelMode()
{
    if (OnCancelMode)
        OnCancelMode();
}

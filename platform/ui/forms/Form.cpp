/*
 * Gives a QWidget window the life cycle of a form: placing and OnShow when shown, OnCloseQuery
 * before closing, OnHide when hidden and OnDestroy once at the end. Qt's events drive the hooks,
 * and a modal showing runs its own event loop until a result is set or the form is hidden. The
 * main form is kept in a pointer that clears itself when the form is destroyed.
 */
#include "platform/ui/forms/Form.h"

#include "platform/ui/forms/Loadable.h"
#include "platform/ui/forms/WindowCentering.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>

namespace {

QPointer<TForm> &MainFormPointer()
{
    static QPointer<TForm> form;
    return form;
}

Qt::WindowFlags FlagsOf(TFormBorderStyle style)
{
    switch (style) {
    case bsNone:
        return Qt::Window | Qt::FramelessWindowHint;
    case bsDialog:
        return Qt::Dialog;
    case bsToolWindow:
    case bsSizeToolWin:
        return Qt::Tool;
    case bsSingle:
    case bsSizeable:
        break;
    }
    return Qt::Window;
}

} // namespace

TForm::TForm(QWidget *parent) : QWidget(parent, Qt::Window)
{
}

// The children go while the form is still a TForm, so that its components may still reach it
// as one (a storage, say, puts the form's own event handlers back).
TForm::~TForm()
{
    // Before the children go, so that an OnDestroy handler still finds them.
    DoDestroy();
    // Reads the list afresh each time, because deleting a child changes it and may take siblings
    // along.
    while (!children().isEmpty())
        delete children().constFirst();
}

void TForm::SetBorderStyle(TFormBorderStyle value)
{
    if (borderStyle == value)
        return;
    borderStyle = value;
    // Qt hides a visible window when its flags change, so the form must be shown again afterwards.
    // The check above spares that when nothing changes.
    setWindowFlags(FlagsOf(value));
}

TWindowState TForm::WindowState() const
{
    // Tested first, because a window minimized from the maximized state can carry both flags.
    if (isMinimized())
        return wsMinimized;
    if (isMaximized())
        return wsMaximized;
    return wsNormal;
}

void TForm::SetWindowState(TWindowState value)
{
    switch (value) {
    case wsNormal:
        // Changes just the minimized and maximized bits; others, such as full screen, are kept.
        setWindowState(windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
        break;
    case wsMinimized:
        setWindowState((windowState() & ~Qt::WindowMaximized) | Qt::WindowMinimized);
        break;
    case wsMaximized:
        setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
        break;
    }
}

QWidget *TForm::ActiveControl() const
{
    // For a window this is the child that last took the focus, even while the window isn't active.
    // The remembered control answers only when there is none.
    QWidget *focused = focusWidget();
    if (focused && focused != this && isAncestorOf(focused))
        return focused;
    return activeControl;
}

void TForm::SetActiveControl(QWidget *control)
{
    activeControl = control;
    // On a form not yet shown, Qt gives the focus once the form becomes active. A nullptr only
    // forgets the remembered control; the focus stays where it is.
    if (control)
        control->setFocus();
}

void TForm::loaded()
{
    // Cleared first, so that components already see a finished form in their Loaded.
    loading = false;
    // Reaches children at every depth. The list is complete before the first Loaded runs, so
    // components created by a Loaded aren't visited.
    for (QObject *child : findChildren<QObject *>())
        if (auto *component = dynamic_cast<TLoadable *>(child))
            component->Loaded();
}

void TForm::DoDestroy()
{
    if (destroyed)
        return;
    // Set before the handler runs, so a handler that leads back here doesn't raise the event
    // again.
    destroyed = true;
    if (OnDestroy)
        OnDestroy(this);
}

void TForm::showEvent(QShowEvent *event)
{
    // Spontaneous events come from the window system, as when a minimized window is restored; a
    // form the user has moved then stays put. The comparison relies on the four centred positions
    // standing last in TPosition.
    if (!event->spontaneous() && position >= poScreenCenter) {
        int left, top;
        GetCenteredFormPosition(*this, left, top);
        move(left, top);
    }
    QWidget::showEvent(event);
    if (!event->spontaneous() && OnShow)
        OnShow(this);
}

void TForm::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    if (!event->spontaneous() && OnHide)
        OnHide(this);
}

void TForm::closeEvent(QCloseEvent *event)
{
    bool canClose = true;
    if (OnCloseQuery)
        OnCloseQuery(this, canClose);
    // An accepted close hides the window, which also ends a running ShowModal.
    if (canClose)
        event->accept();
    else
        event->ignore();
}

TForm *MainForm()
{
    return MainFormPointer();
}

void SetMainForm(TForm *form)
{
    MainFormPointer() = form;
}

TForm *ActiveForm()
{
    return qobject_cast<TForm *>(QApplication::activeWindow());
}

int TForm::ShowModal()
{
    ModalOwnerScope owner;
    modalResult = 0;
    // Set before show(), since Qt applies a change of modality only when the window is next shown.
    setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    show();
    // Each pass sleeps until events arrive, handles them and tests again, so a result set in a
    // handler ends the loop after that pass. A form closed without a result returns 0.
    while (isVisible() && modalResult == 0)
        loop.processEvents(QEventLoop::WaitForMoreEvents);
    hide();
    setWindowModality(Qt::NonModal);
    return modalResult;
}

void TForm::SetModalResult(int value)
{
    modalResult = value;
}

void GetCenteredFormPosition(const TForm &Form, int &Left, int &Top)
{
    Left = Form.x();
    Top = Form.y();
    // Left and Top already hold the form's own place, which is the answer for the other positions.
    if (Form.Position() < poScreenCenter)
        return;
    const QSize size = Form.size();
    CenterWindowRect(size.width(), size.height(), Left, Top);
}

/*
 * Computes where a window goes and moves it there. The reference is the modal owner, else the
 * active or main form, else the screen alone; the centred position is then pushed back onto the
 * reference's screen. The owner is one static pointer that ModalOwnerScope sets on entry and
 * restores on exit, so scopes nest.
 */
#include "platform/ui/forms/WindowCentering.h"

#include "platform/ui/forms/Form.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {

QPointer<QWidget> &OwnerWindow()
{
    // A QPointer turns null when its window is destroyed, and centring then falls back to the
    // forms.
    static QPointer<QWidget> window;
    return window;
}

QWidget *ReferenceForm()
{
    QWidget *active = ActiveForm();
    if (!active)
        active = MainForm();
    return active;
}

// The screen a window of the reference lies on; the primary screen without one.
QRect ScreenArea(QWidget *reference)
{
    QScreen *screen = reference ? reference->screen() : nullptr;
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect(0, 0, 1024, 768);
}

int KeepInside(int position, int size, int start, int extent)
{
    // The far edge comes first so that the near edge wins: on 0 to 1024, size 300 at 900 moves to
    // 724, while size 1200 gives -176 and then 0.
    if (position + size > start + extent)
        position = start + extent - size;
    if (position < start)
        position = start;
    return position;
}

}  // namespace

QWidget *ModalOwnerWindow()
{
    return OwnerWindow();
}

void SetModalOwnerWindow(QWidget *Window)
{
    OwnerWindow() = Window;
}

ModalOwnerScope::ModalOwnerScope() : previous(OwnerWindow())
{
    SetModalOwnerWindow(QApplication::activeWindow());
}

ModalOwnerScope::~ModalOwnerScope()
{
    SetModalOwnerWindow(previous);
}

void CenterWindowRect(int Width, int Height, int &Left, int &Top)
{
    QWidget *reference = ModalOwnerWindow();
    if (!reference)
        reference = ReferenceForm();
    const QRect screen = ScreenArea(reference);
    if (reference) {
        const QRect frame = reference->frameGeometry();
        Left = frame.left() + (frame.width() - Width) / 2;
        Top = frame.top() + (frame.height() - Height) / 2;
    } else {
        Left = screen.left() + (screen.width() - Width) / 2;
        Top = screen.top() + (screen.height() - Height) / 2;
    }
    Left = KeepInside(Left, Width, screen.left(), screen.width());
    Top = KeepInside(Top, Height, screen.top(), screen.height());
}

void CenterWindow(QWidget &Window)
{
    // An empty frame size would put the window's corner at the centre, so the size hint stands in.
    const QSize size = Window.frameGeometry().size().isEmpty() ? Window.sizeHint()
                                                               : Window.frameGeometry().size();
    int left = Window.x(), top = Window.y();
    CenterWindowRect(size.width(), size.height(), left, top);
    Window.move(left, top);
}

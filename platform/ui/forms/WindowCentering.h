#pragma once

#include <QPointer>
#include <QSize>

class QWidget;

// The window that was active when the current modal showing began; forms and dialogs shown
// meanwhile are centred on it. None outside a modal showing.
QWidget *ModalOwnerWindow();
void SetModalOwnerWindow(QWidget *Window);

// Keeps ModalOwnerWindow set to the active window for its lifetime (a modal showing).
class ModalOwnerScope
{
public:
    ModalOwnerScope();
    ~ModalOwnerScope();
    ModalOwnerScope(const ModalOwnerScope &) = delete;
    ModalOwnerScope &operator=(const ModalOwnerScope &) = delete;

private:
    QPointer<QWidget> previous;
};

// Where a window of Width x Height goes: centred on the modal owner, else on the active form
// (the main form when there is none), else on the screen; then kept on the screen, with a
// window larger than the screen at 0, 0. Left and Top are in and out.
void CenterWindowRect(int Width, int Height, int &Left, int &Top);

// Moves a window to where CenterWindowRect puts it.
void CenterWindow(QWidget &Window);

#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

// A drop-down window that never takes the focus: typing goes on in its owner (an edit, a
// colour selector button) while the window shows a pane or a list under it. It is top-level,
// frameless and above other windows, and is never activated, so the owner's window stays the
// active one and keys keep reaching the owner, which forwards what the pane needs.
//
// While it is visible it watches the application: a mouse press outside the window and its
// owner (menus opened from the pane included), or the application losing activation, calls
// OnCancelMode; the press still reaches its target. The owner answers by posting its own
// close, so that nothing is freed from inside an event handler of the pane.
class TPopupWindow : public QWidget
{
    Q_OBJECT
public:
    // The window belongs to its owner and goes with it.
    explicit TPopupWindow(QWidget *owner);
    ~TPopupWindow() override;

    QWidget *Owner() const { return owner; }
    // Called by an owner that is going away before the window does.
    void ForgetOwner() { owner = nullptr; }

    // Puts the control into the window at (0, 0) and sizes the window to it.
    void SetControl(QWidget *control);
    QWidget *Control() const { return control; }
    // Takes the control out of the window, hidden and given back to the owner (or parentless
    // without an owner), and returns it.
    QWidget *TakeControl();

    // Shows the window at the global position without activating it.
    void ShowAt(const QPoint &topLeft);
    // Whether the widget is the window, is inside it, or is inside a window that drops down
    // from something inside it.
    bool Contains(const QWidget *widget) const;

    std::function<void()> OnCancelMode;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    bool IsOutsideClick(QObject *watched, QEvent *event) const;
    void CancelMode();

    QPointer<QWidget> owner;
    QPointer<QWidget> control;
    bool watching = false;
};

// Whether ancestor is the widget or one of its parents, across window boundaries.
bool IsWidgetWithin(const QWidget *widget, const QWidget *ancestor);

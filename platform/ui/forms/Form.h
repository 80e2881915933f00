#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

enum TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
enum TWindowState { wsNormal, wsMinimized, wsMaximized };
// Where a form goes when it is shown: the four centred settings centre it like a dialog.
enum TPosition {
    poDesigned,
    poDefault,
    poDefaultPosOnly,
    poDefaultSizeOnly,
    poScreenCenter,
    poDesktopCenter,
    poMainFormCenter,
    poOwnerFormCenter,
};

using TNotifyEvent = std::function<void(QObject *Sender)>;
using TCloseQueryEvent = std::function<void(QObject *Sender, bool &CanClose)>;

// The base of the system's forms: a top-level window with the form events, border style,
// window state, active control and the loading protocol. The event hooks are plain members:
// a component may keep the form's own handler and install one of its own that calls it.
class TForm : public QWidget
{
    Q_OBJECT
public:
    explicit TForm(QWidget *parent = nullptr);
    ~TForm() override;

    TNotifyEvent OnShow;
    TNotifyEvent OnHide;
    TCloseQueryEvent OnCloseQuery;
    TNotifyEvent OnDestroy;

    TFormBorderStyle BorderStyle() const { return borderStyle; }
    void SetBorderStyle(TFormBorderStyle value);
    bool IsSizeable() const { return borderStyle == bsSizeable || borderStyle == bsSizeToolWin; }

    TPosition Position() const { return position; }
    void SetPosition(TPosition value) { position = value; }

    // Shows the form modally until it is hidden or closed; the answer is ModalResult.
    int ShowModal();
    int ModalResult() const { return modalResult; }
    // A non-zero result set during a modal showing ends it.
    void SetModalResult(int value);

    TWindowState WindowState() const;
    void SetWindowState(TWindowState value);

    // The control that has, or will get when the form is shown, the keyboard focus.
    QWidget *ActiveControl() const;
    void SetActiveControl(QWidget *control);

    // A form built in code calls beginLoading first and loaded last: loaded hands Loaded to
    // every component of the form that wants it.
    void beginLoading() { loading = true; }
    void loaded();
    bool isLoading() const { return loading; }

    // Raises OnDestroy once. The destructor calls it; a derived form whose handlers use its
    // own members calls it first thing in its destructor.
    void DoDestroy();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    TFormBorderStyle borderStyle = bsSizeable;
    QPointer<QWidget> activeControl;
    bool loading = false;
    bool destroyed = false;
    TPosition position = poDesigned;
    int modalResult = 0;
};

// The application's main form, set by the program's start-up; nullptr when there is none.
TForm *MainForm();
void SetMainForm(TForm *form);

// The form whose window is active, or nullptr.
TForm *ActiveForm();

// The left and top of a form about to be shown: for the four centred positions those that
// CenterWindowRect gives its size, else its own.
void GetCenteredFormPosition(const TForm &Form, int &Left, int &Top);

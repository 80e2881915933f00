/*
 * Covers where dialogs and oversized windows are placed, how message boxes are answered, and how a
 * hook gets ahead of keyboard shortcuts. The main form and ShortCutHook are shared by the whole
 * process, so the tests that set them put them back to null. Tests that open a real modal window
 * queue a timer first, because the call that opens it returns only after the window closes.
 */
#include "platform/ui/forms/Form.h"
#include "platform/ui/forms/MessageDlg.h"
#include "platform/ui/events/PlatformHooks.h"
#include "platform/ui/forms/WindowCentering.h"

#include <QAbstractButton>
#include <QApplication>
#include <QWindow>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScreen>
#include <QShortcut>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// The whole primary screen, including any part that desktop panels cover.
QRect Screen()
{
    return QGuiApplication::primaryScreen()->geometry();
}

}  // namespace

TEST(WindowCentering, ADialogOpenedFromASecondaryWindowIsCentredOnIt)
{
    TForm main;
    main.setGeometry(0, 0, 300, 200);
    SetMainForm(&main);
    main.show();
    TForm secondary;
    secondary.setGeometry(300, 250, 200, 100);
    secondary.show();
    secondary.activateWindow();
    // activateWindow is only a request to the window system, so Qt is also told directly which
    // window is active.
    QApplication::setActiveWindow(&secondary);

    TForm dialog;
    dialog.resize(100, 50);
    // The position names the main form, yet the active secondary window is the one expected to be
    // centred on.
    dialog.SetPosition(poMainFormCenter);
    QPoint placed;
    QTimer::singleShot(0, [&] {
        // Read while the dialog is still modal; after ShowModal returns, the owner is null again.
        placed = dialog.pos();
        EXPECT_EQ(ModalOwnerWindow(), &secondary);
        dialog.SetModalResult(mrOk);
    });
    EXPECT_EQ(dialog.ShowModal(), mrOk);
    const QRect owner = secondary.frameGeometry();
    // Without a window frame this is 300 + (200 - 100) / 2 = 350 across and 250 + (100 - 50) / 2 =
    // 275 down.
    EXPECT_EQ(placed.x(), owner.left() + (owner.width() - 100) / 2);
    EXPECT_EQ(placed.y(), owner.top() + (owner.height() - 50) / 2);
    EXPECT_EQ(ModalOwnerWindow(), nullptr);
    SetMainForm(nullptr);
}

TEST(WindowCentering, WindowsStayOnTheScreen)
{
    // Plain centring would put the first window, 100 pixels larger than the screen each way, at
    // (-50, -50); it is held at the top left corner so that its start stays reachable.
    struct Case {
        int Width, Height;
        QPoint Expected;
    } cases[] = {
        {Screen().width() + 100, Screen().height() + 100, {0, 0}},
        {100, 100, {(Screen().width() - 100) / 2, (Screen().height() - 100) / 2}},
    };
    for (const Case &c : cases) {
        int left = -1, top = -1;
        CenterWindowRect(c.Width, c.Height, left, top);
        EXPECT_EQ(QPoint(left, top), c.Expected);
    }
}

TEST(MessageDlg, ATestRunnerAnswersTheBox)
{
    MessageDlgRequest seen{};
    MessageDlgRunnerScope scope([&](const MessageDlgRequest &request) {
        // Copied, because the request is only a reference handed to the runner and is examined
        // after MessageDlg returns.
        seen = request;
        return int(mrNo);
    });
    EXPECT_EQ(MessageDlg("Сохранить?", mtConfirmation, mbYes | mbNo), mrNo);
    EXPECT_EQ(seen.Text, "Сохранить?");
    EXPECT_EQ(seen.Buttons, unsigned(mbYes | mbNo));
}

TEST(MessageDlg, TheRealBoxHasRussianButtonsAndClosesWithCancel)
{
    QStringList buttons;
    QTimer::singleShot(0, [&] {
        QWidget *box = QApplication::activeModalWidget();
        ASSERT_NE(box, nullptr);
        for (auto *button : box->findChildren<QAbstractButton *>())
            buttons << button->text();
        // Closing the box without pressing a button must count as Cancel.
        box->close();
    });
    EXPECT_EQ(MessageDlg("Текст", mtWarning, mbYes | mbNo | mbCancel), mrCancel);
    // Sorted because the order in which the buttons are found is not part of the check.
    buttons.sort();
    EXPECT_EQ(buttons, (QStringList{"Да", "Нет", "Отмена"}));
}

TEST(PlatformHooks, TheShortCutHookDecidesBeforeTheShortcuts)
{
    InstallShortCutHookFilter();
    TForm form;
    auto *edit = new QLineEdit(&form);
    int fired = 0;
    auto *shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_K), &form);
    QObject::connect(shortcut, &QShortcut::activated, [&] { ++fired; });
    form.show();
    QApplication::setActiveWindow(&form);
    edit->setFocus();

    auto press = [&] {
        // Sent to the window rather than to the edit. windowHandle() is null until the native
        // window exists, so the form must be shown before press is called.
        QKeyEvent down(QEvent::KeyPress, Qt::Key_K, Qt::ControlModifier);
        QWindow *window = form.windowHandle();
        QApplication::sendEvent(window, &down);
    };
    press();
    EXPECT_EQ(fired, 1);  // no hook: the platform's own handling
    // A hook that returns 1 takes the key: the shortcut count stays at 1 and the edit receives no
    // text.
    ShortCutHook = [](QObject *, QKeyEvent *) { return std::uint8_t(1); };
    press();
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(edit->text(), "");
    ShortCutHook = nullptr;
}

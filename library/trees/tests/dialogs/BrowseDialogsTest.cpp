/*
 * Runs the folder and computer dialogs through their real modal Execute calls, with a timer
 * callback standing in for the user. Each test sets the dialog's properties and queues its answer
 * before calling Execute, because Execute does not return until the dialog is closed. The callback
 * finds the active modal dialog, reads what it needs, then clicks OK or rejects. Values read
 * inside the callback go into captured locals, and these are checked together with the dialog's
 * properties after Execute has returned.
 */
#include "library/trees/dialogs/ComputerDialog.h"
#include "library/trees/dialogs/FolderDialog.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <functional>

namespace {

// Runs Answer on the modal dialog once it is shown.
void AnswerFromTimer(const std::function<void(QDialog *)> &Answer)
{
    // A zero timer cannot fire until an event loop runs, and here that is the loop inside Execute.
    // Answer is captured by value because this function has returned by then.
    QTimer::singleShot(0, qApp, [Answer] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        Answer(dialog);
    });
}

QPushButton *OkOf(QDialog *dialog)
{
    return dialog->findChild<QPushButton *>("OK");
}

TEST(FolderDialog, ARefusingFolderTestKeepsOkDisabled)
{
    QTemporaryDir root;
    ASSERT_TRUE(QDir(root.path()).mkdir("inner"));
    TFolderDialog dialog;
    dialog.Root = root.path();
    dialog.Directory = root.path() + "/inner";
    QStringList tested;
    dialog.OnFolderTest = [&](QObject *, const QString &Directory, bool &CanAccept) {
        tested << Directory;
        CanAccept = false;
    };
    // Starts as true so that the test also fails if the callback never runs.
    bool okEnabled = true;
    AnswerFromTimer([&](QDialog *shown) {
        okEnabled = OkOf(shown)->isEnabled();
        shown->reject();
    });
    EXPECT_FALSE(dialog.Execute());
    EXPECT_FALSE(okEnabled);
    ASSERT_FALSE(tested.isEmpty());
    EXPECT_EQ(tested.last(), QDir::cleanPath(root.path() + "/inner"));
    // The folder test sees the cleaned path, but a rejected dialog leaves Directory exactly as it
    // was assigned.
    EXPECT_EQ(dialog.Directory, root.path() + "/inner");
}

TEST(FolderDialog, AnAcceptedFolderBecomesTheDirectory)
{
    QTemporaryDir root;
    ASSERT_TRUE(QDir(root.path()).mkdir("inner"));
    TFolderDialog dialog;
    dialog.Root = root.path();
    dialog.Directory = root.path() + "/inner";
    AnswerFromTimer([](QDialog *shown) {
        ASSERT_TRUE(OkOf(shown)->isEnabled());
        OkOf(shown)->click();
    });
    EXPECT_TRUE(dialog.Execute());
    EXPECT_EQ(dialog.Directory, QDir::cleanPath(root.path() + "/inner"));
}

TEST(FolderDialog, ABadRootBrowsesFromTheFileSystemRoot)
{
    // An empty, a missing and a relative root all fall back to "/".
    for (const QString &root : {QString(), QStringLiteral("/no/such/folder"), QStringLiteral("relative/path")}) {
        TFolderDialog dialog;
        dialog.Root = root;
        EXPECT_EQ(dialog.RootPath(), "/") << root.toStdString();
    }
    TFolderDialog dialog;
    dialog.Root = "/no/such/folder";
    AnswerFromTimer([](QDialog *shown) { OkOf(shown)->click(); });
    EXPECT_TRUE(dialog.Execute());
    EXPECT_EQ(dialog.Directory, "/");
}

TEST(FolderDialog, ScreenCenterCentresTheBrowser)
{
    TFolderDialog dialog;
    dialog.Options = fdoScreenCenter | fdoNoNetwork;
    // Far outside the tolerance, so an offset that was never measured cannot pass.
    QPoint offset(1000, 1000);
    AnswerFromTimer([&](QDialog *shown) {
        const QRect screen = shown->screen()->geometry();
        offset = shown->frameGeometry().center() - screen.center();
        shown->reject();
    });
    EXPECT_FALSE(dialog.Execute());
    // One pixel of slack, because QRect::center() rounds to whole pixels when a size is even.
    EXPECT_LE(std::abs(offset.x()), 1);
    EXPECT_LE(std::abs(offset.y()), 1);
}

TEST(ComputerDialog, ReturnsTheEnteredNameWithoutLeadingBackslashes)
{
    TComputerDialog dialog;
    dialog.Computer = "OLD";
    dialog.Instruction = "Выберите компьютер";
    QString shownName;
    AnswerFromTimer([&](QDialog *shown) {
        auto *edit = shown->findChild<QLineEdit *>("EditBox");
        shownName = edit->text();
        // The literal holds two backslash characters before SERVER, and both must be gone from
        // Computer.
        edit->setText("\\\\SERVER");
        OkOf(shown)->click();
    });
    EXPECT_TRUE(dialog.Execute());
    EXPECT_EQ(shownName, "OLD");
    EXPECT_EQ(dialog.Computer, "SERVER");

    // The second run is cancelled, so the name accepted by the first run has to survive.
    AnswerFromTimer([](QDialog *shown) { shown->reject(); });
    EXPECT_FALSE(dialog.Execute());
    EXPECT_EQ(dialog.Computer, "SERVER");
}

} // namespace

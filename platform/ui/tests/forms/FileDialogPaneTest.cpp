/*
 * Runs the file dialog modally with an extra pane and checks the order of the events it reports
 * and who owns the pane. Execute blocks until the dialog closes, so each test first queues a
 * zero-delay timer, which fires inside the modal loop and dismisses the window from there.
 */
#include "platform/ui/forms/FileDialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A dialog with a pane that records the events the desktop dialog hands it.
struct PaneDialog : TOpenDialog
{
    // Owned here although the window parents it while showing. Qt parents delete their children,
    // so the pane must be unparented before the window goes, or it would be deleted twice.
    std::unique_ptr<QLabel> pane = std::make_unique<QLabel>("pane");
    QStringList events;
    bool paneInWindow = false;
    QString suffixAtShow;

    PaneDialog() : TOpenDialog(nullptr, TFileDialogKind::SavePicture) {}
    QWidget *ExtraPane() override { return pane.get(); }
    void DoShow() override
    {
        events << "show";
        // isVisibleTo asks whether the pane would show along with its window, so the answer does
        // not depend on the window being on screen yet.
        paneInWindow = Window() && Window()->isAncestorOf(pane.get()) && pane->isVisibleTo(Window());
        suffixAtShow = Window() ? Window()->defaultSuffix() : QString();
    }
    void DoSelectionChange(const QString &) override { events << "select"; }
    void DoTypeChange() override { events << QStringLiteral("type %1").arg(FilterIndex); }
    void DoClose() override { events << "close"; }
};

TEST(FileDialogPane, TheDesktopDialogCarriesThePaneAndReportsItsEvents)
{
    PaneDialog dialog;
    dialog.Filter = "Первые (*.a)|*.a|Вторые (*.b)|*.b";
    dialog.DefaultExt = "a";
    QTimer::singleShot(0, [] {
        auto *window = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(window->testOption(QFileDialog::DontUseNativeDialog));
        window->selectNameFilter(window->nameFilters().at(1));
        // Selecting a filter from code is not a user's choice, so the signal that reports one is
        // emitted by hand.
        emit window->filterSelected(window->nameFilters().at(1));
        window->reject();
    });
    EXPECT_FALSE(dialog.Execute());
    EXPECT_TRUE(dialog.paneInWindow);
    EXPECT_EQ(dialog.suffixAtShow, "a");
    ASSERT_FALSE(dialog.events.isEmpty());
    EXPECT_EQ(dialog.events.first(), "show");
    // FilterIndex counts from one: nameFilters().at(1) is the second filter and is reported as
    // "type 2".
    EXPECT_TRUE(dialog.events.contains("type 2"));
    EXPECT_EQ(dialog.events.last(), "close");
    // The pane is the dialog's again, and the window is gone.
    EXPECT_EQ(dialog.pane->parent(), nullptr);
    EXPECT_EQ(dialog.Window(), nullptr);

    // The next showing carries the pane again.
    dialog.paneInWindow = false;
    QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
    EXPECT_FALSE(dialog.Execute());
    EXPECT_TRUE(dialog.paneInWindow);
}

TEST(FileDialogPane, TheOldStyleOptionLeavesThePaneOut)
{
    PaneDialog dialog;
    dialog.Options |= ofOldStyleDialog;
    QTimer::singleShot(0, [] {
        if (auto *window = qobject_cast<QFileDialog *>(QApplication::activeModalWidget()))
            window->reject();
    });
    EXPECT_FALSE(dialog.Execute());
    // With this option not even the show and close events are reported.
    EXPECT_TRUE(dialog.events.isEmpty());
}

} // namespace

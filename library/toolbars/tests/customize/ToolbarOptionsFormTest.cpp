/*
 * Drives the dialog that customises toolbars: its toolbar list, its commands page with the strip,
 * the hint delays and the way it is drawn. Some tests build the dialog directly over a
 * configuration, others run the modal Customize with steps queued to execute inside it. Edits
 * reach the configuration while the dialog is open, which is why cancelling has to put the old
 * state back. Child widgets are found by object name, so renaming one in the dialog means changing
 * it here too.
 */
#include "library/toolbars/customize/CommandEntryDelegate.h"
#include "library/toolbars/customize/ToolbarOptionsForm.h"
#include "library/toolbars/customize/ToolbarStrip.h"
#include "library/toolbars/customize/StripGeometry.h"
#include "library/toolbars/tests/ToolbarFixtures.h"
#include "library/toolbars/tests/docking/ApplyFixture.h"

#include "library/controls/edits/FloatEdit.h"
#include "platform/com/streams/MemoryStream.h"
#include "platform/ui/forms/Hints.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QLabel>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

namespace {
// Takes the configuration's saved form as a snapshot, so two states can be compared byte for byte.
QByteArray Configuration(TDocToolbars &toolbars)
{
    TMemoryStream memory;
    toolbars.SaveToStream(memory, true, false);
    return memory.Bytes();
}

bool CommandsPageShown(TToolbarOptionsForm &form)
{
    auto *pages = form.findChild<QTabWidget *>(QStringLiteral("PageControl"));
    // The tab is asked and not the page, because a page that is not current is hidden even when
    // its tab is available.
    return pages->isTabVisible(pages->indexOf(form.findChild<QWidget *>(QStringLiteral("TabCommands"))));
}

void Click(TToolbarOptionsForm &form, const char *button)
{
    // The name must belong to an existing button, as the result is used at once.
    form.findChild<QPushButton *>(QString::fromLatin1(button))->click();
}

// Runs the customisation with the test's steps on the open dialog.
bool Customize(TDocToolbars &toolbars, std::function<void(TToolbarOptionsForm &)> steps)
{
    // Customize blocks in the dialog's own event loop, so the steps are queued beforehand and run
    // once that loop turns. They have to end with accept or reject, or Customize would not return.
    QTimer::singleShot(0, [steps] {
        auto *form = qobject_cast<TToolbarOptionsForm *>(QApplication::activeModalWidget());
        EXPECT_NE(form, nullptr);
        if (form)
            steps(*form);
    });
    return toolbars.Customize();
}
}

TEST(ToolbarOptions, CancelRestoresTheConfigurationExactly)
{
    ToolbarForm f;
    f.AddFixed(QStringLiteral("Main"));
    TUserToolbar &user = f.toolbars->AddUserToolbar();
    user.Caption = QStringLiteral("Мои");
    user.AddItem(-1, ikSeparator, -1, {}, {}, {});
    f.Apply();
    const QByteArray before = Configuration(*f.toolbars);
    // The toolbar added in the dialog takes the next identifier, and its control would carry that
    // number as its tag.
    const int addedId = user.Id + 1;

    const bool accepted = Customize(*f.toolbars, [](TToolbarOptionsForm &form) {
        Click(form, "ButtonAdd");
        auto *panels = form.findChild<QListWidget *>(QStringLiteral("ListPanels"));
        // A new user toolbar is listed first, so row 0 is the one just added.
        panels->item(0)->setText(QStringLiteral("Новая"));
        auto *pages = form.findChild<QTabWidget *>(QStringLiteral("PageControl"));
        pages->setCurrentWidget(form.findChild<QWidget *>(QStringLiteral("TabCommands")));
        form.ChooseCategory(0);
        EXPECT_NE(form.CurrentToolbar(), nullptr);
        // At x = 5 the drop place is the start of the strip, before the first item.
        form.StripDragOver(5);
        form.StripDrop(5, false);
        form.reject();
    });
    EXPECT_FALSE(accepted);
    // Controls removed by the cancel are deleted through posted events, which must be delivered
    // before looking for them.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Hexadecimal text makes a mismatch readable in the test's output.
    EXPECT_EQ(Configuration(*f.toolbars).toHex(), before.toHex());
    EXPECT_EQ(f.Control(addedId), nullptr);
    EXPECT_NE(f.Control(addedId - 1), nullptr);
}

TEST(ToolbarOptions, TheCommandsPageNeedsAUserToolbar)
{
    ToolbarForm f;
    f.AddFixed(QStringLiteral("Main"));
    // The configuration learns of the fixed toolbar here, by reading the form's controls.
    f.toolbars->UpdateFromForm();
    TToolbarOptionsForm form(*f.toolbars);
    EXPECT_FALSE(CommandsPageShown(form));
    Click(form, "ButtonAdd");
    EXPECT_TRUE(CommandsPageShown(form));
    EXPECT_EQ(f.toolbars->GetCount(), 2);
    // The toolbar just added is the selected one, so it is deleted; the fixed toolbar that remains
    // has no commands to edit.
    Click(form, "ButtonDelete");
    EXPECT_FALSE(CommandsPageShown(form));
    EXPECT_EQ(f.toolbars->GetCount(), 1);
}

TEST(ToolbarOptions, DeletingTheLastToolbarSelectsTheNewLast)
{
    ToolbarForm f;
    f.AddFixed(QStringLiteral("One"));
    f.AddFixed(QStringLiteral("Two"));
    f.toolbars->UpdateFromForm();
    f.toolbars->AddUserToolbar();
    f.toolbars->AddUserToolbar();
    TToolbarOptionsForm form(*f.toolbars);
    auto *panels = form.findChild<QListWidget *>(QStringLiteral("ListPanels"));
    ASSERT_EQ(panels->count(), 4);
    // The two user toolbars stand in rows 0 and 1, ahead of the fixed ones, so a user toolbar is
    // deleted.
    panels->setCurrentRow(1);
    Click(form, "ButtonDelete");
    EXPECT_EQ(panels->count(), 3);
    // The selection stays at row 1 of the three that remain instead of being lost or jumping to
    // the top.
    EXPECT_EQ(panels->currentRow(), 1);
}

TEST(ToolbarOptions, CommandsAreDroppedOntoTheStripAndDraggedOff)
{
    ToolbarForm f;
    TCustomContainer view;
    AddMode(view, QStringLiteral("Pan"), QStringLiteral("&Сдвиг"), 349);
    f.toolbars->Container = &view;
    TUserToolbar &user = f.toolbars->AddUserToolbar();
    TToolbarOptionsForm form(*f.toolbars);
    form.ChooseToolbar(&user);
    form.ChooseCategory(0);
    auto *commands = form.findChild<QListWidget *>(QStringLiteral("ListActions"));
    // The category lists the container's one mode and a separator entry. The mode is shown without
    // its ampersand, and the separator has no image, hence -1.
    ASSERT_EQ(commands->count(), 2);
    EXPECT_EQ(commands->item(0)->text(), QStringLiteral("Сдвиг"));
    EXPECT_EQ(commands->item(0)->data(TCommandEntryDelegate::CommandImageRole).toInt(), 349);
    EXPECT_EQ(commands->item(1)->data(TCommandEntryDelegate::CommandImageRole).toInt(), -1);
    form.show();
    form.findChild<QTabWidget *>(QStringLiteral("PageControl"))
        ->setCurrentWidget(form.findChild<QWidget *>(QStringLiteral("TabCommands")));
    commands->setCurrentRow(0);
    // Grabbing the list makes its entries paint, so drawing them is exercised as well.
    EXPECT_FALSE(commands->grab().isNull());
    commands->setCurrentRow(0);
    ASSERT_TRUE(form.StripDragOver(5));
    form.StripDrop(5, false);
    commands->setCurrentRow(1);
    // Both drops are at x = 5, which means index 0, so the separator dropped second lands in front
    // of the mode.
    form.StripDrop(5, false);
    ASSERT_EQ(user.GetItemCount(), 2);
    EXPECT_EQ(user.GetItem(0).Kind, ikSeparator);
    EXPECT_EQ(user.GetItem(1).Kind, ikViewMode);
    EXPECT_EQ(user.GetItem(1).Name, QStringLiteral("Pan"));
    // The dropped item brings the mode's image number along.
    EXPECT_EQ(user.GetItem(1).ImageIndex, 349);
    // The first position refused to the right of the strip is 11 past its end.
    EXPECT_FALSE(form.StripDragOver(StripEnd(user) + 11));

    // A button dragged off the strip and dropped nowhere goes.
    auto *strip = form.findChild<TToolbarStrip *>();
    // The selected index tells the dialog which item is being dragged, here the mode after the
    // separator.
    strip->SelectedIndex = 1;
    form.StripDragOver(20);
    // Passing over the strip does not count as a drop: ending the drag with false still removes
    // the item.
    form.DragEnded(false);
    ASSERT_EQ(user.GetItemCount(), 1);
    EXPECT_EQ(user.GetItem(0).Kind, ikSeparator);
}

TEST(ToolbarOptions, HintSecondsBecomeMilliseconds)
{
    ToolbarForm f;
    // The pause belongs to the whole application, so it is saved here and put back at the end to
    // keep other tests unaffected.
    const int savedPause = ApplicationHintPause();
    const bool accepted = Customize(*f.toolbars, [](TToolbarOptionsForm &form) {
        auto *pause = form.findChild<TFloatEdit *>(QStringLiteral("EditHintPause"));
        // The limits are in seconds, as the person types them: 10 for the pause and 1000 for the
        // hiding delay.
        EXPECT_EQ(pause->MaxValue(), 10);
        EXPECT_EQ(form.findChild<TFloatEdit *>(QStringLiteral("EditHintHidePause"))->MaxValue(), 1000);
        // The field holds seconds and the application milliseconds, so 0.25 becomes 250.
        pause->SetValue(0.25L);
        form.findChild<QGroupBox *>(QStringLiteral("CheckPanelHints"))->setChecked(true);
        form.accept();
    });
    EXPECT_TRUE(accepted);
    EXPECT_EQ(ApplicationHintPause(), 250);
    InstallHintTimingStyle();
    // The pause reaches Qt's tool tips as the wake-up delay that the installed style reports.
    EXPECT_EQ(QApplication::style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay), 250);
    SetApplicationHintPause(savedPause);
}

TEST(ToolbarOptions, EscapeWhileRenamingKeepsTheDialogAndTheName)
{
    ToolbarForm f;
    f.toolbars->AddUserToolbar().Caption = QStringLiteral("Мои");
    TToolbarOptionsForm form(*f.toolbars);
    form.show();
    auto *panels = form.findChild<QListWidget *>(QStringLiteral("ListPanels"));
    panels->setCurrentRow(0);
    // Editing opens a line edit inside the list, which is how it can be found as the list's child.
    panels->editItem(panels->item(0));
    auto *editor = panels->findChild<QLineEdit *>();
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral("Другое"));
    // The editor has to use up the key: if Escape reached the dialog, it would close it.
    QTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(panels->item(0)->text(), QStringLiteral("Мои"));
    // The configuration is checked too, since a rename in the list is passed on to the toolbar.
    EXPECT_EQ(f.toolbars->GetToolbar(0).GetCaption(), QStringLiteral("Мои"));
}

TEST(ToolbarOptions, ACheckSwitchesTheToolbarOfItsOwnItem)
{
    ToolbarForm f;
    f.AddFixed(QStringLiteral("Main"));
    f.toolbars->UpdateFromForm();
    f.toolbars->AddUserToolbar().Caption = QStringLiteral("Первая");
    f.toolbars->AddUserToolbar().Caption = QStringLiteral("Вторая");
    TToolbarOptionsForm form(*f.toolbars);
    auto *panels = form.findChild<QListWidget *>(QStringLiteral("ListPanels"));
    // User toolbars are listed newest first, the fixed ones after them.
    ASSERT_EQ(panels->count(), 3);
    ASSERT_EQ(panels->item(1)->text(), QStringLiteral("Первая"));
    panels->item(1)->setCheckState(Qt::Unchecked);
    // Row 2 is the fixed toolbar, but index 2 in the configuration is the second user toolbar.
    // Taking the row for an index would therefore hide the wrong one.
    panels->item(2)->setCheckState(Qt::Unchecked);
    for (int i = 0; i < f.toolbars->GetCount(); ++i) {
        const TDocToolbar &toolbar = f.toolbars->GetToolbar(i);
        // Only the toolbar of row 0 was left checked, so it alone may still be visible.
        EXPECT_EQ(toolbar.Visible, toolbar.GetCaption() == QStringLiteral("Вторая")) << toolbar.GetCaption().toStdString();
    }
    // The check reaches the control on the form at once, without Apply. The form is never shown,
    // so the control's own hidden flag is asked and not whether it is on screen.
    EXPECT_TRUE(f.host->findChild<TDockableToolbar *>(QStringLiteral("Main"))->isHidden());
}

namespace {

// The rightmost column of a picture that holds a pixel darker than the ground.
int RightmostInk(const QImage &image)
{
    // Columns are scanned from the right, so the first dark pixel found gives the answer. The
    // limit of 128 expects dark text on a light ground, and a picture without ink gives -1.
    for (int x = image.width() - 1; x >= 0; --x)
        for (int y = 0; y < image.height(); ++y)
            if (qGray(image.pixel(x, y)) < 128)
                return x;
    return -1;
}

} // namespace

// As a person sees it: every page fits the room the dialog gives it at its size, the
// toolbars caption draws its mnemonic instead of an ampersand, and a long command is cut
// with "…" instead of a horizontal scroll bar.
TEST(ToolbarOptions, PagesFitTheDialogAndShowTheirTextsWhole)
{
    ToolbarForm f;
    TCustomContainer view;
    AddMode(view, QStringLiteral("Long"),
            QStringLiteral("Режим с очень длинным названием, которое не помещается в список команд"), 349);
    f.toolbars->Container = &view;
    TUserToolbar &user = f.toolbars->AddUserToolbar();
    user.Caption = QStringLiteral("Пользовательская панель с длинным названием");
    TToolbarOptionsForm form(*f.toolbars);
    form.show();
    // Sizes are meaningful only once the window is shown and its layout has run.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    EXPECT_EQ(form.size(), QSize(400, 305));
    auto *pages = form.findChild<QTabWidget *>(QStringLiteral("PageControl"));
    for (int page = 0; page < pages->count(); ++page) {
        pages->setCurrentIndex(page);
        // A page that has just become current is laid out while events are processed, so its size
        // is read after that.
        QCoreApplication::processEvents();
        const QSize wanted = pages->widget(page)->sizeHint();
        const QSize room = pages->widget(page)->size();
        // A page that wants more than its room would have its contents squeezed or cut.
        EXPECT_LE(wanted.width(), room.width()) << page;
        EXPECT_LE(wanted.height(), room.height()) << page;
    }

    pages->setCurrentIndex(0);
    QLabel *caption = nullptr;
    // Only the caption's last word is looked for, because an ampersand inside the text would
    // defeat a match on the whole.
    for (QLabel *label : form.findChildren<QLabel *>())
        if (label->text().contains(QStringLiteral("инструментов:")))
            caption = label;
    ASSERT_NE(caption, nullptr);
    // Columns count from 0, so adding 1 turns the last inked column into a width.
    const int drawn = RightmostInk(caption->grab().toImage()) + 1;
    const int plain = caption->fontMetrics().horizontalAdvance(QStringLiteral("Панели инструментов:"));
    // An ampersand drawn as a character would widen the text by far more than the 2 pixels allowed
    // for uneven glyph edges.
    EXPECT_LE(std::abs(drawn - plain), 2) << "drawn " << drawn << ", text without the ampersand " << plain;

    pages->setCurrentWidget(form.findChild<QWidget *>(QStringLiteral("TabCommands")));
    form.ChooseToolbar(&user);
    form.ChooseCategory(0);
    auto *commands = form.findChild<QListWidget *>(QStringLiteral("ListActions"));
    ASSERT_GT(commands->count(), 0);
    QCoreApplication::processEvents();
    EXPECT_FALSE(commands->horizontalScrollBar()->isVisible());
    // The selection and the focus are taken off the list, as a highlight or focus frame would
    // count as ink at its edge.
    commands->setCurrentRow(-1);
    form.findChild<QPushButton *>(QStringLiteral("ButtonOk"))->setFocus();
    const QImage list = commands->viewport()->grab().toImage();
    // Ink in the last column would mean that the text runs on past the view instead of ending in
    // "…".
    EXPECT_LT(RightmostInk(list), commands->viewport()->width() - 1) << "the text stops before the list's edge";
}

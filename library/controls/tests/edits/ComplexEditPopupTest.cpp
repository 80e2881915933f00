/*
 * Drives an edit's drop-down pane with synthetic keys and mouse events inside an active dialog,
 * covering both the combo list and a custom pane. A test opens the pane with F4, the button or
 * DropDown(), acts on it, and then reads the edit's text, its recorded notifications and closeUps.
 * Some steps finish only later: a posted close and an outside click are checked after events have
 * run, and a closed pane is freed by a deferred delete. Tests that watch the freeing therefore
 * flush those deletes themselves.
 */
#include "library/controls/tests/edits/ComplexEditTesting.h"
#include "library/controls/edits/ComboSpeedButton.h"
#include "library/controls/edits/ModifyTimer.h"
#include "library/controls/edits/PopupListBox.h"
#include "platform/testing/QtPrinters.h"
#include "platform/ui/forms/Hints.h"

#include <QApplication>
#include <QDialog>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// An edit whose drop-down is a pane of its own making.
class PaneEdit : public CountingEdit
{
public:
    using CountingEdit::CountingEdit;
    // Turns null when the pane is deleted, which is how the tests see that it was freed.
    QPointer<QWidget> lastPane;

protected:
    // Supplies the pane outside combo mode; with combo mode on, the edit shows a TPopupListBox
    // instead. The size set here is the one the popup window takes over.
    QWidget *CreatePopupControl() override
    {
        auto *pane = new QPushButton(QStringLiteral("pane"), this);
        pane->setObjectName(QStringLiteral("Pane"));
        pane->resize(140, 90);
        lastPane = pane;
        return pane;
    }
};

// Numbered from 1, so row 3 holds "item 4".
QStringList Items(int count)
{
    QStringList items;
    for (int i = 1; i <= count; ++i)
        items.append(QStringLiteral("item %1").arg(i));
    return items;
}

// Sends the event straight to the viewport, so even a point outside it reaches the list.
void MoveMouse(TPopupListBox *list, const QPoint &at)
{
    QMouseEvent move(QEvent::MouseMove, at, list->viewport()->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &move);
}

// Both events go to the list's viewport whatever lies under the point, so a position beyond its
// edge is not treated as a click elsewhere.
void ClickWithin(TPopupListBox *list, const QPoint &at)
{
    const QPoint global = list->viewport()->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &press);
    // A release names its button as the cause but no longer lists it among the held ones.
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &release);
}

// No event loop is running in a test, and processEvents() alone leaves deferred deletes pending,
// so they are sent explicitly, here for all objects.
void DeleteLaterObjects()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class ComplexEditPopupTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        form.setGeometry(50, 50, 400, 300);
        edit = new PaneEdit(&form);
        edit->setObjectName(QStringLiteral("edit"));
        edit->setGeometry(10, 10, 150, 21);
        edit->OnCloseUp = [this](QObject *, bool selected) { closeUps.push_back(selected); };
        elsewhere = new QPushButton(QStringLiteral("elsewhere"), &form);
        elsewhere->setGeometry(200, 250, 80, 24);
        // As the default button it would be pressed by a Return that leaks out of the edit;
        // defaultPresses shows whether that happened.
        elsewhere->setDefault(true);
        QObject::connect(elsewhere, &QPushButton::clicked, [this] { ++defaultPresses; });
        form.show();
        form.activateWindow();
        // Focus and key handling need an active window, so the edit is given the focus only after
        // this wait.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        edit->setFocus();
    }

    void TearDown() override { StopModifyTimer(nullptr); }

    // Opens through the keyboard and finds the list by its object name; the result is null if no
    // list came up, so callers assert it first. May be called again after the pane has closed.
    TPopupListBox *OpenList(int count)
    {
        edit->SetComboMode(true);
        edit->SetComboItems(Items(count));
        QTest::keyClick(edit, Qt::Key_F4);
        return form.findChild<TPopupListBox *>(QStringLiteral("ComboList"));
    }

    QPoint RowCentre(TPopupListBox *list, int row) { return list->visualRect(list->model()->index(row, 0)).center(); }

    // Owns the edit and the button as child widgets and deletes them with itself.
    QDialog form;
    PaneEdit *edit = nullptr;
    QPushButton *elsewhere = nullptr;
    std::vector<bool> closeUps;
    int defaultPresses = 0;
};

} // namespace

TEST_F(ComplexEditPopupTest, TheListDropsDownUnderItsEditWithEightRowsOfFifteen)
{
    TPopupListBox *list = OpenList(15);
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(edit->IsDroppedDown());
    EXPECT_EQ(edit->PopupWindow()->pos(), edit->mapToGlobal(QPoint(0, edit->height())));
    // 15 items are too many to show at once, so there are 8 rows, plus 2 pixels beyond the rows
    // themselves.
    EXPECT_EQ(list->height(), list->ItemHeight() * 8 + 2);
    EXPECT_EQ(list->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_GE(list->width(), edit->width());
    EXPECT_EQ(QApplication::focusWidget(), edit) << "the pane never takes the focus";
    EXPECT_FALSE(ApplicationShowHint()) << "no hints while the pane is open";
    edit->CloseUp(false);
    // The hint setting is application-wide, so closing has to restore it.
    EXPECT_TRUE(ApplicationShowHint());
}

TEST_F(ComplexEditPopupTest, TheSelectionFollowsTheMouseAndReleasePicks)
{
    edit->SetText(QStringLiteral("item 2"));
    TPopupListBox *list = OpenList(5);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->currentRow(), 1) << "the edit's text is selected";
    const QPointer<TPopupListBox> alive(list);
    // Moving alone selects the row under the mouse; no button is held.
    MoveMouse(list, RowCentre(list, 3));
    EXPECT_EQ(list->currentRow(), 3);
    QTest::mouseClick(list->viewport(), Qt::RightButton, {}, RowCentre(list, 0));
    EXPECT_EQ(list->currentRow(), 3);
    EXPECT_TRUE(edit->IsDroppedDown()) << "a right click does nothing";
    const int changesBefore = edit->changes;
    // The left click picks row 3, which is the fourth item.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, RowCentre(list, 3));
    EXPECT_FALSE(edit->IsDroppedDown());
    EXPECT_EQ(edit->EditText(), QStringLiteral("item 4"));
    EXPECT_GT(edit->changes, changesBefore) << "the pick is the user's change";
    EXPECT_EQ(edit->modifies.back(), std::make_pair(mrEnter, QStringLiteral("item 4")));
    EXPECT_EQ(closeUps, std::vector<bool>{true});
    // Closing happens inside the list's own mouse handler, so the list may only be deleted
    // afterwards.
    DeleteLaterObjects();
    EXPECT_TRUE(alive.isNull()) << "the list is freed once its handler is over";
}

TEST_F(ComplexEditPopupTest, ReleaseBelowTheLastItemPicksNothing)
{
    TPopupListBox *list = OpenList(3);
    ASSERT_NE(list, nullptr);
    // Three items fit without scrolling, so a point 4 pixels past the viewport's bottom lies below
    // the last one.
    const QPoint below(5, list->viewport()->height() + 4);
    MoveMouse(list, below);
    EXPECT_EQ(list->currentRow(), -1);
    ClickWithin(list, below);
    // Gives a posted close the chance to run before the pane is checked for still being open.
    QCoreApplication::processEvents();
    EXPECT_TRUE(edit->IsDroppedDown());
    EXPECT_EQ(edit->EditText(), QString());
}

TEST_F(ComplexEditPopupTest, KeysStayInTheEditAndReachTheList)
{
    TPopupListBox *list = OpenList(4);
    ASSERT_NE(list, nullptr);
    // The edit is empty, so no row is selected at first: the first Down goes to row 0, the second
    // to row 1.
    QTest::keyClick(edit, Qt::Key_Down);
    QTest::keyClick(edit, Qt::Key_Down);
    EXPECT_EQ(list->currentRow(), 1);
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_FALSE(edit->IsDroppedDown());
    EXPECT_EQ(edit->EditText(), QStringLiteral("item 2"));
    EXPECT_EQ(defaultPresses, 0) << "the pick does not press the default button";

    // The second round ends with Escape, which keeps the earlier pick as the text and reports
    // false to OnCloseUp.
    OpenList(4);
    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_FALSE(edit->IsDroppedDown());
    EXPECT_EQ(edit->EditText(), QStringLiteral("item 2"));
    EXPECT_EQ(closeUps, (std::vector<bool>{true, false}));
}

TEST_F(ComplexEditPopupTest, AnOutsideClickClosesThePaneAndThePaneIsFreedLater)
{
    QTest::keyClick(edit, Qt::Key_F4);
    ASSERT_TRUE(edit->IsDroppedDown());
    const QPointer<QWidget> pane = edit->lastPane;
    EXPECT_EQ(edit->PopupControl(), pane.data());
    EXPECT_EQ(edit->PopupWindow()->size(), QSize(140, 90));
    QTest::mouseClick(pane, Qt::LeftButton);
    EXPECT_TRUE(edit->IsDroppedDown()) << "a click in the pane keeps it";
    QTest::mouseClick(elsewhere, Qt::LeftButton);
    EXPECT_EQ(defaultPresses, 1) << "the click still reaches its target";
    // The click itself is delivered first; the close is checked once pending events have run.
    QCoreApplication::processEvents();
    EXPECT_FALSE(edit->IsDroppedDown());
    EXPECT_EQ(closeUps, std::vector<bool>{false});
    DeleteLaterObjects();
    EXPECT_TRUE(pane.isNull());
}

TEST_F(ComplexEditPopupTest, APostedCloseTheButtonAndTheStateOfTheEditCloseOrKeepItShut)
{
    QTest::keyClick(edit, Qt::Key_F4);
    ASSERT_TRUE(edit->IsDroppedDown());
    PostMessage(edit, WM_CLOSEUP_PANE);
    // The message is only queued, so the pane stays open until events are processed.
    EXPECT_TRUE(edit->IsDroppedDown());
    QCoreApplication::processEvents();
    EXPECT_FALSE(edit->IsDroppedDown());

    edit->Button()->click();
    EXPECT_TRUE(edit->IsDroppedDown());
    edit->Button()->click();
    EXPECT_FALSE(edit->IsDroppedDown()) << "a second drop-down closes";
    // One close came from the posted message, the other from the second button click.
    EXPECT_EQ(closeUps.size(), 2u);

    edit->SetReadOnly(true);
    edit->DropDown();
    EXPECT_FALSE(edit->IsDroppedDown());
    EXPECT_EQ(closeUps.size(), 2u) << "no OnCloseUp for a pane that was not open";
}

TEST_F(ComplexEditPopupTest, OnDropDownCancelsAndTheMadePaneWaitsForTheNextDropDown)
{
    bool cancel = true;
    edit->OnDropDown = [&](QObject *, bool &handled) { handled = cancel; };
    edit->DropDown();
    EXPECT_FALSE(edit->IsDroppedDown());
    const QPointer<QWidget> made = edit->lastPane;
    cancel = false;
    edit->DropDown();
    EXPECT_TRUE(edit->IsDroppedDown());
    // Comparing the pointers shows that the pane was made before OnDropDown was asked and then
    // reused: had the cancelled attempt made none, made would be null here.
    EXPECT_EQ(edit->lastPane, made);
}

TEST_F(ComplexEditPopupTest, AProgramAssignedPaneIsShownAsItIsAndNeverFreed)
{
    QWidget assigned;
    assigned.resize(60, 40);
    edit->SetPopupControl(&assigned);
    edit->DropDown();
    EXPECT_EQ(edit->PopupWindow()->size(), QSize(60, 40));
    edit->CloseUp(true);
    // A pane the edit had made itself would be deleted at this point.
    DeleteLaterObjects();
    EXPECT_EQ(edit->PopupControl(), &assigned);
    // Takes the local widget back before it goes out of scope.
    edit->SetPopupControl(nullptr);
}

TEST_F(ComplexEditPopupTest, NearTheBottomOfTheScreenThePaneOpensAbove)
{
    const QRect screen = edit->screen()->geometry();
    // The edit ends 31 pixels below the form's top, leaving about 29 pixels of screen for a pane
    // 90 pixels high.
    form.move(screen.left() + 20, screen.bottom() - 60);
    QCoreApplication::processEvents();
    edit->DropDown();
    ASSERT_TRUE(edit->IsDroppedDown());
    const QRect shown = edit->PopupWindow()->geometry();
    // bottom() is the last row inside the rectangle, so one more gives the edge that must touch
    // the edit's top.
    EXPECT_EQ(shown.bottom() + 1, edit->mapToGlobal(QPoint(0, 0)).y());
    EXPECT_TRUE(screen.contains(shown));
}

TEST_F(ComplexEditPopupTest, ComboItemsAreConvertedAndOnComboHooksChooseTheSelection)
{
    struct IntegerItems : PaneEdit
    {
        // An item without a value is left out of the list: "007" becomes "7", while "x" and the
        // empty item fail to convert and disappear, leaving two rows.
        std::optional<QString> ConvertComboItem(const QString &item) const override
        {
            bool ok = false;
            const int value = item.toInt(&ok);
            return ok ? std::optional<QString>(QString::number(value)) : std::nullopt;
        }
    };
    auto *integers = new IntegerItems;
    // setParent() leaves a widget hidden, so show() has to follow.
    integers->setParent(&form);
    integers->setGeometry(10, 100, 150, 21);
    integers->show();
    integers->SetComboMode(true);
    integers->SetComboItems({QStringLiteral("007"), QStringLiteral("x"), QString(), QStringLiteral("12")});
    // -2 is neither a row nor the -1 of an empty selection, so an uncalled handler shows up.
    int selectedHandedOn = -2;
    integers->OnComboDropDown = [](QObject *, int &selected) { selected = 1; };
    integers->OnComboSelected = [&](QObject *, int index) { selectedHandedOn = index; };
    integers->DropDown();
    auto *list = qobject_cast<TPopupListBox *>(integers->PopupControl());
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("7"));
    EXPECT_EQ(list->currentRow(), 1);
    integers->PressReturn();
    // The index counts rows of the filtered list: "12" is row 1 there, though it was given fourth.
    EXPECT_EQ(selectedHandedOn, 1);
    EXPECT_EQ(integers->EditText(), QString()) << "OnComboSelected takes the pick instead";
}

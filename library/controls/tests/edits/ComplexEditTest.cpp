/*
 * Checks when an edit tells its owner about a new value, and how typing, focus, keys, the wheel
 * and program writes lead there. The test edits record user changes in changes and each
 * notification, with its reason and text, in modifies. A notification compares the text with the
 * one last notified, so the same value is not reported twice. The pending notification and the
 * guard against nested ones reach across edits, which is why several tests use two of them. The
 * later tests cover the None state, painting, colours and the placement of the parts.
 */
#include "library/controls/tests/edits/ComplexEditTesting.h"
#include "library/controls/edits/ComboSpeedButton.h"
#include "library/controls/edits/ModifyTimer.h"
#include "platform/base/Color.h"
#include "platform/testing/QtPrinters.h"
#include "platform/ui/forms/Form.h"

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace {

using Modifies = std::vector<std::pair<TModifyReason, QString>>;

class ComplexEditTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        form.setGeometry(50, 50, 400, 200);
        edit = new CountingEdit(&form);
        edit->setObjectName(QStringLiteral("edit"));
        edit->setGeometry(10, 10, 150, 21);
        other = new CountingEdit(&form);
        other->setObjectName(QStringLiteral("other"));
        other->setGeometry(10, 60, 150, 21);
        ok = new QPushButton(QStringLiteral("OK"), &form);
        ok->setGeometry(10, 120, 80, 24);
        ok->setDefault(true);
        QObject::connect(ok, &QPushButton::clicked, [this] { ++okPresses; });
        form.show();
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        edit->setFocus();
    }

    // Runs while the form and its edits still exist, so the timer is stopped before they are
    // destroyed.
    void TearDown() override { StopModifyTimer(nullptr); }

    // dx counts from the edit's right edge and dy from its top. The event goes to the edit
    // directly, so the edit itself must decide whether the point is close enough. A delta of 120
    // is one notch.
    void Wheel(int dx, int dy, int delta, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        const QPointF at(edit->width() + dx, dy);
        QWheelEvent wheel(at, edit->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, modifiers,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(edit, &wheel);
    }

    // Owns the widgets below; one that a test deletes early simply leaves the form's children.
    QDialog form;
    CountingEdit *edit = nullptr;
    CountingEdit *other = nullptr;
    QPushButton *ok = nullptr;
    int okPresses = 0;
};

} // namespace

TEST_F(ComplexEditTest, APauseInTypingNotifiesOnceWithTheTextOfItsMoment)
{
    edit->SetModifyTimeout(40);
    QTest::keyClicks(edit, QStringLiteral("a"));
    EXPECT_TRUE(edit->modifies.empty());
    // Three times the timeout, so the timer has surely fired.
    QTest::qWait(120);
    EXPECT_EQ(edit->modifies, (Modifies{{mrTimeout, "a"}}));

    edit->modifies.clear();
    // "b" leaves a notification pending and "c" delivers it. By then the text is already "abc", so
    // the timer started by "c" later finds nothing new.
    QTest::keyClicks(edit, QStringLiteral("bc"));
    EXPECT_EQ(edit->modifies, (Modifies{{mrTimeout, "abc"}})) << "the next change delivers the pending one";
    QTest::qWait(120);
    EXPECT_EQ(edit->modifies.size(), 1u) << "nothing new when the pause ends";
    EXPECT_EQ(edit->changes, 3);
}

TEST_F(ComplexEditTest, LeavingTheEditNotifiesOnceAndTheTimerThenFindsNothing)
{
    edit->SetModifyTimeout(40);
    QTest::keyClicks(edit, QStringLiteral("a"));
    other->setFocus();
    EXPECT_EQ(edit->modifies, (Modifies{{mrExit, "a"}}));
    // The timer was still pending when the focus left; it fires in this wait and finds the text
    // already notified.
    QTest::qWait(120);
    EXPECT_EQ(edit->modifies.size(), 1u);
    edit->setFocus();
    other->setFocus();
    EXPECT_EQ(edit->modifies.size(), 1u) << "leaving an unchanged edit notifies nothing";
}

TEST_F(ComplexEditTest, AChangeInAnotherEditDeliversThePendingNotificationAtOnce)
{
    // A second is far longer than the test's typing takes, so what arrives here comes from the
    // other edit's change or the destruction, not from the timer.
    edit->SetModifyTimeout(1000);
    other->SetModifyTimeout(1000);
    QTest::keyClicks(edit, QStringLiteral("1"));
    QTest::keyClicks(other, QStringLiteral("2"));
    EXPECT_EQ(edit->modifies, (Modifies{{mrTimeout, "1"}}));
    EXPECT_TRUE(other->modifies.empty());

    // Destroying an edit delivers its own pending notification. The edit's own list is gone by
    // then, so the notice is collected outside it.
    Modifies delivered;
    // The handler still reads the edit's text while that edit is being destroyed.
    other->OnModify = [&delivered, edit = other](QObject *, TModifyReason reason) {
        delivered.emplace_back(reason, edit->EditText());
    };
    delete other;
    other = nullptr;
    EXPECT_EQ(delivered, (Modifies{{mrTimeout, "2"}}));
}

TEST_F(ComplexEditTest, ProgramWritesRaiseNoChangeAndADueNotificationOfAReadOnlyEditIsDropped)
{
    edit->SetModifyTimeout(30);
    // A program's write notifies at once with mrManual, but does not count as a user's change.
    edit->SetValue(5);
    EXPECT_EQ(edit->changes, 0);
    EXPECT_EQ(edit->modifies, (Modifies{{mrManual, "5"}}));
    edit->SetValue(5);
    EXPECT_EQ(edit->modifies.size(), 1u) << "the same value twice notifies once";
    QTest::qWait(80);
    EXPECT_EQ(edit->modifies.size(), 1u) << "a program's write starts no timer";

    QTest::keyClicks(edit, QStringLiteral("7"));
    // The typed "7" has started the 30 ms timer; turning read-only before it is due drops the
    // notification.
    edit->SetReadOnly(true);
    QTest::qWait(80);
    EXPECT_EQ(edit->modifies.size(), 1u);
}

TEST_F(ComplexEditTest, ModifyTimeoutIsClamped)
{
    // Values outside 0 to 1000000 are moved to the nearer limit.
    edit->SetModifyTimeout(-5);
    EXPECT_EQ(edit->ModifyTimeout(), 0);
    edit->SetModifyTimeout(2000000);
    EXPECT_EQ(edit->ModifyTimeout(), 1000000);
}

TEST_F(ComplexEditTest, ANotificationThatStartsWhileAnotherRunsIsDropped)
{
    // Writes to the second edit while the first one's notification is still running, so the guard
    // is held at that moment.
    edit->OnModify = [this](QObject *, TModifyReason reason) {
        edit->modifies.emplace_back(reason, edit->EditText());
        other->SetValue(42);
    };
    edit->SetValue(1);
    EXPECT_EQ(edit->modifies.size(), 1u);
    EXPECT_EQ(other->EditText(), QStringLiteral("42"));
    // The value arrived but its notification was dropped, not queued for later.
    EXPECT_TRUE(other->modifies.empty());
    other->SetValue(43);
    EXPECT_EQ(other->modifies, (Modifies{{mrManual, "43"}})) << "the guard is free again";
}

TEST_F(ComplexEditTest, AFailingHandlerFreesTheGuard)
{
    bool fail = true;
    edit->OnModify = [&](QObject *, TModifyReason) {
        if (fail)
            throw Exception(QStringLiteral("сбой"));
    };
    // The exception passes out through SetValue(), so the guard has to be released during
    // unwinding; otherwise the next edit's notification would be lost.
    EXPECT_THROW(edit->SetValue(1), Exception);
    fail = false;
    other->SetValue(2);
    EXPECT_EQ(other->modifies.size(), 1u);
}

TEST(ComplexEditLoadingTest, LoadingAFormNotifiesNothing)
{
    TForm form;
    // Between beginLoading() and loaded() neither a write nor an explicit Modify() notifies.
    form.beginLoading();
    auto *edit = new CountingEdit(&form);
    edit->SetValue(12);
    edit->Modify(mrExit);
    form.loaded();
    EXPECT_TRUE(edit->modifies.empty());
    // Loading still records the text as last notified, which is why the Modify() below finds no
    // difference.
    EXPECT_EQ(edit->LastModifyText(), QStringLiteral("12"));
    edit->Modify(mrExit);
    EXPECT_TRUE(edit->modifies.empty()) << "the loaded value counts as notified";
}

TEST_F(ComplexEditTest, StepKeysTheWheelAndTheArrowsStepTheValue)
{
    edit->SetValue(0);
    edit->modifies.clear();
    edit->SetModifyByUpDown(true);
    ASSERT_NE(edit->Arrows(), nullptr);
    edit->Arrows()->Button(btNext)->click();
    EXPECT_EQ(edit->EditText(), QStringLiteral("1"));
    struct Case
    {
        int key;
        Qt::KeyboardModifiers modifiers;
        int value;
    };
    // Each row continues from the value before it, starting at 1. Plain arrows step by 1, Page Up
    // and Ctrl by 10, Shift with an arrow by 100, while Shift with Page Down steps by only 1: 121
    // becomes 120.
    const Case cases[] = {
        {Qt::Key_Up, Qt::NoModifier, 2},        {Qt::Key_Down, Qt::NoModifier, 1},
        {Qt::Key_PageUp, Qt::NoModifier, 11},   {Qt::Key_Up, Qt::ControlModifier, 21},
        {Qt::Key_Up, Qt::ShiftModifier, 121},   {Qt::Key_PageDown, Qt::ShiftModifier, 120},
        {Qt::Key_Down, Qt::ControlModifier, 110},
    };
    for (const Case &c : cases) {
        QTest::keyClick(edit, Qt::Key(c.key), c.modifiers);
        EXPECT_EQ(edit->EditText().toInt(), c.value) << c.key << " " << c.modifiers;
    }
    // Seven keys and the arrow click before them, each notified at once.
    EXPECT_EQ(edit->modifies.size(), std::size(cases) + 1);
    EXPECT_EQ(edit->modifies.back(), std::make_pair(mrUpDown, QStringLiteral("110")));
    EXPECT_EQ(edit->changes, int(std::size(cases)) + 1);

    QTest::keyClick(edit, Qt::Key_PageUp, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_PageDown, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Home, Qt::ControlModifier);
    // These keys step nothing; they ask for a limit, which the test edit records.
    EXPECT_EQ(edit->limits, (std::vector<TLimitValue>{lvMaximum, lvMinimum, lvZero}));

    // 20 pixels to the right of the edit still counts as on it: 110 + 1 = 111. Shift makes the
    // next notch 100, giving 11.
    Wheel(20, 5, 120);
    EXPECT_EQ(edit->EditText(), QStringLiteral("111"));
    Wheel(20, 5, -120, Qt::ShiftModifier);
    EXPECT_EQ(edit->EditText(), QStringLiteral("11"));
    Wheel(40, 5, 120);
    // 60 pixels below the bottom edge.
    Wheel(0, 60 + edit->height(), 120);
    EXPECT_EQ(edit->EditText(), QStringLiteral("11")) << "too far from the edit";
}

TEST_F(ComplexEditTest, WithoutEditorOnlyTheButtonChangesTheValue)
{
    int buttonClicks = 0;
    struct ButtonEdit : CountingEdit
    {
        int *clicks;
        void ButtonClick() override { ++*clicks; }
    };
    // The local struct has only the default constructor, so the parent is set afterwards and the
    // edit shown explicitly.
    auto *locked = new ButtonEdit;
    locked->setParent(&form);
    // Must be set before any key is sent, because ButtonClick() writes through it.
    locked->clicks = &buttonClicks;
    locked->SetEditorEnabled(false);
    locked->SetButtonShow(false);
    locked->SetText(QStringLiteral("5"));
    locked->show();
    locked->UpdatePartsEnabled();
    QTest::keyClicks(locked, QStringLiteral("12"));
    QTest::keyClick(locked, Qt::Key_Up);
    QTest::keyClick(locked, Qt::Key_Delete);
    EXPECT_EQ(locked->EditText(), QStringLiteral("5"));
    EXPECT_FALSE(locked->Arrows()->isEnabled());
    QTest::keyClick(locked, Qt::Key_F4);
    QTest::keyClick(locked, Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(buttonClicks, 2) << "F4 and Alt+Down press even a hidden button";
    // Read-only blocks the button as well, so the count stays at 2.
    locked->SetReadOnly(true);
    QTest::keyClick(locked, Qt::Key_F4);
    EXPECT_EQ(buttonClicks, 2);
}

TEST_F(ComplexEditTest, ReturnReachesTheDefaultButtonAsModifyByReturnSays)
{
    struct Case
    {
        TModifyByReturn mode;
        int presses;
        size_t modifies;
    };
    // Return may press the default button, notify, or do both: mbrNone only presses,
    // mbrDisableDialogEnter only notifies, mbrEnableDialogEnter does both.
    const Case cases[] = {{mbrNone, 1, 0}, {mbrDisableDialogEnter, 0, 1}, {mbrEnableDialogEnter, 1, 1}};
    for (const Case &c : cases) {
        okPresses = 0;
        edit->modifies.clear();
        edit->SetModifyByReturn(c.mode);
        // A different text for each mode, since an unchanged one would not be notified whatever
        // the mode.
        edit->SetText(QString::number(int(c.mode) + 100));
        QTest::keyClick(edit, Qt::Key_Return);
        EXPECT_EQ(okPresses, c.presses) << c.mode;
        EXPECT_EQ(edit->modifies.size(), c.modifies) << c.mode;
        if (c.modifies) {
            EXPECT_EQ(edit->modifies[0].first, mrEnter);
        }
    }
}

TEST_F(ComplexEditTest, NoneIsAnEmptyEditThatIsNeverNotified)
{
    edit->SetValue(3);
    edit->modifies.clear();
    edit->SetNone(true);
    EXPECT_EQ(edit->EditText(), QStringLiteral("3")) << "without AllowNone there is no None";
    edit->SetAllowNone(true);
    // Allowing None does not clear the edit: it still holds "3".
    EXPECT_FALSE(edit->GetNone());
    edit->SetNone(true);
    EXPECT_TRUE(edit->GetNone());
    EXPECT_EQ(edit->EditText(), QString());
    // The text went from "3" to empty, so leaving would normally notify; None suppresses it.
    other->setFocus();
    EXPECT_TRUE(edit->modifies.empty());
}

TEST_F(ComplexEditTest, AnUnfocusedEditPaintsItsValueTextAndNoneInGrey)
{
    struct PlaceholderEdit : CountingEdit
    {
        QString GetValueText() const override { return GetNone() ? QStringLiteral("(нет)") : EditText(); }
    };
    auto *shown = new PlaceholderEdit;
    shown->setParent(&form);
    shown->setGeometry(200, 10, 120, 21);
    shown->SetArrowsShow(false);
    shown->SetButtonShow(false);
    shown->show();
    // The value text is painted only while the edit lacks the focus.
    other->setFocus();
    // Returns the grey level of the darkest pixel, skipping 3 pixels on each side so that the
    // frame does not count. Lower is darker.
    const auto darkest = [shown] {
        const QImage image = shown->grab().toImage();
        int result = 255;
        for (int y = 3; y < image.height() - 3; ++y)
            for (int x = 3; x < image.width() - 3; ++x)
                result = std::min(result, qGray(image.pixel(x, y)));
        return result;
    };
    // The edit is still empty, so allowing None is enough to make it None and bring up the
    // placeholder.
    shown->SetAllowNone(true);
    const int grey = qGray(ColorToQColor(Colors::clGrayText).rgb());
    EXPECT_NEAR(darkest(), grey, 40) << "the placeholder is drawn, in grey";
    shown->SetValue(888);
    EXPECT_LT(darkest(), grey - 40) << "a value is drawn in the text colour";
}

TEST_F(ComplexEditTest, EnabledSetsTheColoursAndTheParts)
{
    edit->SetEnabled(false);
    EXPECT_FALSE(edit->isEnabled());
    EXPECT_FALSE(edit->Button()->isEnabled());
    EXPECT_EQ(edit->palette().color(QPalette::Text), ColorToQColor(Colors::clGrayText));
    EXPECT_EQ(edit->palette().color(QPalette::Base), ColorToQColor(Colors::clBtnFace));
    edit->SetEnabled(true);
    EXPECT_TRUE(edit->Button()->isEnabled());
    // Enabling restores the window colour and not just the parts.
    EXPECT_EQ(edit->palette().color(QPalette::Base), ColorToQColor(Colors::clWindow));
}

TEST_F(ComplexEditTest, PartsSitAtTheRightEdgeAndSizeFollowsTheBorder)
{
    edit->SetButtonShow(true);
    edit->SetArrowsShow(false);
    // The button alone takes 16 pixels plus one; with the arrows shown as well, the margin is 16 +
    // 16 = 32.
    EXPECT_EQ(edit->textMargins().right(), 17);
    // The button's top offset serves as the frame's thickness, so the gap on its right must be the
    // same.
    const int frame = edit->Button()->geometry().top();
    EXPECT_EQ(edit->Button()->geometry().right(), edit->width() - 1 - frame);
    edit->SetArrowsShow(true);
    EXPECT_EQ(edit->textMargins().right(), 32);
    EXPECT_EQ(edit->Arrows()->geometry().right() + 1, edit->Button()->geometry().left());
    EXPECT_EQ(edit->height(), 21);
    edit->SetBorderStyle(bsNone);
    // Without a border the edit is 4 pixels lower in height, and the text gets a left margin of 1
    // instead.
    EXPECT_EQ(edit->height(), 17);
    EXPECT_EQ(edit->textMargins().left(), 1);
}

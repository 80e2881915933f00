/*
 * Drives the drop-down calendar and clock of a date-time edit as a user would, and reads the
 * outcome from the edit's text. Each test sets a value, opens the pane that fits the style, and
 * then clicks a cell, button, caption or dial. The value changes at once, while closing is only
 * posted, so the tests look at the drop-down state before and after delivering posted events.
 * Month and year moves post no closing and leave the pane open.
 */
#include "library/controls/datetime/DateTimeEdit.h"
#include "library/controls/drawing/ColorBlending.h"
#include "library/controls/panes/DatePanel.h"
#include "library/controls/panes/PopupControls.h"
#include "library/controls/panes/TimePanel.h"
#include "library/controls/tests/edits/ValueEditsTesting.h"

#include <QMenu>
#include <QMouseEvent>
#include <QToolButton>

namespace {

// Both events are sent synchronously, so the handlers have finished when this returns. The release
// reports no held button, as Qt does once the last one is up.
void Click(QWidget *widget, const QPoint &at, Qt::MouseButton button = Qt::LeftButton)
{
    const QPoint global = widget->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, button, button, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, button, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

void DeliverPostedMessages()
{
    // This delivers what was posted so far without entering an event loop, so the test controls
    // exactly when the pane may close.
    QCoreApplication::sendPostedEvents();
}

class DateTimePanesTest : public ValueEditTest<TTimeEdit>
{
protected:
    template <typename Pane>
    Pane *Open()
    {
        edit->DropDown();
        // The edit's style decides which pane is made, so the cast gives null when the wrong kind
        // was opened.
        return qobject_cast<Pane *>(edit->PopupControl());
    }
};

} // namespace

TEST_F(DateTimePanesTest, ACalendarPickClosesThePaneOnTheNextTurn)
{
    edit->SetStyle(dtDateTime);
    // A quarter of a day is 06:00. Picking another day must replace only the whole part of the
    // value, which is why the time reappears in the text below.
    edit->SetDateTime(EncodeDate(2009, 3, 17) + 0.25);
    auto *pane = Open<TDatePanel>();
    ASSERT_TRUE(pane);
    EXPECT_EQ(pane->findChild<QLabel *>(QStringLiteral("YearCaption"))->text(), QStringLiteral("2009 г."));
    // Row 1 column 0 is Monday 23-02-2009; row 2 column 2 is Wednesday 4 March.
    Click(pane->Grid(), QPoint(4 + 27 * 2 + 5, 16 + 15 + 3));
    EXPECT_TRUE(edit->IsDroppedDown()); // the click's own handlers finish first
    EXPECT_EQ(edit->EditText(), QStringLiteral("04-03-2009 06:00:00"));
    DeliverPostedMessages();
    EXPECT_FALSE(edit->IsDroppedDown());
}

TEST_F(DateTimePanesTest, ArrowsMoveTheMonthAndTheYearAndKeepThePaneOpen)
{
    // A month back from January crosses into the previous year, and December forward crosses
    // again. Day 31 survives since both months have it.
    edit->SetDateTime(EncodeDate(2009, 1, 31));
    auto *pane = Open<TDatePanel>();
    pane->findChild<QToolButton *>(QStringLiteral("PrevMonthButton"))->click();
    EXPECT_EQ(edit->EditText(), QStringLiteral("31-12-2008"));
    pane->findChild<QToolButton *>(QStringLiteral("NextYearButton"))->click();
    EXPECT_EQ(edit->EditText(), QStringLiteral("31-12-2009"));
    pane->findChild<QToolButton *>(QStringLiteral("NextMonthButton"))->click();
    EXPECT_EQ(edit->EditText(), QStringLiteral("31-01-2010"));
    // Delivering the events first makes the next check meaningful, because a posted closing would
    // take effect here.
    DeliverPostedMessages();
    EXPECT_TRUE(edit->IsDroppedDown());
}

TEST_F(DateTimePanesTest, TheYearMenuListsFourYearsEachSide)
{
    edit->SetDateTime(EncodeDate(2009, 3, 17));
    auto *pane = Open<TDatePanel>();
    pane->ShowYearMenu(QPoint(300, 300));
    QMenu *menu = pane->YearMenu();
    ASSERT_TRUE(menu);
    QStringList captions;
    QStringList checked;
    for (QAction *item : menu->actions()) {
        captions.append(item->text());
        if (item->isChecked())
            checked.append(item->text());
    }
    // The ampersand sits before the last digit, which gives the nine years different accelerator
    // keys, since their last digits 5 to 9 and 0 to 3 do not repeat.
    EXPECT_EQ(captions, (QStringList{"200&5", "200&6", "200&7", "200&8", "200&9", "201&0", "201&1", "201&2", "201&3"}));
    EXPECT_EQ(checked, QStringList{"200&9"});
    // The last of the nine entries is 2009 + 4 = 2013, and day and month stay as they were.
    menu->actions().at(8)->trigger();
    EXPECT_EQ(edit->EditText(), QStringLiteral("17-03-2013"));
    menu->hide();
}

TEST_F(DateTimePanesTest, TheMonthMenuMarksTheShownMonth)
{
    edit->SetDateTime(EncodeDate(2009, 3, 31));
    auto *pane = Open<TDatePanel>();
    pane->ShowMonthMenu(QPoint(300, 300));
    QMenu *menu = pane->MonthMenu();
    // Twelve months leave four further entries, so a position in the menu is not the month number
    // less one once the first separator has passed.
    ASSERT_EQ(menu->actions().size(), 16);
    EXPECT_TRUE(menu->actions().at(3)->isChecked()); // 1, 2, separator, 3
    EXPECT_TRUE(menu->actions().at(2)->isSeparator());
    menu->actions().at(1)->trigger();
    // February 2009 has no 31st, so the day is cut to the last one of the month and does not run
    // over into March.
    EXPECT_EQ(edit->EditText(), QStringLiteral("28-02-2009"));
    menu->hide();
}

TEST_F(DateTimePanesTest, TheTodayCaptionPicksTodayAndCloses)
{
    // The clock is fixed before the pane opens, so the caption and the picked date agree on any
    // day the test runs. The time of 18:00 does not show, as this style writes the date only.
    NowScope clock(EncodeDate(2010, 5, 9) + 0.75);
    auto *pane = Open<TDatePanel>();
    auto *today = pane->findChild<TPopupLabel *>(QStringLiteral("TodayCaption"));
    EXPECT_TRUE(today->text().startsWith(QStringLiteral("Сегодня: ")));
    Click(today, QPoint(5, 5));
    EXPECT_EQ(edit->EditText(), QStringLiteral("09-05-2010"));
    DeliverPostedMessages();
    EXPECT_FALSE(edit->IsDroppedDown());
}

TEST_F(DateTimePanesTest, TheHourButtonSetsTheHourAndCloses)
{
    edit->SetStyle(dtTime);
    edit->SetDateTime(EncodeTime(9, 41, 0, 0));
    auto *pane = Open<TTimePanel>();
    ASSERT_TRUE(pane);
    pane->findChild<QToolButton *>(QStringLiteral("Hour12Button"))->click();
    // An hour button sets a full hour: the 41 minutes of the old value are cleared, not kept.
    EXPECT_EQ(edit->EditText(), QStringLiteral("12:00:00"));
    EXPECT_TRUE(edit->IsDroppedDown());
    DeliverPostedMessages();
    EXPECT_FALSE(edit->IsDroppedDown());
}

TEST_F(DateTimePanesTest, DraggingOnTheClockPicksTheNearerHalfOfTheDay)
{
    edit->SetStyle(dtTime);
    edit->SetDateTime(EncodeTime(14, 0, 0, 0));
    auto *pane = Open<TTimePanel>();
    TTimeSelector *dial = pane->Dial();
    // A point straight right of the centre is 3 o'clock. From 14:00 that is one hour to 15:00 but
    // eleven to 03:00, so the afternoon is taken.
    const QPoint threeOClock(dial->width() / 2 + 30, dial->height() / 2);
    Click(dial, threeOClock);
    EXPECT_EQ(edit->EditText(), QStringLiteral("15:00:00"));
    DeliverPostedMessages();
    EXPECT_FALSE(edit->IsDroppedDown());
}

TEST_F(DateTimePanesTest, TheClockShowsTheHandsOfTheValue)
{
    edit->SetStyle(dtTime);
    edit->SetDateTime(EncodeTime(3, 0, 0, 0));
    auto *pane = Open<TTimePanel>();
    const QImage image = pane->Dial()->Render();
    const int cx = image.width() / 2;
    const int cy = image.height() / 2;
    // Lightness runs from 0 to 255, so the limit accepts dark greys and softened edges while the
    // light face stays well above it.
    const auto dark = [&](int x, int y) { return image.pixelColor(x, y).lightness() < 100; };
    EXPECT_TRUE(dark(cx, cy));
    EXPECT_TRUE(dark(cx + 20, cy)); // the hour hand at 3, 80 % black; the centre under the minute hand
    // The sides opposite the hands stay light, which shows that neither hand reaches 20 pixels
    // behind the centre.
    EXPECT_FALSE(dark(cx - 20, cy));
    EXPECT_FALSE(dark(cx, cy + 20));
    // At 3:00 the minute hand points straight up, so this pixel has its colour, mixed 600 to 400
    // from the caption and window colours.
    EXPECT_EQ(image.pixelColor(cx, cy - 20), ColorToQColor(BlendColors(Colors::clActiveCaption, Colors::clWindow, 600, 400)));
}

/*
 * Checks the pieces a drop-down needs, from plain geometry to a live window. The placement tests
 * compare computed positions and need no window. The message and hint tests send events through
 * Qt, and the dialog test answers Execute with a lambda, so no user is needed. The window tests
 * share a fixture that shows an active form with a popup at one of its buttons, then look at that
 * scene or click around it while cancel calls are counted.
 */
#include "platform/ui/forms/FileDialogs.h"
#include "platform/ui/forms/Hints.h"
#include "platform/ui/controls/PopupPlacement.h"
#include "platform/ui/controls/PopupWindow.h"
#include "platform/ui/events/PostedMessage.h"
#include "platform/testing/QtPrinters.h"

#include <QApplication>
#include <QHelpEvent>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

struct PlacementCase
{
    const char *name;
    QRect owner;
    QSize size;
    QRect screen;
    QPoint expected;
    bool above;
};

class MessageCatcher : public QObject
{
public:
    bool event(QEvent *event) override
    {
        // The type has to be checked before the cast below, since other Qt events come here too
        // and are left to QObject.
        if (event->type() != TMessageEvent::EventType())
            return QObject::event(event);
        auto *message = static_cast<TMessageEvent *>(event);
        received.push_back({message->Msg, message->WParam, message->LParam});
        return true;
    }
    std::vector<std::tuple<int, std::intptr_t, std::intptr_t>> received;
};

// Installed as an event filter, it counts the events of one type that get as far as the watched
// object. It returns false, so watching does not change what the object receives.
class EventCounter : public QObject
{
public:
    explicit EventCounter(QEvent::Type type) : type(type) {}
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == type)
            ++count;
        return false;
    }
    QEvent::Type type;
    int count = 0;
};

} // namespace

TEST(PopupPlacementTest, OpensUnderItsOwnerOrWhereTheScreenHasRoom)
{
    const QRect screen(0, 0, 800, 600);
    // Under an owner at y 100 with height 21 the popup starts at 121, and 121 + 200 fits into 600.
    // At y 500 it would end at 721, so it goes to 500 - 200 = 300. A height of 500 above y 400
    // would start at -100 and is held at 0. At the right edge x becomes 800 - 150 = 650.
    const PlacementCase cases[] = {
        {"below", {100, 100, 120, 21}, {150, 200}, screen, {100, 121}, false},
        {"above near the bottom", {100, 500, 120, 21}, {150, 200}, screen, {100, 300}, true},
        {"too tall, more room above", {100, 400, 120, 21}, {150, 500}, screen, {100, 0}, true},
        {"too tall, more room below", {100, 150, 120, 21}, {150, 500}, screen, {100, 100}, true},
        {"kept left of the right edge", {750, 100, 40, 21}, {150, 200}, screen, {650, 121}, false},
        {"kept right of the left edge", {-20, 100, 40, 21}, {150, 200}, screen, {0, 121}, false},
        {"on the edit's own screen", {900, 500, 120, 21}, {150, 200}, {800, 0, 1024, 768}, {900, 521}, false},
        {"bottom of a second screen", {900, 700, 120, 21}, {150, 200}, {800, 0, 1024, 768}, {900, 500}, true},
    };
    for (const PlacementCase &c : cases) {
        const PopupPlacement placement = PlacePopup(c.owner, c.size, c.screen);
        EXPECT_EQ(placement.topLeft, c.expected) << c.name;
        EXPECT_EQ(placement.above, c.above) << c.name;
    }
}

TEST(PopupPlacementTest, AMenuOpensAtItsPointAndKeepsTheButtonClear)
{
    const QRect screen(0, 0, 800, 600);
    // Near the bottom 590 + 200 passes 600, so the menu goes above the excluded rectangle: 573 -
    // 200 = 373. At the right x is held at 800 - 150 = 650.
    const QRect button(300, 100, 20, 18);
    const struct
    {
        const char *name;
        QPoint point;
        QRect exclude;
        QPoint expected;
    } cases[] = {
        {"below the button", {319, 117}, button, {319, 117}},
        {"above the button near the bottom", {319, 590}, {300, 573, 20, 18}, {319, 373}},
        {"kept on the screen at the right", {790, 117}, {770, 100, 20, 18}, {650, 117}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(PlacePopupAvoiding(c.point, {150, 200}, c.exclude, screen), c.expected) << c.name;
}

TEST(PostedMessageTest, ArrivesFromTheEventLoopWithItsParametersAndNotForADeletedReceiver)
{
    MessageCatcher catcher;
    PostMessage(&catcher, WM_USER + 2, 7, -1);
    EXPECT_TRUE(catcher.received.empty());
    QCoreApplication::processEvents();
    ASSERT_EQ(catcher.received.size(), 1u);
    EXPECT_EQ(catcher.received[0], std::make_tuple(WM_USER + 2, std::intptr_t(7), std::intptr_t(-1)));

    auto *gone = new MessageCatcher;
    // The receiver is deleted with its message still queued, so the next processEvents must find
    // nothing to deliver to it.
    PostMessage(gone, WM_USER + 2);
    delete gone;
    QCoreApplication::processEvents(); // must not crash
}

TEST(HintsTest, HintRequestsAreSwallowedWhileHintsAreOff)
{
    QWidget widget;
    EventCounter requests(QEvent::ToolTip);
    // Qt runs application-wide filters before a widget's own, so a count of 0 shows that the
    // request was stopped before it came to the widget.
    widget.installEventFilter(&requests);
    QHelpEvent request(QEvent::ToolTip, QPoint(1, 1), QPoint(1, 1));
    SetApplicationShowHint(false);
    EXPECT_FALSE(ApplicationShowHint());
    QApplication::sendEvent(&widget, &request);
    EXPECT_EQ(requests.count, 0);
    SetApplicationShowHint(true);
    EXPECT_TRUE(ApplicationShowHint());
    QApplication::sendEvent(&widget, &request);
    EXPECT_EQ(requests.count, 1);
}

TEST(FileDialogsTest, FiltersBecomeNameFiltersAndTheRunnerAnswersInTests)
{
    // Labels and patterns alternate between the bars; a label keeps its own text and gets its
    // patterns appended, with spaces in place of semicolons.
    EXPECT_EQ(DialogFilterToNameFilters(QStringLiteral("Базы (*.gdb;*.fdb)|*.gdb;*.fdb|Все|*.*")),
              (QStringList{QStringLiteral("Базы (*.gdb;*.fdb) (*.gdb *.fdb)"), QStringLiteral("Все (*.*)")}));
    EXPECT_TRUE(DialogFilterToNameFilters(QString()).isEmpty());

    // While the scope lives, Execute gets its answer from this lambda. It joins InitialDir and
    // FileName without a separator, so the directory must end in a slash, and it accepts Save
    // only, which makes the Open dialog below return false.
    FileDialogRunnerScope scope([](TOpenDialog &dialog) {
        dialog.Files = {dialog.InitialDir + dialog.FileName};
        dialog.FileName = dialog.Files.constFirst();
        return dialog.Kind() == TFileDialogKind::Save;
    });
    const auto dialog = OpenDialogClass(TFileDialogKind::Save)(nullptr);
    dialog->InitialDir = QStringLiteral("/data/");
    dialog->FileName = QStringLiteral("road.gdb");
    EXPECT_TRUE(dialog->Execute());
    EXPECT_EQ(dialog->FileName, QStringLiteral("/data/road.gdb"));
    EXPECT_FALSE(OpenDialogClass(TFileDialogKind::Open)(nullptr)->Execute());
}

class PopupWindowTest : public ::testing::Test
{
protected:
    // The form has to be active before the popup is shown, or the activation test could not tell
    // whether the popup took it. If the wait fails, the fatal assertion skips the test body, so
    // popup and pane are not used while null.
    void SetUp() override
    {
        form.setGeometry(100, 100, 300, 200);
        owner = new QPushButton(QStringLiteral("owner"), &form);
        owner->setGeometry(10, 10, 80, 24);
        elsewhere = new QPushButton(QStringLiteral("elsewhere"), &form);
        elsewhere->setGeometry(10, 100, 80, 24);
        form.show();
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        popup = new TPopupWindow(owner);
        pane = new QPushButton(QStringLiteral("pane"));
        pane->resize(120, 60);
        popup->SetControl(pane);
        // The callback only counts and does not hide the popup, so a test can make several clicks
        // with it open.
        popup->OnCancelMode = [this] { ++cancels; };
        popup->ShowAt(owner->mapToGlobal(QPoint(0, owner->height())));
        QCoreApplication::processEvents();
    }

    QWidget form;
    QPushButton *owner = nullptr;
    QPushButton *elsewhere = nullptr;
    TPopupWindow *popup = nullptr;
    QPushButton *pane = nullptr;
    int cancels = 0;
};

TEST_F(PopupWindowTest, ShowsTheControlWithoutTakingTheActivation)
{
    EXPECT_TRUE(popup->isVisible());
    EXPECT_TRUE(popup->isWindow());
    EXPECT_EQ(popup->size(), QSize(120, 60));
    EXPECT_EQ(pane->pos(), QPoint(0, 0));
    EXPECT_EQ(QApplication::activeWindow(), &form);
    EXPECT_EQ(popup->Control(), pane);
    EXPECT_EQ(popup->TakeControl(), pane);
    EXPECT_EQ(pane->parentWidget(), owner);
    EXPECT_FALSE(pane->isVisible());
}

TEST_F(PopupWindowTest, AnOutsideClickCancelsAndStillReachesItsTarget)
{
    bool clicked = false;
    QObject::connect(elsewhere, &QPushButton::clicked, [&] { clicked = true; });
    QTest::mouseClick(pane, Qt::LeftButton);
    QTest::mouseClick(owner, Qt::LeftButton);
    EXPECT_EQ(cancels, 0) << "clicks in the pane or on its owner keep it";

    QMenu menu(pane);
    menu.addAction(QStringLiteral("пункт"));
    menu.popup(pane->mapToGlobal(QPoint(5, 5)));
    QTest::mousePress(&menu, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(cancels, 0) << "a menu opened from the pane keeps it";
    menu.close();

    QTest::mouseClick(elsewhere, Qt::LeftButton);
    // One click may cancel more than once, so the check after hiding compares with the number seen
    // so far.
    EXPECT_GE(cancels, 1);
    EXPECT_TRUE(clicked);
    popup->hide();
    const int seen = cancels;
    QTest::mouseClick(elsewhere, Qt::LeftButton);
    EXPECT_EQ(cancels, seen) << "a hidden popup watches nothing";
}

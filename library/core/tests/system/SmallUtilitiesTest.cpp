/*
 * Checks several small helpers that don't depend on one another: a string hash, special folder
 * paths, a queue of startup procedures, the detection of a debugger, the keys and buttons held
 * down, and the application name. The startup queue and the developer answer are shared by the
 * whole process, so their tests leave the queue empty and the answer as measured.
 */
#include "library/core/system/ApplicationName.h"
#include "library/core/system/DeferredStartup.h"
#include "library/core/system/DeveloperSession.h"
#include "library/core/system/KeyboardState.h"
#include "library/core/system/SpecialFolders.h"
#include "library/core/texts/StringHash.h"

#include "platform/base/Exception.h"
#include "platform/testing/QtPrinters.h"

#include <QFile>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

TEST(HashString, SumsLengthAndCodeUnits)
{
    EXPECT_EQ(HashString(QString(), 64), 0);
    // The length and the code units are added, then reduced by the table size: 2 + 65 + 66 = 133,
    // and 133 % 64 = 5. For the Cyrillic letter it is 1 + 1071 = 1072, which gives 48.
    EXPECT_EQ(HashString(QStringLiteral("AB"), 64), (2 + 65 + 66) % 64);
    EXPECT_EQ(HashString(QStringLiteral("Я"), 64), (1 + 0x042F) % 64);
    // A table size of zero must raise an exception and not reach the remainder operation.
    EXPECT_THROW(HashString(QStringLiteral("A"), 0), Exception);
}

TEST(SpecialFolders, GivesFoldersWithOrWithoutTheDelimiter)
{
    const QString home = GetSpecialFolderPath(Csidl::Profile, false);
    EXPECT_FALSE(home.isEmpty());
    EXPECT_FALSE(home.endsWith(QLatin1Char('/')));
    EXPECT_EQ(GetSpecialFolderPath(Csidl::Profile, true), home + QLatin1Char('/'));
    EXPECT_EQ(GetSpecialFolderPath(Csidl::ProgramFilesCommon, true), QStringLiteral("/usr/lib/"));
    try {
        // A number with no known folder raises an error whose text shows it in decimal, 0x7F as
        // 127.
        GetSpecialFolderPath(0x7F, true);
        FAIL() << "no error";
    } catch (const Exception &error) {
        EXPECT_EQ(error.Message(),
                  QStringLiteral("Ошибка при получении местоположения специальной папки (CSIDL = 127)"));
    }
}

namespace {
// The registered procedures are plain functions without arguments, so they can report their calls
// only through a variable outside them.
QStringList ran;
void First() { ran += QStringLiteral("first"); }
void Second() { ran += QStringLiteral("second"); }
} // namespace

TEST(DeferredStartup, KeepsProceduresForAHostToRun)
{
    // The queue is global and may already hold entries from elsewhere, which would upset the count
    // below.
    ClearDeferredStartupList();
    RegisterUnitProc(First, 1);
    // A null procedure is dropped: three registrations leave two entries.
    RegisterUnitProc(nullptr, 2);
    RegisterUnitProc(Second, 0);
    ASSERT_EQ(DeferredStartupList().size(), 2u);
    EXPECT_EQ(DeferredStartupList()[0].Flag, 1);
    EXPECT_TRUE(ran.isEmpty()); // queuing runs nothing
    RunDeferredStartup();
    // The procedures run in the order they were registered, First with flag 1 before Second with
    // flag 0.
    EXPECT_EQ(ran, (QStringList{QStringLiteral("first"), QStringLiteral("second")}));
    ClearDeferredStartupList();
    EXPECT_TRUE(DeferredStartupList().empty());
}

TEST(DeveloperSession, ADebuggerAsTracerMakesADeveloperSession)
{
    struct Case { const char *status; bool developer; };
    // Linux gives the process id of the tracer in this line, and 0 when there is none. The third
    // case checks spaces instead of a tab and a last line without a line end.
    const Case cases[] = {
        {"Name:\tapp\nTracerPid:\t0\nUid:\t1000\n", false},
        {"Name:\tapp\nTracerPid:\t4711\nUid:\t1000\n", true},
        {"TracerPid:   12", true},
        {"Name:\tapp\n", false}, // no tracer line
        {"", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(StatusShowsTracer(QByteArray(c.status)), c.developer) << c.status;
}

TEST(DeveloperSession, TheAnswerFollowsThisProcessAndCanBeSetForTests)
{
    QFile status(QStringLiteral("/proc/self/status"));
    ASSERT_TRUE(status.open(QIODevice::ReadOnly));
    // The expected answer is read from the running process, so the test also holds when it is run
    // under a debugger.
    const bool traced = StatusShowsTracer(status.readAll());
    EXPECT_EQ(IsDeveloperSession(), traced);
    SetDeveloperSession(!traced);
    EXPECT_EQ(IsDeveloperSession(), !traced);
    // Puts the measured answer back for the tests that follow.
    SetDeveloperSession(traced);
}

TEST(KeyboardState, ReportsTheKeysAndButtonsHeldNow)
{
    QWindow window;
    window.resize(50, 50);
    window.show();
    // The simulated input below goes to this window, so the test waits until it is really on
    // screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(GetCurrentShiftState(), 0);

    struct Key { Qt::Key key; Qt::KeyboardModifier modifier; TShiftState bit; bool (*isDown)(); };
    const Key keys[] = {
        {Qt::Key_Shift, Qt::ShiftModifier, ssShift, IsShiftDown},
        {Qt::Key_Alt, Qt::AltModifier, ssAlt, IsAltDown},
        {Qt::Key_Control, Qt::ControlModifier, ssCtrl, IsCtrlDown},
    };
    for (const Key &k : keys) {
        // The modifier is passed along with its own key, so that the event reports it as held; the
        // release passes none.
        QTest::keyPress(&window, k.key, k.modifier);
        EXPECT_TRUE(k.isDown()) << int(k.bit);
        // Equality, and not a bit test, also shows that no other key or button is reported.
        EXPECT_EQ(GetCurrentShiftState(), k.bit);
        QTest::keyRelease(&window, k.key, Qt::NoModifier);
        EXPECT_FALSE(k.isDown()) << int(k.bit);
        EXPECT_EQ(GetCurrentShiftState(), 0);
    }

    struct Button { Qt::MouseButton button; TShiftState bit; };
    const Button buttons[] = {{Qt::LeftButton, ssLeft}, {Qt::RightButton, ssRight},
                              {Qt::MiddleButton, ssMiddle}};
    for (const Button &b : buttons) {
        // The point lies inside the 50 by 50 window.
        QTest::mousePress(&window, b.button, Qt::NoModifier, QPoint(5, 5));
        EXPECT_EQ(GetCurrentShiftState(), b.bit);
        QTest::mouseRelease(&window, b.button, Qt::NoModifier, QPoint(5, 5));
        EXPECT_EQ(GetCurrentShiftState(), 0);
    }
}

TEST(ApplicationName, StartsAsTheLibraryName)
{
    EXPECT_EQ(ApplicationName(), QStringLiteral("Corvanith Application"));
}

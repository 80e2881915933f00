/*
 * Tests how macros are found, named and run by TVbaManager on script modules, and how the manager
 * takes part in the application's modal state and idle loop. The fixture writes two module files,
 * adds them to a project and starts the manager; a macro leaves its trace in a script global that
 * Runs reads back. Some tests replace the globals VbaManager and IdleWaitHook for a while, because
 * toolbars and the message loop reach the manager through them.
 */
#include "library/toolbars/config/DocToolbars.h"
#include "library/toolbars/macros/ScriptProject.h"
#include "library/toolbars/macros/VbaManager.h"

#include "platform/com/ComErrors.h"
#include "platform/ui/events/MessageLoop.h"
#include "platform/ui/events/PlatformHooks.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

namespace {
// A project of two module files in a folder of its own; the macros count their runs in the
// global object "counter".
class ScriptProjectFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Macros write to this object without creating it, so it must exist before the first one
        // runs.
        project.Engine().globalObject().setProperty(QStringLiteral("counter"), project.Engine().newObject());
        // The module mixes a working function, a throwing one and a constant, so that listing has
        // something to leave out.
        Write(QStringLiteral("Module1.mjs"), "export function Sub1() { counter.runs = (counter.runs || 0) + 1; }\n"
                                             "export function Fails() { throw new Error('Сбой макроса'); }\n"
                                             "export const notAProcedure = 5;\n");
        Write(QStringLiteral("Module2.mjs"), "export function Other() { counter.runs = 100; }\n");
        project.AddModuleFile(folder.filePath(QStringLiteral("Module1.mjs")));
        project.AddModuleFile(folder.filePath(QStringLiteral("Module2.mjs")));
        manager.Start();
    }

    void Write(const QString &name, const char *source)
    {
        QFile file(folder.filePath(name));
        // A failed ASSERT returns from Write alone, and SetUp goes on. On success the file is
        // flushed and closed when Write returns, before AddModuleFile is given its path.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(source);
    }

    // Reads 0 while no macro has run, since an undefined property converts to 0.
    int Runs() { return project.Engine().globalObject().property(QStringLiteral("counter")).property(QStringLiteral("runs")).toInt(); }

    QTemporaryDir folder;
    TScriptProject project;
    TVbaManager manager;
};
}

TEST(MacroHost, AnInactiveManagerRunsAndListsNothing)
{
    TVbaManager manager;
    EXPECT_FALSE(manager.Active());
    TScriptProject project;
    // The old entry must vanish: the list is replaced, not extended. With true as the last
    // argument it starts with a separator entry even when there are no macros.
    QStringList macros{QStringLiteral("old")};
    manager.ListProjectMacros(&project, macros, true);
    EXPECT_EQ(macros, QStringList{QStringLiteral("[Разделитель]")});
    EXPECT_NO_THROW(manager.RunMacro(&project, QStringLiteral("Module1.Sub1")));
    // target gives null unless the hook holds a plain function of exactly this type, so this check
    // guards the dereference below.
    ASSERT_NE(IdleWaitHook.target<int (*)()>(), nullptr);
    EXPECT_EQ(*IdleWaitHook.target<int (*)()>(), &VbaIdleWait);
}

TEST_F(ScriptProjectFixture, ListsResolvesAndShortensMacros)
{
    QStringList macros;
    manager.ListProjectMacros(&project, macros, false);
    // The names come sorted, "Fails" before "Sub1" although it is declared later, and the exported
    // constant is missing because it can't be called.
    EXPECT_EQ(macros, (QStringList{"Module1.Fails", "Module1.Sub1", "Module2.Other"}));
    QString name = QStringLiteral("Module1.Sub1");
    QString module;
    manager.ResolveMacro(project, name, module);
    EXPECT_EQ(module, QStringLiteral("Module1"));
    EXPECT_EQ(name, QStringLiteral("Sub1"));
    // A bare name resolves to Module1 even though Other lives in Module2: the modules aren't
    // searched for it.
    name = QStringLiteral("Other");
    manager.ResolveMacro(project, name, module);
    EXPECT_EQ(module, QStringLiteral("Module1"));
    EXPECT_EQ(name, QStringLiteral("Other"));
    // The module is dropped just where a bare name would lead back to it. "Other" keeps its
    // prefix, or it would resolve to Module1.
    EXPECT_EQ(manager.ShortMacroName(QStringLiteral("Module1.Sub1"), &project), QStringLiteral("Sub1"));
    EXPECT_EQ(manager.ShortMacroName(QStringLiteral("Module2.Other"), &project), QStringLiteral("Module2.Other"));
}

TEST_F(ScriptProjectFixture, RunsMacrosAndPassesScriptErrorsToTheCaller)
{
    manager.RunMacro(&project, QStringLiteral("Module1.Sub1"));
    // The bare name reaches the same function as the full one, which makes the count 2.
    manager.RunMacro(&project, QStringLiteral("Sub1"));
    EXPECT_EQ(Runs(), 2);
    try {
        manager.RunMacro(&project, QStringLiteral("Module1.Fails"));
        // Reached when nothing was thrown; FAIL then ends the test.
        FAIL() << "the error was lost";
    } catch (const EOleSysError &error) {
        EXPECT_TRUE(error.Message().contains(QStringLiteral("Сбой макроса"))) << error.Message().toStdString();
    }
    EXPECT_THROW(manager.RunMacro(&project, QStringLiteral("Module2.Missing")), EOleSysError);
}

TEST_F(ScriptProjectFixture, AToolbarButtonRunsItsMacroThroughTheHost)
{
    TVbaManager *saved = VbaManager;
    // The toolbar is given no manager of its own, so the button's macro runs through this global.
    VbaManager = &manager;
    TDocToolbars toolbars;
    toolbars.DocumentProject = &project;
    TUserToolbar &toolbar = toolbars.AddUserToolbar();
    toolbar.AddItem(-1, ikDocumentMacro, -1, {}, {}, QStringLiteral("Module2.Other"));
    QObject button;
    // RunItem tells which item to run from the sender's Tag, so a bare QObject can play the
    // button.
    button.setProperty("Tag", 1);
    toolbar.RunItem(&button);
    // Put back before the check, so that no later test meets a pointer to a destroyed manager.
    VbaManager = saved;
    EXPECT_EQ(Runs(), 100);
}

TEST(MacroHost, NestedModalStatesRestoreInReverseOrder)
{
    TVbaManager manager;
    QWidget main;
    main.show();
    manager.EnterModalState();
    EXPECT_FALSE(main.isEnabled());
    // Created after the first level was entered, so it starts enabled and belongs to the second
    // level.
    QWidget dialog;
    dialog.show();
    manager.EnterModalState();
    EXPECT_FALSE(dialog.isEnabled());
    // Leaving gives back just what the inner level disabled: the dialog works again while main
    // stays disabled until the outer level is left.
    manager.LeaveModalState();
    EXPECT_TRUE(dialog.isEnabled());
    EXPECT_FALSE(main.isEnabled());
    manager.LeaveModalState();
    EXPECT_TRUE(main.isEnabled());
    EXPECT_FALSE(manager.HasModalStack());
    // One call too many on an empty stack must do nothing.
    EXPECT_NO_THROW(manager.LeaveModalState());
}

TEST(MacroHost, HostRequestsGoToTheHandler)
{
    TVbaManager manager;
    // Without a handler a request counts as not handled.
    EXPECT_FALSE(manager.HostRequest(QStringLiteral("Refresh"), 0));
    manager.OnHostRequest = [](TVbaManager &, const QString &name, bool &handled, int param) {
        handled = name == QStringLiteral("Refresh") && param == 3;
    };
    EXPECT_TRUE(manager.HostRequest(QStringLiteral("Refresh"), 3));
    EXPECT_FALSE(manager.HostRequest(QStringLiteral("Other"), 3));
}

// The message loop's idle wait is the one place the script side's idle work runs: once each
// time the loop goes idle, and only while the manager is active.
TEST(MacroHost, IdleWorkRunsOnceEachTimeTheMessageLoopGoesIdle)
{
    TVbaManager manager;
    TVbaManager *saved = VbaManager;
    VbaManager = &manager;
    int waits = 0;
    const TIdleWaitHook installed = IdleWaitHook;
    // Wraps the hook in place to count the waits, and passes its result on so the loop behaves as
    // before.
    IdleWaitHook = [&waits, installed] {
        ++waits;
        return installed();
    };
    int runs = 0;
    manager.IdleWork = [&runs] { ++runs; };
    const auto runTheLoopFor = [](int ms) {
        QTimer wakeUps;
        // Wakes the loop every 2 ms, so within the 20 ms it goes idle many times rather than once.
        wakeUps.start(2);
        QTimer::singleShot(ms, [] { QCoreApplication::quit(); });
        RunMessageLoop();
    };
    // The manager isn't started yet, so the loop waits but the idle work must not run.
    runTheLoopFor(20);
    EXPECT_GT(waits, 0);
    EXPECT_EQ(runs, 0);
    manager.Start();
    // Counting restarts here while runs is still 0, so both counters cover the second loop alone
    // and can be compared for equality.
    waits = 0;
    runTheLoopFor(20);
    EXPECT_GT(runs, 1);
    EXPECT_EQ(runs, waits);
    IdleWaitHook = nullptr;
    VbaManager = saved;
}

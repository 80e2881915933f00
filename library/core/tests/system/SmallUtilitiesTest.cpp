#include "library/core/system/ApplicationName.h"
#include "library/core/system/DeferredStartup.h"
#include "library/core/system/DeveloperSession.h"
#include "library/core/system/KeyboardState.h"
#include "library/core/system/SpecialFolders.h"
#include "library/core/texts/StringHash.h"

#include "platform/base/Exception.h"
#include "platform/testing/QtPrinters.h"

#include <gtest/gtest.h>

TEST(HashString, SumsLengthAndCodeUnits)
{
    EXPECT_EQ(HashString(QString(), 64), 0);
    EXPECT_EQ(HashString(QStringLiteral("AB"), 64), (2 + 65 + 66) % 64);
    EXPECT_EQ(HashString(QStringLiteral("Я"), 64), (1 + 0x042F) % 64);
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
        GetSpecialFolderPath(0x7F, true);
        FAIL() << "no error";
    } catch (const Exception &error) {
        EXPECT_EQ(error.Message(),
                  QStringLiteral("Ошибка при получении местоположения специальной папки (CSIDL = 127)"));
    }
}

namespace {
QStringList ran;
void First() { ran += QStringLiteral("first"); }
void Second() { ran += QStringLiteral("second"); }
} // namespace

TEST(DeferredStartup, KeepsProceduresForAHostToRun)
{
    ClearDeferredStartupList();
    RegisterUnitProc(First, 1);
    RegisterUnitProc(nullptr, 2);
    RegisterUnitProc(Second, 0);
    ASSERT_EQ(DeferredStartupList().size(), 2u);
    EXPECT_EQ(DeferredStartupList()[0].Flag, 1);
    EXPECT_TRUE(ran.isEmpty()); // queuing runs nothing
    RunDeferredStartup();
    EXPECT_EQ(ran, (QStringList{QStringLiteral("first"), QStringLiteral("second")}));
    ClearDeferredStartupList();
    EXPECT_TRUE(DeferredStartupList().empty());
}

TEST(DeveloperSession, AnswerIsKeptAndCanBeSetForTests)
{
    const bool original = IsDeveloperSession();
    EXPECT_EQ(IsDeveloperSession(), original);
    SetDeveloperSession(!original);
    EXPECT_EQ(IsDeveloperSession(), !original);
    SetDeveloperSession(original);
}

TEST(KeyboardState, NothingIsHeldInATestRun)
{
    EXPECT_FALSE(IsCtrlDown());
    EXPECT_FALSE(IsShiftDown());
    EXPECT_FALSE(IsAltDown());
    EXPECT_EQ(GetCurrentShiftState(), 0);
}

TEST(ApplicationName, StartsAsTheLibraryName)
{
    EXPECT_EQ(ApplicationName(), QStringLiteral("Corvanith Application"));
}

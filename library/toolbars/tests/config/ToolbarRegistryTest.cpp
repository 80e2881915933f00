/*
 * Checks where a toolbar configuration is kept in the registry and what happens when it cannot be
 * kept there. The key is the root from GetToolbarsRegistryRoot followed by the configuration's
 * RegistryKey, and the configuration is stored there as one binary value. Tests that save or load
 * create a TemporaryRegistry first, so it outlives the configurations that use it.
 */
#include "library/toolbars/config/DocToolbars.h"

#include "library/core/storage/StorageManager.h"
#include "platform/registry/Registry.h"
#include "platform/testing/TemporaryRegistry.h"

#include <gtest/gtest.h>

TEST(ToolbarRegistry, TheRootFollowsTheFirstStorageManager)
{
    // This must be read before the manager below exists, because the built-in path is the answer
    // without one.
    EXPECT_EQ(GetToolbarsRegistryRoot(), QStringLiteral("\\Software\\Corvanith\\QuelmGIS\\7\\Forms\\"));
    TStorageManager manager;
    manager.SetCompany(QStringLiteral("Firm"));
    manager.SetProduct(QStringLiteral("Roads"));
    manager.SetPlugin(QStringLiteral("Signs"));
    // The company and product replace two levels of the path, and the plug-in name adds
    // "Plug-ins\Signs" before "Forms".
    EXPECT_EQ(GetToolbarsRegistryRoot(), QStringLiteral("\\Software\\Firm\\Roads\\Plug-ins\\Signs\\Forms\\"));
}

TEST(ToolbarRegistry, SavesAndLoadsUnderTheFormsKey)
{
    TemporaryRegistry hives;
    {
        TDocToolbars toolbars;
        toolbars.RegistryKey = QStringLiteral("MapForm");
        toolbars.AddUserToolbar().Caption = QStringLiteral("Мои");
        toolbars.HostHeight = 28;
        EXPECT_TRUE(toolbars.SaveToRegistry());
    }
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKeyReadOnly(GetToolbarsRegistryRoot() + QStringLiteral("MapForm")));
    EXPECT_FALSE(registry.ReadBinaryData(QStringLiteral("Toolbar_Configuration")).isEmpty());
    TDocToolbars loaded;
    loaded.RegistryKey = QStringLiteral("MapForm");
    ASSERT_TRUE(loaded.LoadFromRegistry());
    ASSERT_EQ(loaded.GetCount(), 1);
    EXPECT_EQ(loaded.GetToolbar(0).GetCaption(), QStringLiteral("Мои"));
    EXPECT_EQ(loaded.HostHeight, 28);
    // A key under which nothing was saved makes the load return false and keep the toolbar already
    // held.
    loaded.RegistryKey = QStringLiteral("OtherForm");
    EXPECT_FALSE(loaded.LoadFromRegistry());
    EXPECT_EQ(loaded.GetCount(), 1);
}

TEST(ToolbarRegistry, AnEmptyKeyUsesNoRegistry)
{
    TemporaryRegistry hives;
    TDocToolbars toolbars;
    toolbars.AddUserToolbar();
    EXPECT_FALSE(toolbars.SaveToRegistry());
    EXPECT_FALSE(toolbars.LoadFromRegistry());
    EXPECT_EQ(toolbars.GetCount(), 1);
    // The refused save must not even create the root key.
    EXPECT_FALSE(TRegistry().KeyExists(GetToolbarsRegistryRoot()));
}

TEST(ToolbarRegistry, AFailedSaveLeavesNoValueAndDoesNotRaise)
{
    TemporaryRegistry hives;
    // No directory can be made under /proc, so the save fails in the storage itself and has to
    // report that as false.
    SetRegistryRoot(RegistryHive::CurrentUser, QStringLiteral("/proc/no-such-hive"));
    TDocToolbars toolbars;
    toolbars.RegistryKey = QStringLiteral("MapForm");
    EXPECT_FALSE(toolbars.SaveToRegistry());
    EXPECT_FALSE(toolbars.LoadFromRegistry());
}

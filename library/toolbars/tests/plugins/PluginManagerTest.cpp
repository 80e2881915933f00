/*
 * Checks that plugins are looked up by name without regard to case, Cyrillic included, and that
 * the shared register can be freed and made anew.
 */
#include "library/toolbars/plugins/PluginManager.h"

#include <gtest/gtest.h>

TEST(PluginManager, FindsPluginsByNameInAnyCase)
{
    TPluginManager manager;
    // An empty name counts as enabled even with no plugins, while an unknown name such as Signs
    // does not.
    EXPECT_TRUE(manager.IsPluginEnabled(QString()));
    manager.Plugins.push_back(std::make_unique<TPluginEntry>(TPluginEntry{QStringLiteral("Roads"), true}));
    manager.Plugins.push_back(std::make_unique<TPluginEntry>(TPluginEntry{QStringLiteral("Дороги"), false}));
    EXPECT_TRUE(manager.IsPluginEnabled(QStringLiteral("roads")));
    EXPECT_EQ(manager.FindPlugin(QStringLiteral("ДОРОГИ")), &manager.GetPlugin(1));
    EXPECT_FALSE(manager.IsPluginEnabled(QStringLiteral("дороги")));
    EXPECT_FALSE(manager.IsPluginEnabled(QStringLiteral("Signs")));
}

TEST(PluginManager, TheRegisterIsMadeOnFirstUseAndFreed)
{
    TPluginManager &first = GetPluginManager();
    EXPECT_EQ(&GetPluginManager(), &first);
    EXPECT_EQ(first.GetCount(), 0);
    FreePluginManager();
    EXPECT_EQ(GetPluginManager().GetCount(), 0);
    FreePluginManager();
}

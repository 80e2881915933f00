/*
 * Checks TRegistry against real hive files: typed values, the life of an empty key, the separation
 * of the hives and the unnamed value. Each test declares its TemporaryRegistry before any
 * TRegistry, so the registry objects are destroyed first.
 */
#include "platform/registry/Registry.h"
#include "platform/testing/TemporaryRegistry.h"

#include "platform/testing/QtPrinters.h"

#include <gtest/gtest.h>

TEST(Registry, KeepsTypedValuesAcrossInstances)
{
    TemporaryRegistry hives;
    {
        TRegistry registry;
        // A fresh object stands at the hive's root, so this relative path and the absolute one
        // used for reading below name the same key.
        ASSERT_TRUE(registry.OpenKey(QStringLiteral("Software\\Corvanith\\Forms"), true));
        registry.WriteString(QStringLiteral("Имя"), QStringLiteral("Дорога"));
        registry.WriteInteger(QStringLiteral("Count"), -12);
        // The explicit length is needed because the first byte is zero and would end a C string.
        registry.WriteBinaryData(QStringLiteral("Blob"), QByteArray("\0\1\2", 3));
    }
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKeyReadOnly(QStringLiteral("\\Software\\Corvanith\\Forms")));
    EXPECT_EQ(registry.ReadString(QStringLiteral("Имя")), QStringLiteral("Дорога"));
    EXPECT_EQ(registry.ReadInteger(QStringLiteral("Count")), -12);
    EXPECT_EQ(registry.ReadBinaryData(QStringLiteral("Blob")), QByteArray("\0\1\2", 3));
    // Creating the key also stored its marker, which must not be counted here.
    EXPECT_EQ(registry.GetValueNames().size(), 3);
    EXPECT_THROW(registry.WriteString(QStringLiteral("x"), QStringLiteral("y")), ERegistryException);
    EXPECT_THROW(registry.ReadInteger(QStringLiteral("Имя")), ERegistryException);
}

TEST(Registry, AnEmptyKeyExistsOnceCreatedAndGoesWhenDeleted)
{
    TemporaryRegistry hives;
    TRegistry registry(RegistryHive::LocalMachine);
    EXPECT_FALSE(registry.OpenKey(QStringLiteral("A\\B"), false));
    ASSERT_TRUE(registry.OpenKey(QStringLiteral("A\\B"), true));
    // Returns to the root; otherwise "A\B" below would be looked up inside "A\B".
    registry.CloseKey();
    EXPECT_TRUE(registry.KeyExists(QStringLiteral("A\\B")));
    // "A" was never created by itself; it is listed because "A\B" lies in it.
    EXPECT_EQ(registry.GetKeyNames(), QStringList{QStringLiteral("A")});
    // Deleting a key takes its subkeys with it, as the next check shows.
    EXPECT_TRUE(registry.DeleteKey(QStringLiteral("A")));
    EXPECT_FALSE(registry.KeyExists(QStringLiteral("A\\B")));
}

TEST(Registry, HivesAreSeparateFiles)
{
    TemporaryRegistry hives;
    TRegistry user(RegistryHive::CurrentUser);
    ASSERT_TRUE(user.OpenKey(QStringLiteral("K"), true));
    user.WriteString(QStringLiteral("v"), QStringLiteral("1"));
    TRegistry machine(RegistryHive::LocalMachine);
    EXPECT_FALSE(machine.OpenKeyReadOnly(QStringLiteral("K")));
}

TEST(Registry, KeepsTheUnnamedValueOfAKeyApartFromItsParent)
{
    TemporaryRegistry hives;
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey(QStringLiteral("Classes\\Server"), true));
    registry.WriteString(QString(), QStringLiteral("/lib/x.so"));
    EXPECT_EQ(registry.ReadString(QString()), QStringLiteral("/lib/x.so"));
    EXPECT_EQ(registry.GetValueNames(), QStringList{QString()});
    ASSERT_TRUE(registry.OpenKey(QStringLiteral("\\Classes"), false));
    // The unnamed value is stored as "Classes/Server/(Default)". Kept at "Classes/Server" it would
    // show up here as a value "Server" of the parent.
    EXPECT_FALSE(registry.ValueExists(QStringLiteral("Server")));
}

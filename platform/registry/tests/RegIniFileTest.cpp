/*
 * Checks TRegIniFile, which offers section and name access on top of a registry key. Values are
 * written through it and read back either through a second instance or directly through TRegistry,
 * which shows how they are really stored. Each test declares its TemporaryRegistry first, so that
 * it is destroyed after the objects that use it.
 */
#include "platform/registry/RegIniFile.h"
#include "platform/testing/TemporaryRegistry.h"

#include "platform/testing/QtPrinters.h"

#include <gtest/gtest.h>

namespace {
const QString root = QStringLiteral("Software\\Company\\Product\\Forms");
}

TEST(RegIniFile, KeepsSectionsAsSubKeysWithTextValues)
{
    TemporaryRegistry hives;
    {
        // The inner scope ends this instance before the values are read through others.
        TRegIniFile ini(RegistryHive::CurrentUser, root);
        ASSERT_TRUE(ini.IsOpen());
        ini.WriteInteger(QStringLiteral("TMainForm"), QStringLiteral("Count"), -7);
        ini.WriteBool(QStringLiteral("A\\B"), QStringLiteral("On"), true);
        ini.WriteString(QStringLiteral("TMainForm"), QStringLiteral("Name"), QStringLiteral("x"));
    }
    TRegistry registry;
    // The section "A\B" becomes two key levels below root. The added backslash makes the path
    // absolute.
    ASSERT_TRUE(registry.OpenKeyReadOnly(QLatin1Char('\\') + root + QStringLiteral("\\A\\B")));
    EXPECT_EQ(registry.ReadString(QStringLiteral("On")), QStringLiteral("1"));

    TRegIniFile ini(RegistryHive::CurrentUser, root);
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("TMainForm"), QStringLiteral("Count"), 0), -7);
    // The stored text "x" is no number, so the default 5 comes back instead of an exception.
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("TMainForm"), QStringLiteral("Name"), 5), 5);
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("TMainForm"), QStringLiteral("None"), 9), 9);
    EXPECT_EQ(ini.ReadString(QStringLiteral("Missing"), QStringLiteral("Name"), "d"), "d");
    EXPECT_TRUE(ini.ReadBool(QStringLiteral("A\\B"), QStringLiteral("On"), false));
}

TEST(RegIniFile, BinaryValuesFitTheBufferOrRaise)
{
    TemporaryRegistry hives;
    TRegIniFile ini(RegistryHive::CurrentUser, root);
    const char bytes[] = {1, 2, 3};
    ini.WriteBinary(QStringLiteral("S"), QStringLiteral("Blob"), bytes, 3);

    char buffer[4] = {9, 9, 9, 9};
    EXPECT_TRUE(ini.ReadBinary(QStringLiteral("S"), QStringLiteral("Blob"), buffer, 4));
    // Three bytes were stored, so the fourth keeps its 9.
    EXPECT_EQ(QByteArray(buffer, 4), QByteArray("\1\2\3\x09", 4));
    // A missing value in an existing section still gives true and leaves the buffer alone; a
    // missing section gives false.
    EXPECT_TRUE(ini.ReadBinary(QStringLiteral("S"), QStringLiteral("None"), buffer, 4));
    EXPECT_EQ(buffer[0], 1);
    EXPECT_FALSE(ini.ReadBinary(QStringLiteral("Other"), QStringLiteral("Blob"), buffer, 4));
    // Two bytes of room for three stored ones raise rather than cut the data.
    EXPECT_THROW(ini.ReadBinary(QStringLiteral("S"), QStringLiteral("Blob"), buffer, 2),
                 ERegistryException);
    // Section operations leave the object on its root key.
    ini.WriteString(QString(), QStringLiteral("AtRoot"), QStringLiteral("r"));
    EXPECT_EQ(ini.ReadString(QString(), QStringLiteral("AtRoot"), QString()), QStringLiteral("r"));
}

/*
 * Checks where the user name, the registered organisation and the computer name come from. The
 * user name is looked for in USER, then in LOGNAME, then in the account itself; the organisation
 * is read from the machine part of the registry. Both sources are replaced for the length of a
 * scope, so the real session and registry settings don't affect the result.
 */
#include "library/core/system/UserIdentity.h"

#include "platform/registry/Registry.h"
#include "platform/testing/QtPrinters.h"
#include "platform/testing/TemporaryRegistry.h"

#include <QSysInfo>
#include <gtest/gtest.h>

namespace {

const QString CurrentVersionKey = QStringLiteral("\\SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion");

// Sets an environment variable for a scope.
class EnvironmentValue
{
public:
    // A null value removes the variable, while an empty but non-null one would set it to an empty
    // text. The old state is recorded before the body changes anything.
    EnvironmentValue(const char *name, const QByteArray &value)
        : name(name), saved(qgetenv(name)), had(qEnvironmentVariableIsSet(name))
    {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    ~EnvironmentValue()
    {
        // Without this flag a variable that was not set before would come back as an empty one.
        if (had)
            qputenv(name, saved);
        else
            qunsetenv(name);
    }

private:
    // Only the pointer is kept, so the text must outlive the object; string literals do.
    const char *name;
    QByteArray saved;
    bool had;
};

} // namespace

TEST(UserIdentity, UserNameComesFromTheSession)
{
    EnvironmentValue user("USER", "surveyor");
    EXPECT_EQ(GetCurrentUserName(), QStringLiteral("surveyor"));
    // Scopes for the same variable nest. They end in reverse order, so this one first restores
    // "surveyor" and the outer one then restores the original value.
    EnvironmentValue noUser("USER", QByteArray());
    EnvironmentValue logName("LOGNAME", "inspector");
    EXPECT_EQ(GetCurrentUserName(), QStringLiteral("inspector"));
    EnvironmentValue noLogName("LOGNAME", QByteArray());
    EXPECT_FALSE(GetCurrentUserName().isEmpty()); // the account's own name
}

TEST(UserIdentity, OrganisationComesFromTheMachineHive)
{
    TemporaryRegistry registry;
    EXPECT_EQ(GetRegisteredOrganization(), QString());
    TRegistry machine(RegistryHive::LocalMachine);
    // The second argument lets the key be created, since the temporary registry starts without it.
    // The key must be open before a value is written under it.
    ASSERT_TRUE(machine.OpenKey(CurrentVersionKey, true));
    machine.WriteString(QStringLiteral("RegisteredOrganization"), QStringLiteral("Дорожная служба"));
    EXPECT_EQ(GetRegisteredOrganization(), QStringLiteral("Дорожная служба"));
}

TEST(UserIdentity, ComputerNameIsTheHostName)
{
    EXPECT_EQ(GetCurrentComputerName(), QSysInfo::machineHostName());
}

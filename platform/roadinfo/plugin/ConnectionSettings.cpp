/*
 * Keeps the user's connection string in the registry, builds a default one for a local SQLite
 * file, and lays separately given settings over a string. Values put into a string go through
 * ItemValue, so a path or password holding a semicolon remains one item. ApplyOverrides only
 * returns a new string; keeping it takes a separate StoreConnectionString call.
 */
#include "platform/roadinfo/plugin/ConnectionSettings.h"

#include "platform/data/ado/ConnectionString.h"
#include "platform/registry/Registry.h"
#include "platform/roadinfo/AccessKey.h"

#include <QDir>
#include <QStandardPaths>

namespace {

const QString connectionStringValue = QStringLiteral("ConnectionString");

// A value in quotes when it holds anything the item syntax reads (";", quotes, spaces at
// its ends); its quotes doubled.
QString ItemValue(const QString &value)
{
    // An empty value counts as plain and stays without quotes.
    const bool plain = !value.contains(QLatin1Char(';')) && !value.contains(QLatin1Char('"')) &&
                       !value.contains(QLatin1Char('\'')) && value.trimmed() == value;
    if (plain)
        return value;
    QString quoted = value;
    // The inner quotes are doubled before the outer pair is added, so a"b becomes "a""b"; the
    // other order would double the outer pair too.
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

} // namespace

QString StoredConnectionString()
{
    TRegistry registry(RegistryHive::CurrentUser);
    if (!registry.OpenKeyReadOnly(RoadInfoSettingsKey()))
        return QString();
    return registry.ReadString(connectionStringValue);
}

void StoreConnectionString(const QString &text)
{
    try {
        TRegistry registry(RegistryHive::CurrentUser);
        if (registry.OpenKey(RoadInfoSettingsKey(), true))
            registry.WriteString(connectionStringValue, text);
    } catch (const ERegistryException &) {
        // The string still serves this session.
    }
}

QString DefaultDatabaseFile()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(QStringLiteral("Corvanith/QuelmInfo(Road)/RoadInfo.sqlite"));
}

QString DefaultConnectionString()
{
    return QStringLiteral("Provider=SQLite;Location=%1").arg(ItemValue(DefaultDatabaseFile()));
}

QString ApplyOverrides(const QString &connectionString, const TConnectionOverrides &overrides)
{
    const ConnectionString parsed = ConnectionString::Parse(connectionString);
    // A substring test, so "sqloledb.1" also counts as SQL Server.
    const bool sqlServer = parsed.Value(QStringLiteral("Provider")).contains(QLatin1String("SQLOLEDB"), Qt::CaseInsensitive);
    QString result = connectionString;
    const auto apply = [&](const QString &key, const QString &value) {
        // An empty override means "not given", so an override cannot blank out a value the string
        // already has.
        if (value.isEmpty() || parsed.Value(key) == value)
            return;
        // "A=1" and "A=1;" both continue as "A=1;User ID=..."; an empty string gets no leading
        // separator.
        if (!result.isEmpty() && !result.endsWith(QLatin1Char(';')))
            result += QLatin1Char(';');
        result += key + QLatin1Char('=') + ItemValue(value);
    };
    apply(QStringLiteral("User ID"), overrides.UserName);
    apply(QStringLiteral("Password"), overrides.Password);
    apply(QStringLiteral("Data Source"), overrides.ServerName);
    apply(sqlServer ? QStringLiteral("Initial Catalog") : QStringLiteral("Location"), overrides.DatabaseName);
    return result;
}

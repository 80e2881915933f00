/*
 * Turns a BDE alias or driver name with its "NAME=value" lines into settings that an engine can
 * open. ReadBdeAlias fetches the lines from the registry, the caller may change them, and
 * MapBdeDriver picks a builder by driver name, which reads them through BdeParamValue. Nothing
 * here connects: bad settings raise EDatabaseError before a server is contacted. The registry is
 * searched in the user hive first, then in the machine hive.
 */
#include "platform/data/bde/BdeDriverMap.h"

#include "platform/data/fields/Field.h"
#include "platform/registry/Registry.h"

#include <QSet>

namespace {

QString AliasesKey()
{
    return QStringLiteral("\\Software\\Corvanith\\Aliases");
}

// Keeps an alias lookup to direct children of the aliases key. A blank name would point at the
// aliases key itself, and "A\B" at a key nested deeper, so both are refused.
bool IsSingleKeyName(const QString &name)
{
    return !name.trimmed().isEmpty() && !name.contains(QLatin1Char('\\')) && !name.contains(QLatin1Char('/'));
}

// A short bound on the wait for a server that does not answer.
constexpr int connectTimeoutSeconds = 5;

// Splits SERVER NAME at its last colon: "db1:5433" gives host "db1" and port 5433, while "db1"
// leaves Port at -1.
QtConnectionSettings PostgreSqlSettings(const QStringList &params)
{
    QtConnectionSettings settings;
    settings.Kind = TargetKind::PostgreSql;
    settings.DriverName = QStringLiteral("QPSQL");
    const QString server = BdeParamValue(params, QStringLiteral("SERVER NAME"));
    const qsizetype colon = server.lastIndexOf(QLatin1Char(':'));
    settings.HostName = colon < 0 ? server : server.left(colon);
    if (colon >= 0) {
        bool ok = false;
        settings.Port = server.mid(colon + 1).toInt(&ok);
        // A colon promises a port, so "db1:" and "db1:x" fail in toInt, and 0 or 70000 fail the
        // range check.
        if (!ok || settings.Port <= 0 || settings.Port > 65535)
            throw EDatabaseError(QStringLiteral("Неверный номер порта в параметре SERVER NAME"));
    }
    settings.DatabaseName = BdeParamValue(params, QStringLiteral("DATABASE NAME"));
    settings.ConnectOptions = QStringLiteral("connect_timeout=%1").arg(connectTimeoutSeconds);
    settings.Target = server + QLatin1Char('/') + settings.DatabaseName;
    return settings;
}

// DATABASE NAME wins; PATH is used when it is missing or empty. No wait limit is set, as a file
// has no server to wait for.
QtConnectionSettings SqliteSettings(const QStringList &params)
{
    QtConnectionSettings settings;
    settings.Kind = TargetKind::Sqlite;
    settings.DriverName = QStringLiteral("QSQLITE");
    settings.DatabaseName = BdeParamValue(params, QStringLiteral("DATABASE NAME"));
    if (settings.DatabaseName.isEmpty())
        settings.DatabaseName = BdeParamValue(params, QStringLiteral("PATH"));
    settings.Target = settings.DatabaseName;
    return settings;
}

// The DSN is the one required parameter. The kind is SqlServer whatever the data source is.
QtConnectionSettings OdbcSettings(const QStringList &params)
{
    const QString dsn = BdeParamValue(params, QStringLiteral("ODBC DSN"));
    if (dsn.isEmpty())
        throw EDatabaseError(QStringLiteral("Не задан параметр ODBC DSN драйвера ODBC"));
    QtConnectionSettings settings;
    settings.Kind = TargetKind::SqlServer;
    settings.DriverName = QStringLiteral("QODBC");
    // Braces keep a ";" of the name inside the DSN value.
    QString quoted = dsn;
    // A closing brace inside a braced ODBC value must be doubled, or it would end the value early:
    // "a}b" becomes "DSN={a}}b}".
    quoted.replace(QLatin1Char('}'), QStringLiteral("}}"));
    settings.DatabaseName = QStringLiteral("DSN={%1}").arg(quoted);
    settings.ConnectOptions = QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT=%1").arg(connectTimeoutSeconds);
    settings.Target = dsn;
    return settings;
}

} // namespace

// The first match wins, so a later duplicate has no effect. The line is cut at its first "=" and
// only the name is trimmed: "A = x=y" gives " x=y" for "a". An absent line and an empty value look
// the same to the caller.
QString BdeParamValue(const QStringList &params, const QString &name)
{
    for (const QString &line : params) {
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals >= 0 && line.left(equals).trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return line.mid(equals + 1);
    }
    return QString();
}

// The first hive that has the key supplies the whole alias; values of the two hives are never
// merged. A machine alias is therefore hidden completely by a user alias of the same name.
BdeAlias ReadBdeAlias(const QString &aliasName)
{
    if (IsSingleKeyName(aliasName)) {
        for (const RegistryHive hive : {RegistryHive::CurrentUser, RegistryHive::LocalMachine}) {
            TRegistry registry(hive);
            if (!registry.OpenKeyReadOnly(AliasesKey() + QLatin1Char('\\') + aliasName))
                continue;
            BdeAlias alias;
            alias.Driver = registry.ReadString(QStringLiteral("Driver"));
            // "Driver" is held apart in its own field, so it must not appear among the parameter
            // lines too.
            for (const QString &name : registry.GetValueNames())
                if (name.compare(QStringLiteral("Driver"), Qt::CaseInsensitive) != 0)
                    alias.Params.append(name + QLatin1Char('=') + registry.ReadString(name));
            return alias;
        }
    }
    // Reached both when neither hive has the key and when the name was refused without a lookup.
    throw EDatabaseError(QStringLiteral("Альяс '%1' не найден").arg(aliasName));
}

// Names differing only in case count as one alias. The user hive is read first, so its spelling is
// kept: "Sales" there hides "SALES" of the machine hive.
QStringList BdeAliasNames()
{
    QSet<QString> seen;
    QStringList names;
    for (const RegistryHive hive : {RegistryHive::CurrentUser, RegistryHive::LocalMachine}) {
        TRegistry registry(hive);
        if (!registry.OpenKeyReadOnly(AliasesKey()))
            continue;
        for (const QString &name : registry.GetKeyNames())
            if (!seen.contains(name.toUpper())) {
                seen.insert(name.toUpper());
                names.append(name);
            }
    }
    names.sort(Qt::CaseInsensitive);
    return names;
}

// Keep in step with the branches of MapBdeDriver, which are a separate list.
QStringList BdeDriverNames()
{
    return {QStringLiteral("INTRBASE"), QStringLiteral("ODBC"), QStringLiteral("POSTGRESQL"), QStringLiteral("SQLITE")};
}

// The name is trimmed and put in capitals before the comparison, so " sqlite" matches. Only
// INTRBASE sets Engine; the other branches rely on its default, Qt.
BdeConnectionSettings MapBdeDriver(const QString &driver, const QStringList &params)
{
    BdeConnectionSettings settings;
    const QString name = driver.trimmed().toUpper();
    if (name == QLatin1String("INTRBASE")) {
        settings.Engine = BdeEngine::Firebird;
        settings.FirebirdDatabase = BdeParamValue(params, QStringLiteral("SERVER NAME"));
    } else if (name == QLatin1String("SQLITE")) {
        settings.Qt = SqliteSettings(params);
    } else if (name == QLatin1String("POSTGRESQL")) {
        settings.Qt = PostgreSqlSettings(params);
    } else if (name == QLatin1String("ODBC")) {
        settings.Qt = OdbcSettings(params);
    } else {
        throw EDatabaseError(QStringLiteral("Драйвер '%1' не поддерживается").arg(driver));
    }
    // The login is stored twice because the two open paths read different places: the Firebird
    // path takes the outer fields, while the Qt path is handed only the inner Qt settings.
    settings.UserName = BdeParamValue(params, QStringLiteral("USER NAME"));
    settings.Password = BdeParamValue(params, QStringLiteral("PASSWORD"));
    settings.Qt.UserName = settings.UserName;
    settings.Qt.Password = settings.Password;
    return settings;
}

/*
 * Translates an OLE DB connection string into the settings of a Qt driver. MapToQtConnection picks
 * the back end by the provider's name, and one function for each back end fills in the driver, the
 * address, the login and a Target text that describes the database without its credentials.
 * Missing or unusable values, such as a bad port, raise EDatabaseError before a connection is
 * tried.
 */
#include "platform/data/ado/ProviderMapping.h"

#include "platform/data/fields/Field.h"

#include <QStringList>

namespace {

// As long as an OLE DB connection waits for its server by default.
constexpr int loginTimeoutSeconds = 15;

int ParsePort(const QString &text)
{
    bool ok = false;
    const int port = text.trimmed().toInt(&ok);
    // Text that is not a whole number fails through ok; 0 and 65536 fail through the range.
    if (!ok || port < 1 || port > 65535)
        throw EDatabaseError(QStringLiteral("Неверный номер порта \"%1\" в строке подключения").arg(text));
    return port;
}

// A value inside an ODBC connection text; braces keep ";", "{", "}" and outer spaces as they are.
QString OdbcValue(const QString &value)
{
    const bool plain = value == value.trimmed() && !value.contains(QLatin1Char(';')) &&
                       !value.contains(QLatin1Char('{')) && !value.contains(QLatin1Char('}'));
    if (plain)
        return value;
    // A closing brace inside the value is doubled so that it does not end the quoting: "a;b}"
    // becomes "{a;b}}}". The copy is needed because replace changes the string in place.
    return QLatin1Char('{') + QString(value).replace(QLatin1Char('}'), QLatin1String("}}")) + QLatin1Char('}');
}

QtConnectionSettings MapSqlServer(const ConnectionString &connectionString)
{
    QtConnectionSettings settings;
    settings.Kind = TargetKind::SqlServer;
    settings.DriverName = QStringLiteral("QODBC");
    QString server = connectionString.Value(QStringLiteral("Data Source")).trimmed();
    QString port;
    // SQL Server addresses put the port after a comma: "db1, 1433" gives server "db1" and port
    // "1433". Going through ParsePort and back to text rejects bad ports and drops the space.
    if (const qsizetype comma = server.indexOf(QLatin1Char(',')); comma >= 0) {
        port = QString::number(ParsePort(server.mid(comma + 1)));
        server = server.left(comma).trimmed();
    }
    const QString database = connectionString.Value(QStringLiteral("Initial Catalog"));

    // ODBC takes the address and login as one text of its own, so they are gathered here and end
    // up in DatabaseName, while HostName, UserName and Password stay unset.
    QStringList parts{QStringLiteral("Driver=FreeTDS"), QStringLiteral("Server=") + OdbcValue(server)};
    if (!port.isEmpty())
        parts << QStringLiteral("Port=") + port;
    if (!database.isEmpty())
        parts << QStringLiteral("Database=") + OdbcValue(database);
    // Integrated security wins over a user name given beside it. With neither, the text carries no
    // login at all.
    if (connectionString.Value(QStringLiteral("Integrated Security")).compare(QLatin1String("SSPI"), Qt::CaseInsensitive) == 0) {
        parts << QStringLiteral("Trusted_Connection=Yes");
    } else if (const QString user = connectionString.Value(QStringLiteral("User ID")); !user.isEmpty()) {
        parts << QStringLiteral("UID=") + OdbcValue(user);
        parts << QStringLiteral("PWD=") + OdbcValue(connectionString.Value(QStringLiteral("Password")));
    }
    // Texts of narrow (varchar) columns reach us in UTF-8 whatever the server's code page.
    parts << QStringLiteral("ClientCharset=UTF-8");
    settings.DatabaseName = parts.join(QLatin1Char(';'));
    settings.ConnectOptions = QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT=%1").arg(loginTimeoutSeconds);
    // The data source is shown as it was written, port included. Filling both markers in one arg
    // call keeps a "%2" inside a database name from being replaced.
    settings.Target = QStringLiteral("\"%1\" на сервере \"%2\"").arg(database, connectionString.Value(QStringLiteral("Data Source")));
    return settings;
}

QtConnectionSettings MapPostgreSql(const ConnectionString &connectionString)
{
    QtConnectionSettings settings;
    settings.Kind = TargetKind::PostgreSql;
    settings.DriverName = QStringLiteral("QPSQL");
    const QString source = connectionString.Value(QStringLiteral("Data Source")).trimmed();
    settings.HostName = source;
    // One colon separates a port; more colons are an IPv6 address without one.
    if (source.count(QLatin1Char(':')) == 1) {
        // "db1:5433" gives host "db1" and port 5433, while "::1" has two colons and stays whole as
        // the host, with Port at its default.
        const qsizetype colon = source.indexOf(QLatin1Char(':'));
        settings.HostName = source.left(colon).trimmed();
        settings.Port = ParsePort(source.mid(colon + 1));
    }
    // Location comes first; Initial Catalog is used only when the Location key is missing.
    settings.DatabaseName = connectionString.FirstValue({"Location", "Initial Catalog"});
    settings.UserName = connectionString.Value(QStringLiteral("User ID"));
    // The server's notices (names cut to 63 bytes, among others) would reach the terminal
    // through libpq: only warnings and errors come to the client.
    settings.ConnectOptions =
        QStringLiteral("connect_timeout=%1;options='-c client_min_messages=warning'").arg(loginTimeoutSeconds);
    settings.Password = connectionString.Value(QStringLiteral("Password"));
    settings.Target = QStringLiteral("\"%1\" на сервере \"%2\"").arg(settings.DatabaseName, source);
    return settings;
}

QtConnectionSettings MapSqlite(const ConnectionString &connectionString)
{
    QtConnectionSettings settings;
    settings.Kind = TargetKind::Sqlite;
    settings.DriverName = QStringLiteral("QSQLITE");
    settings.DatabaseName = connectionString.FirstValue({"Location", "Data Source"}).trimmed();
    // SQLite takes an empty name as a temporary database of its own, so a missing path has to be
    // refused here rather than left to the driver.
    if (settings.DatabaseName.isEmpty())
        throw EDatabaseError(QStringLiteral("В строке подключения SQLite не указан файл базы данных (Location)"));
    settings.Target = QStringLiteral("\"%1\"").arg(settings.DatabaseName);
    return settings;
}

} // namespace

QtConnectionSettings MapToQtConnection(const ConnectionString &connectionString)
{
    const QString provider = connectionString.Value(QStringLiteral("Provider")).trimmed();
    if (provider.isEmpty())
        throw EDatabaseError(QStringLiteral("В строке подключения не указан провайдер (Provider)"));
    // These two names are looked for anywhere in the provider, so a version suffix as in
    // "SQLOLEDB.1" still matches; "SQLite" must be the whole name. Letter case does not matter for
    // any of them.
    if (provider.contains(QLatin1String("SQLOLEDB"), Qt::CaseInsensitive))
        return MapSqlServer(connectionString);
    if (provider.contains(QLatin1String("PostgreSQL"), Qt::CaseInsensitive))
        return MapPostgreSql(connectionString);
    if (provider.compare(QLatin1String("SQLite"), Qt::CaseInsensitive) == 0)
        return MapSqlite(connectionString);
    throw EDatabaseError(QStringLiteral("Неизвестный провайдер OLE DB \"%1\"").arg(provider));
}

/*
 * Turns the fields of a database connection into an OLE DB connection string and reads such a
 * string back into them. Building joins the provider, server, database and authentication parts;
 * those after the provider bring their own leading ";" and may be empty. Parsing looks the keys up
 * one by one. Both directions must agree on the database key of a provider, and the quoting added
 * on the way out is undone on the way in.
 */
#include "import/wizard/DBConnectSettings.h"

#include <QRegularExpression>

namespace {

// An operator's value as one item value: quoted, with its quotes doubled, when it holds what
// would otherwise end the item or change its meaning.
QString ItemValue(const QString &value)
{
    // An empty value counts as plain and is written as nothing after the "=". Outer spaces force
    // quotes because the parser drops spaces around an unquoted value.
    const bool plain = !value.contains(QLatin1Char(';')) && !value.contains(QLatin1Char('"')) &&
                       !value.startsWith(QLatin1Char('\'')) && value.trimmed() == value;
    if (plain)
        return value;
    QString quoted = value;
    // The value a"b;c becomes "a""b;c", which GetConnectionStringValue turns back into a"b;c.
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

const QString sqlServerProvider = QStringLiteral("SQLOLEDB.1");
const QString postgreSqlProvider = QStringLiteral("PostgreSQL OLE DB Provider");

QString ProviderPart(const TDBConnectSettings &settings)
{
    switch (settings.ServerType) {
    case TDBServerType::MSSQLServer:
    case TDBServerType::PostgreSQL:
        return QStringLiteral("Provider=") + ProviderOfServerType(settings.ServerType);
    case TDBServerType::Other:
        return QStringLiteral("Provider=") + settings.Driver;
    // Without a type the text begins with the ";" of whichever part comes next; the parser steps
    // over that empty item.
    case TDBServerType::None:
        break;
    }
    return QString();
}

QString DatabasePart(const TDBConnectSettings &settings, int mode)
{
    const bool sqlServer = settings.ServerType == TDBServerType::MSSQLServer;
    const QString key = sqlServer ? QStringLiteral("Initial Catalog") : QStringLiteral("Location");
    if (mode == csmSystemDatabase) {
        const bool postgreSql = settings.ServerType == TDBServerType::PostgreSQL;
        return QStringLiteral(";%1=%2").arg(key, postgreSql ? QStringLiteral("postgres") : QStringLiteral("master"));
    }
    // An empty database name leaves the item out. The two-argument arg fills both markers in one
    // pass, so a "%1" inside a name stays as typed.
    if (mode == csmDatabase && !settings.DBName.isEmpty())
        return QStringLiteral(";%1=%2").arg(key, ItemValue(settings.DBName));
    return QString();
}

QString AuthenticationPart(const TDBConnectSettings &settings)
{
    // Integrated security wins over a user name and password still held in the fields; neither is
    // written then.
    if (settings.NTAuthorization)
        return QStringLiteral(";Integrated Security=SSPI");
    const bool sqlServer = settings.ServerType == TDBServerType::MSSQLServer;
    if (!settings.UserName.isEmpty()) {
        const QString persist = sqlServer ? QStringLiteral(";Persist Security Info=True") : QString();
        return persist + QStringLiteral(";User ID=") + ItemValue(settings.UserName) +
               QStringLiteral(";Password=") + ItemValue(settings.Password);
    }
    return sqlServer ? QStringLiteral(";Persist Security Info=False") : QString();
}

// Looks for a part of the name, case included, so "SQLOLEDB" and "SQLOLEDB.1" both give SQL
// Server. A missing provider gives Other.
TDBServerType ServerTypeOfProvider(const QString &provider)
{
    if (provider.contains(QLatin1String("SQLOLEDB")))
        return TDBServerType::MSSQLServer;
    if (provider.contains(QLatin1String("PostgreSQL")))
        return TDBServerType::PostgreSQL;
    return TDBServerType::Other;
}

// The key the database name is read from. Other providers are read from "Location", the key
// the built string writes for them, so that their database survives the way back.
QString DatabaseKeyOfProvider(const QString &provider)
{
    if (provider.contains(QLatin1String("PostgreSQL")))
        return QStringLiteral("Location");
    if (provider.contains(QLatin1String("SQLOLEDB")))
        return QStringLiteral("Initial Catalog");
    return QStringLiteral("Location");
}

} // namespace

QString ProviderOfServerType(TDBServerType type)
{
    if (type == TDBServerType::MSSQLServer)
        return sqlServerProvider;
    if (type == TDBServerType::PostgreSQL)
        return postgreSqlProvider;
    return QString();
}

QString BuildConnectionString(const TDBConnectSettings &settings, int mode)
{
    QString text = ProviderPart(settings);
    if (!settings.ServerName.isEmpty())
        text += QStringLiteral(";Data Source=") + ItemValue(settings.ServerName);
    text += DatabasePart(settings, mode);
    text += AuthenticationPart(settings);
    return text;
}

void ParseConnectionString(TDBConnectSettings &settings, const QString &text)
{
    const QString items = text + QLatin1Char(';');
    const QString provider = GetConnectionStringValue(items, QStringLiteral("Provider"));
    settings.Driver = provider;
    const TDBServerType type = ServerTypeOfProvider(provider);
    // Compares with the old type, so it must run before ServerType is overwritten.
    // "Provider=SQLOLEDB" read over PostgreSQL settings stores "SQLOLEDB.1" as the driver; read
    // over SQL Server settings it keeps "SQLOLEDB".
    if (type != settings.ServerType && type != TDBServerType::Other)
        settings.Driver = ProviderOfServerType(type);
    settings.ServerType = type;
    settings.ServerName = GetConnectionStringValue(items, QStringLiteral("Data Source"));
    // The key follows the provider as the text names it. A key the text lacks gives an empty
    // field, so no earlier value is left behind.
    settings.DBName = GetConnectionStringValue(items, DatabaseKeyOfProvider(provider));
    static const QRegularExpression integratedSecurity(QStringLiteral("Integrated Security=\"?SSPI\"?"));
    settings.NTAuthorization = integratedSecurity.match(items).hasMatch();
    settings.UserName = GetConnectionStringValue(items, QStringLiteral("User ID"));
    settings.Password = GetConnectionStringValue(items, QStringLiteral("Password"));
}

QString GetConnectionStringValue(const QString &connectionString, const QString &key)
{
    // Items are "name=value" up to a ";" that is not inside a quoted value; a quoted value has
    // its quote characters doubled inside. The value of the last item with the key counts.
    static const QRegularExpression item(QStringLiteral(
        "\\s*([^=;]*?)\\s*=\\s*(\"(?:[^\"]|\"\")*\"|'(?:[^']|'')*'|[^;]*?)\\s*(?:;|$)"));
    QString value;
    for (const QRegularExpressionMatch &match : item.globalMatch(connectionString)) {
        if (match.captured(1) != key)
            continue;
        value = match.captured(2);
        // The size test keeps a lone quote character from being taken for a quoted value.
        if (value.size() >= 2 && (value.front() == QLatin1Char('"') || value.front() == QLatin1Char('\''))) {
            const QChar quote = value.front();
            value = value.mid(1, value.size() - 2).replace(QString(2, quote), QString(quote));
        }
    }
    return value;
}

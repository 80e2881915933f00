#include "platform/data/bde/BdeDatabase.h"

#include "platform/data/Field.h"
#include "platform/data/IBDatabase.h"
#include "platform/data/IBTransaction.h"
#include "platform/data/bde/BdeDriverMap.h"

#include <QAtomicInt>
#include <QSqlError>

namespace {

QString NextConnectionName()
{
    static QAtomicInt counter;
    return QStringLiteral("bde-%1").arg(counter.fetchAndAddRelaxed(1) + 1);
}

void SetLine(QStringList &lines, const QString &name, const QString &value)
{
    for (QString &line : lines) {
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals >= 0 && line.left(equals).trimmed().compare(name, Qt::CaseInsensitive) == 0) {
            line = name + QLatin1Char('=') + value;
            return;
        }
    }
    lines.append(name + QLatin1Char('=') + value);
}

} // namespace

TDatabase::TDatabase(QObject *owner) : TCustomConnection(owner), connectionName(NextConnectionName()) {}

TDatabase::~TDatabase()
{
    Close();
}

bool TDatabase::Connected() const
{
    return qtOpen || (firebird && firebird->Connected());
}

QSqlDatabase TDatabase::QtDatabase() const
{
    return QSqlDatabase::database(connectionName, false);
}

void TDatabase::ResolveSettings(QString &driver, QStringList &lines) const
{
    driver = DriverName;
    if (!AliasName.isEmpty()) {
        const BdeAlias alias = ReadBdeAlias(AliasName);
        if (driver.isEmpty())
            driver = alias.Driver;
        lines = alias.Params;
    }
    for (const QString &line : Params) {
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals >= 0)
            SetLine(lines, line.left(equals).trimmed(), line.mid(equals + 1));
    }
}

void TDatabase::Open()
{
    if (Connected())
        return;
    QString driver;
    QStringList lines;
    ResolveSettings(driver, lines);
    // An unsupported driver fails before anyone is asked for a password.
    MapBdeDriver(driver, lines);
    if (LoginPrompt() && OnBdeLogin) {
        QStringList login = {QStringLiteral("USER NAME=") + BdeParamValue(lines, QStringLiteral("USER NAME")),
                             QStringLiteral("PASSWORD=")};
        OnBdeLogin(*this, login);
        const QString userName = BdeParamValue(login, QStringLiteral("USER NAME"));
        SetLine(Params, QStringLiteral("USER NAME"), userName);
        SetLine(lines, QStringLiteral("USER NAME"), userName);
        SetLine(lines, QStringLiteral("PASSWORD"), BdeParamValue(login, QStringLiteral("PASSWORD")));
    }
    const BdeConnectionSettings settings = MapBdeDriver(driver, lines);
    if (settings.Engine == BdeEngine::Firebird)
        OpenFirebird(settings);
    else
        OpenQt(settings);
}

void TDatabase::OpenQt(const BdeConnectionSettings &settings)
{
    const QtConnectionSettings &qt = settings.Qt;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(qt.DriverName, connectionName);
        db.setDatabaseName(qt.DatabaseName);
        db.setHostName(qt.HostName);
        if (qt.Port > 0)
            db.setPort(qt.Port);
        db.setUserName(qt.UserName);
        db.setConnectOptions(qt.ConnectOptions);
        if (db.open(qt.UserName, qt.Password)) {
            qtOpen = true;
            return;
        }
        QString cause = db.lastError().text();
        if (!qt.Password.isEmpty())
            cause.replace(qt.Password, QStringLiteral("***"));
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(connectionName);
        throw EDatabaseError(QStringLiteral("Не удалось подключиться к базе данных '%1': %2")
                                 .arg(DatabaseName, cause));
    }
}

void TDatabase::OpenFirebird(const BdeConnectionSettings &settings)
{
    auto database = std::make_unique<TIBDatabase>();
    database->SetLoginPrompt(false);
    database->SetDatabaseName(settings.FirebirdDatabase);
    QStringList login;
    if (!settings.UserName.isEmpty())
        login << QStringLiteral("user_name=") + settings.UserName;
    if (!settings.Password.isEmpty())
        login << QStringLiteral("password=") + settings.Password;
    database->SetParams(login);
    database->Open();
    firebird = std::move(database);
}

void TDatabase::Close()
{
    CloseDataSets();
    if (firebird) {
        firebird->Close();
        firebird.reset();
    }
    if (qtOpen) {
        QSqlDatabase::database(connectionName, false).close();
        QSqlDatabase::removeDatabase(connectionName);
        qtOpen = false;
    }
}

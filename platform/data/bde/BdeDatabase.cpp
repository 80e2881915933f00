/*
 * Opens one of two engines for a BDE database and sends the datasets' work to whichever is open.
 * Open merges alias and own lines, asks for a login if wanted, and lets MapBdeDriver choose
 * between the Firebird objects and the Qt connection. Execute, OpenCursor, MakeRecordWriter,
 * Dialect and Catalog call Open first and then branch on FirebirdOpen, because the engine is known
 * only after connecting. Firebird statements share one transaction, started on first use.
 */
#include "platform/data/bde/BdeDatabase.h"

#include "platform/data/ado/ADOConnection.h"
#include "platform/data/fields/Field.h"
#include "platform/data/firebird/FirebirdStatement.h"
#include "platform/data/firebird/IBDatabase.h"
#include "platform/data/firebird/IBTransaction.h"
#include "platform/data/dialects/SqlDialect.h"
#include "platform/data/bde/BdeDriverMap.h"
#include "platform/data/writeback/FirebirdRecordWriter.h"
#include "platform/data/writeback/QtRecordWriter.h"

namespace {

// Replaces the first line with this name, compared without case, or appends a new one. It has to
// be the first match, because BdeParamValue reads the first: "user name=a" set to b becomes "USER
// NAME=b" in the same place.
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

// Both engines are created closed. The transaction is tied to the Firebird database here, so
// ActiveTransaction can start it without further setup.
TDatabase::TDatabase(QObject *owner)
    : TCustomConnection(owner), qt(std::make_unique<TADOConnection>()), firebird(std::make_unique<TIBDatabase>()),
      transaction(std::make_unique<TIBTransaction>()), firebirdDialect(MakeFirebirdDialect())
{
    transaction->SetDefaultDatabase(firebird.get());
}

// Closes while the engine members still exist. The body stands here because the header only
// forward-declares the types that the unique_ptr members delete.
TDatabase::~TDatabase()
{
    Close();
}

bool TDatabase::Connected() const
{
    return qt->Connected() || FirebirdOpen();
}

bool TDatabase::FirebirdOpen() const
{
    return firebird->Connected();
}

TIBDatabase *TDatabase::FirebirdDatabase() const
{
    return FirebirdOpen() ? firebird.get() : nullptr;
}

// The false argument stops Qt from opening the connection as a side effect of the lookup. While
// the Qt engine is closed the result is an invalid QSqlDatabase.
QSqlDatabase TDatabase::QtDatabase() const
{
    return qt->Connected() ? QSqlDatabase::database(qt->ConnectionName(), false) : QSqlDatabase();
}

// Builds the lines in order of precedence: the alias first, then Params over it. An alias line
// "SERVER NAME=a" and an own line "server name=b" leave only "server name=b". DriverName wins over
// the alias's driver, yet the alias is still read, so an unknown one raises even then. Own lines
// without "=" are skipped.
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
    // An open database returns at once, which lets the statement methods call Open every time.
    if (Connected())
        return;
    QString driver;
    QStringList lines;
    ResolveSettings(driver, lines);
    // An unsupported driver fails before anyone is asked for a password.
    MapBdeDriver(driver, lines);
    // The handler gets the current user name filled in and a blank password. The name goes back to
    // Params, but the password goes only to the local lines, so it is gone when Open returns.
    if (LoginPrompt() && OnBdeLogin) {
        QStringList login = {QStringLiteral("USER NAME=") + BdeParamValue(lines, QStringLiteral("USER NAME")),
                             QStringLiteral("PASSWORD=")};
        OnBdeLogin(*this, login);
        const QString userName = BdeParamValue(login, QStringLiteral("USER NAME"));
        SetLine(Params, QStringLiteral("USER NAME"), userName);
        SetLine(lines, QStringLiteral("USER NAME"), userName);
        SetLine(lines, QStringLiteral("PASSWORD"), BdeParamValue(login, QStringLiteral("PASSWORD")));
    }
    // Mapped again because the lines may now hold the login; the first call served only as a
    // check.
    const BdeConnectionSettings settings = MapBdeDriver(driver, lines);
    if (settings.Engine == BdeEngine::Firebird)
        OpenFirebird(settings);
    else
        OpenQt(settings);
}

// Connects under the database's own name, so that messages show DatabaseName instead of the server
// target.
void TDatabase::OpenQt(const BdeConnectionSettings &settings)
{
    QtConnectionSettings named = settings.Qt;
    named.Target = QLatin1Char('\'') + DatabaseName + QLatin1Char('\'');
    try {
        qt->OpenWith(named);
    } catch (const EDatabaseError &error) {
        QString message = error.Message();
        // An empty password must be skipped: replacing an empty text would put the asterisks
        // between all characters of the message.
        if (!named.Password.isEmpty())
            message.replace(named.Password, QStringLiteral("***"));
        throw EDatabaseError(message);
    }
}

// The engine's own prompt is turned off, since Open has already settled the login. Empty parts of
// the login are left out instead of being sent as blank values.
void TDatabase::OpenFirebird(const BdeConnectionSettings &settings)
{
    firebird->SetLoginPrompt(false);
    firebird->SetDatabaseName(settings.FirebirdDatabase);
    QStringList login;
    if (!settings.UserName.isEmpty())
        login << QStringLiteral("user_name=") + settings.UserName;
    if (!settings.Password.isEmpty())
        login << QStringLiteral("password=") + settings.Password;
    firebird->SetParams(login);
    firebird->Open();
}

// Datasets close first, because their cursors run on the connections closed after them.
void TDatabase::Close()
{
    CloseDataSets();
    firebird->Close();
    qt->Close();
}

const SqlDialect &TDatabase::Dialect()
{
    Open();
    return FirebirdOpen() ? *firebirdDialect : qt->Dialect();
}

// Needs an open Firebird database, so callers run Open first. A transaction already running is
// reused, which keeps statements and cursors in one context.
TIBTransaction &TDatabase::ActiveTransaction()
{
    if (!transaction->InTransaction())
        transaction->StartTransaction();
    return *transaction;
}

FetchedResult TDatabase::Execute(const QString &sql, const QVector<QVariant> &values, bool wantRows)
{
    Open();
    if (!FirebirdOpen())
        return qt->Execute(sql, values, wantRows);
    firebird->FetchOpenCursors();
    return RunFirebirdStatement({firebird->Handle(), ActiveTransaction().Handle(), firebird->StatementCache()}, sql,
                                values, wantRows);
}

std::unique_ptr<TRecordCursor> TDatabase::OpenCursor(const QString &sql, const QVector<QVariant> &values)
{
    Open();
    if (!FirebirdOpen())
        return qt->OpenCursor(sql, values);
    firebird->FetchOpenCursors();
    return OpenFirebirdCursor({firebird->Handle(), ActiveTransaction().Handle(), firebird->StatementCache()}, sql,
                              values);
}

// The Firebird writer sends its SQL through Execute and commits through the second callback.
// CommitRetaining keeps the transaction context alive, so cursors open in it can go on reading.
// The callbacks capture this, so the writer must not outlive the database.
std::unique_ptr<TRecordWriter> TDatabase::MakeRecordWriter()
{
    Open();
    if (!FirebirdOpen())
        return MakeQtRecordWriter(*qt);
    auto run = [this](const QString &sql, const QVector<QVariant> &values, bool wantRows) {
        return Execute(sql, values, wantRows);
    };
    return MakeFirebirdRecordWriter(run, [this] { ActiveTransaction().CommitRetaining(); });
}

// Unlike the statement methods this one does not open the database.
TCustomConnection *TDatabase::EngineConnection() const
{
    if (FirebirdOpen())
        return firebird.get();
    return qt->Connected() ? qt.get() : nullptr;
}

TDatabaseCatalog TDatabase::Catalog()
{
    Open();
    auto run = [this](const QString &sql, const QVector<QVariant> &values, bool wantRows) {
        return Execute(sql, values, wantRows);
    };
    // The Firebird catalog works by queries alone. The others also get the Qt connection, which
    // lists tables and primary keys for them.
    if (FirebirdOpen())
        return TDatabaseCatalog(CatalogEngine::Firebird, run);
    return TDatabaseCatalog(CatalogEngineOf(qt->Kind()), run, QtDatabase());
}

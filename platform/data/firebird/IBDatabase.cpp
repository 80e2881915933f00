/*
 * Keeps one attachment to a Firebird database and the state tied to it: the parameters, the
 * registered transactions and the cache of idle statements. Open lets the login hook adjust the
 * parameters, packs them into a parameter block and attaches. Close works the other way round: it
 * closes the data sets, clears the cache, commits what is open and detaches. A handle of 0 means
 * not connected, and the setters close the connection before they change what it was opened with.
 */
#include "platform/data/firebird/IBDatabase.h"

#include "platform/base/AnsiCodec.h"
#include "platform/data/firebird/FirebirdEnvironment.h"
#include "platform/data/firebird/FirebirdStatementCache.h"
#include "platform/data/firebird/FirebirdStatus.h"
#include "platform/data/firebird/IBQuery.h"

#include <QFile>
#include <type_traits>

// The header declares the handle type itself, without ibase.h. The handle's address goes straight
// to the library, so the two types must be the same.
static_assert(std::is_same_v<FirebirdHandle, FB_API_HANDLE>);

namespace {

// Texts are always exchanged in the code page the source is read in.
const QString connectionCharacterSet = QStringLiteral("WIN1251");

// Names are stored padded with blanks, hence the trim. The system flag may be NULL, which counts
// as 0 here, and a filled RDB$VIEW_BLR marks a view.
const QString tableNamesSql = QStringLiteral(
    "select trim(RDB$RELATION_NAME) from RDB$RELATIONS "
    "where coalesce(RDB$SYSTEM_FLAG, 0) = 0 and RDB$VIEW_BLR is null "
    "order by RDB$RELATION_NAME");

struct ParamLine
{
    QString Name;
    QString Value;
};

// Cuts at the first "=" only, so "password=a=b" gives the value "a=b". The name is trimmed, but
// the value keeps its blanks. A line without "=" is a name with an empty value.
ParamLine SplitParamLine(const QString &line)
{
    const qsizetype separator = line.indexOf(QLatin1Char('='));
    if (separator < 0)
        return {line.trimmed(), QString()};
    return {line.left(separator).trimmed(), line.mid(separator + 1)};
}

// Maps a parameter name, in any letter case, to its item code. Unknown names raise an error, so a
// misspelt parameter is not silently ignored.
char DpbItem(const QString &name)
{
    const QString key = name.toLower();
    if (key == QLatin1String("user_name"))
        return isc_dpb_user_name;
    if (key == QLatin1String("password"))
        return isc_dpb_password;
    if (key == QLatin1String("sql_role_name"))
        return isc_dpb_sql_role_name;
    throw EDatabaseError(QStringLiteral("Неизвестный параметр подключения \"%1\"").arg(name));
}

void AppendDpbText(QByteArray &block, char item, const QString &value)
{
    // The length is stored in a single byte and counts encoded bytes, so the limit of 255 is
    // checked after the conversion. The value "ABC" becomes the item code, 3 and three bytes.
    const QByteArray bytes = StringToAnsi(value);
    if (bytes.size() > 255)
        throw EDatabaseError(QStringLiteral("Значение параметра подключения слишком длинное"));
    block.append(item);
    block.append(static_cast<char>(bytes.size()));
    block.append(bytes);
}

void CheckCharacterSet(const QString &value)
{
    if (value.trimmed().compare(connectionCharacterSet, Qt::CaseInsensitive) != 0)
        throw EDatabaseError(QStringLiteral("Кодировка подключения \"%1\" не поддерживается, нужна %2")
                                 .arg(value, connectionCharacterSet));
}

} // namespace

TIBDatabase::TIBDatabase(QObject *owner)
    : TCustomConnection(owner), statementCache(std::make_shared<FirebirdStatementCache>())
{
}

TIBDatabase::~TIBDatabase()
{
    try {
        Close();
    } catch (const Exception &) {
        // A connection that cannot be closed cleanly is dropped with the object.
    }
}

void TIBDatabase::SetDatabaseName(const QString &name)
{
    if (name == databaseName)
        return;
    // Closing comes before the assignment: an error while closing names the database that was
    // open, and leaves the old name in place.
    Close();
    databaseName = name;
}

void TIBDatabase::SetParams(const QStringList &lines)
{
    if (lines == params)
        return;
    Close();
    params = lines;
}

// Replaces the first line with this name, whatever its letter case. The change goes through
// SetParams, so a new value closes an open connection and an identical line does nothing.
void TIBDatabase::SetParamValue(const QString &name, const QString &value)
{
    QStringList lines = params;
    const QString line = name + QLatin1Char('=') + value;
    auto found = std::find_if(lines.begin(), lines.end(), [&](const QString &each) {
        return SplitParamLine(each).Name.compare(name, Qt::CaseInsensitive) == 0;
    });
    if (found != lines.end())
        *found = line;
    else
        lines << line;
    SetParams(lines);
}

void TIBDatabase::SetConnected(bool connect)
{
    if (connect)
        Open();
    else
        Close();
}

// The login hook may change the user name and password of the parameters.
void TIBDatabase::AskLogin()
{
    auto valueOf = [this](const char *name) {
        for (const QString &line : std::as_const(params))
            if (SplitParamLine(line).Name.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
                return SplitParamLine(line).Value;
        return QString();
    };
    QString userName = valueOf("user_name");
    QString password = valueOf("password");
    Login(userName, password);
    for (const auto &entry : {std::pair{"user_name", userName}, std::pair{"password", password}}) {
        const QLatin1String name(entry.first);
        // An unchanged value keeps its line. A missing line reads as empty, so an empty answer
        // from the hook adds no line either.
        if (valueOf(entry.first) == entry.second)
            continue;
        // All lines with the name go before the new one is added, so exactly one is left. The list
        // is edited directly, because SetParams would call Close and shut the data sets in the
        // middle of opening.
        params.removeIf([&](const QString &line) {
            return SplitParamLine(line).Name.compare(name, Qt::CaseInsensitive) == 0;
        });
        params << name + QLatin1Char('=') + entry.second;
    }
}

QByteArray TIBDatabase::ParameterBlock() const
{
    QByteArray block(1, char(isc_dpb_version1));
    for (const QString &line : params) {
        const ParamLine param = SplitParamLine(line);
        if (param.Name.isEmpty())
            continue;
        // The character set is only checked here, not added; the one entry for it is appended
        // after the loop, whether or not the parameters name it.
        if (param.Name.compare(QLatin1String("lc_ctype"), Qt::CaseInsensitive) == 0)
            CheckCharacterSet(param.Value);
        else
            AppendDpbText(block, DpbItem(param.Name), param.Value);
    }
    AppendDpbText(block, isc_dpb_lc_ctype, connectionCharacterSet);
    return block;
}

void TIBDatabase::Open()
{
    if (Connected())
        return;
    if (databaseName.trimmed().isEmpty())
        throw EDatabaseError(QStringLiteral("Не задано имя базы данных"));
    // The login hook has to run before the block is built, as it may change the parameters that go
    // into it.
    AskLogin();
    const QByteArray block = ParameterBlock();
    const QByteArray name = QFile::encodeName(databaseName);
    PrepareFirebirdEnvironment();
    FirebirdStatus status;
    // A name length of 0 tells the library to read the name up to its terminating zero.
    isc_attach_database(status.Vector(), 0, name.constData(), &handle, static_cast<short>(block.size()),
                        block.constData());
    // The handle is reset before Check throws, so a failed attach leaves the object disconnected.
    if (status.Failed())
        handle = 0;
    status.Check(QStringLiteral("Не удалось открыть базу данных \"%1\":").arg(databaseName));
}

void TIBDatabase::Close()
{
    // Data sets are closed before the cache is cleared, because their cursors hand prepared
    // statements back to it. Both steps come before the detach, while the statements still have
    // their connection.
    CloseDataSets();
    statementCache->Clear();
    if (!Connected())
        return;
    // Entries of destroyed transactions are null and are skipped, as are idle ones, for which
    // Commit would throw. If a commit fails, the exception leaves before the detach and the
    // connection stays open.
    for (const QPointer<TIBTransaction> &transaction : std::as_const(transactions))
        if (transaction && transaction->InTransaction())
            transaction->Commit();
    FirebirdStatus status;
    isc_detach_database(status.Vector(), &handle);
    // The handle is cleared even when the detach fails, so the object counts as closed by the time
    // Check throws.
    handle = 0;
    status.Check(QStringLiteral("Ошибка закрытия базы данных \"%1\":").arg(databaseName));
}

void TIBDatabase::CheckConnected() const
{
    if (!Connected())
        throw EDatabaseError(QStringLiteral("База данных не открыта"));
}

void TIBDatabase::SetDefaultTransaction(TIBTransaction *transaction)
{
    defaultTransaction = transaction;
    // Only a transaction without a database is attached to this one. One that belongs elsewhere
    // keeps its database, and a query that uses it here raises an error.
    if (transaction && !transaction->DefaultDatabase())
        transaction->SetDefaultDatabase(this);
}

QStringList TIBDatabase::GetTableNames()
{
    // Declared before the query, so it is destroyed after it; its destructor then commits and
    // unregisters it. With a default transaction set it stays unused, and the query falls back on
    // the default one.
    TIBTransaction ownTransaction;
    TIBQuery query;
    query.SetDatabase(this);
    if (!defaultTransaction) {
        ownTransaction.SetDefaultDatabase(this);
        query.SetTransaction(&ownTransaction);
    }
    query.SetSQL(tableNamesSql);
    query.Open();
    QStringList names;
    for (; !query.Eof(); query.Next())
        names << query.Field(0).AsString();
    return names;
}

void TIBDatabase::AddTransaction(TIBTransaction *transaction)
{
    if (!transactions.contains(transaction))
        transactions << transaction;
}

void TIBDatabase::RemoveTransaction(TIBTransaction *transaction)
{
    transactions.removeAll(transaction);
    // Also sweeps out entries whose transaction was destroyed and left a null pointer.
    transactions.removeAll(nullptr);
}

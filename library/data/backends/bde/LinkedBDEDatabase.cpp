/*
 * Keeps a BDE connection's settings in one TDatabase, which the constructor creates and hands to
 * the base class as its connection. Alias, driver, directory and parameter lines have no copy
 * here: getters, setters, property rows and both stream formats work on that object. The setters
 * run their change through WithReconnect, and opening the database may call back into
 * DatabaseLogin for a user name and password. FillProperties gives its rows ids by which
 * PropertyChanged later finds the setting to change.
 */
#include "library/data/backends/bde/LinkedBDEDatabase.h"

#include "library/core/streams/PropertyHelpers.h"
#include "library/core/streams/PropertyStream.h"
#include "library/core/streams/StreamHelpers.h"
#include "library/data/backends/BackEndRows.h"
#include "library/data/backends/bde/LinkedBDEQuery.h"
#include "library/data/dialogs/DatabaseLoginForm.h"
#include "library/data/documents/DatabaseInterface.h"
#include "library/data/documents/PropertyTexts.h"
#include "library/data/registry/DatabaseInterfaceHolder.h"
#include "library/data/registry/SemicolonText.h"
#include "library/trees/kinds/ChoiceKind.h"
#include "library/trees/kinds/FolderKinds.h"
#include "library/trees/kinds/TextKinds.h"
#include "library/trees/properties/Properties.h"
#include "platform/data/fields/Field.h"
#include "platform/data/bde/BdeDatabase.h"
#include "platform/data/bde/BdeDriverMap.h"

#include <QAtomicInt>

namespace {

// A first id of 0 marks a row without an id and matches nothing. Only the first id is compared, so
// all parameter rows, which differ in their second id, match dpiBdeParam together.
bool IsRow(const TProperty &property, int index)
{
    return property.Ids[0] != 0 && property.Ids[0] == DataPropertyId(index);
}

bool IsPasswordName(const QString &name)
{
    return name.trimmed().compare(QStringLiteral("PASSWORD"), Qt::CaseInsensitive) == 0;
}

// The counter starts at 0 and the value before the increment is returned, so the first name is
// _BDE_DATABASE_NO_1_. The atomic step keeps names distinct across threads; relaxed order is
// enough because nothing else depends on the counter.
QString NextInternalName()
{
    static QAtomicInt counter;
    return QStringLiteral("_BDE_DATABASE_NO_%1_").arg(counter.fetchAndAddRelaxed(1) + 1);
}

// Changes the first line whose name matches regardless of case, or appends a new one. The stored
// spelling of the name survives: setting "path" to D:\B turns "PATH=C:\A" into "PATH=D:\B". A line
// without an equals sign is never matched.
void SetParamLine(QStringList &lines, const QString &name, const QString &value)
{
    for (QString &line : lines) {
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals >= 0 && line.left(equals).compare(name, Qt::CaseInsensitive) == 0) {
            line = line.left(equals + 1) + value;
            return;
        }
    }
    lines.append(name + QLatin1Char('=') + value);
}

} // namespace

// The record is built on the first call, and the parent and query classes are reached through
// their own Class(), so no start-up order between source files matters. Its address stays valid
// for the rest of the run.
const TLinkedDatabaseClass &TLinkedBDEDatabase::Class()
{
    static const TLinkedDatabaseClass databaseClass{
        .ClassName = QStringLiteral("TLinkedBDEDatabase"),
        .Parent = &TLinkedDatabase::Class(),
        .ImageIndex = 1519,
        .ShortCaption = QStringLiteral("BDE"),
        .LongCaption = QStringLiteral("BDE-соединение"),
        .CanSelectItems = true,
        .QueryClass = &TLinkedBDEQuery::Class(),
        .Create = [](TDatabaseInterface &document) -> TLinkedDatabase * { return new TLinkedBDEDatabase(document); }};
    return databaseClass;
}

TLinkedBDEDatabase::TLinkedBDEDatabase(TDatabaseInterface &document) : TLinkedDatabase(document, Class())
{
    auto database = std::make_unique<TDatabase>();
    // The handler captures a bare this, so the database must not ask for a login once this object
    // is gone.
    database->OnBdeLogin = [this](TDatabase &, QStringList &loginParams) { DatabaseLogin(loginParams); };
    database->DatabaseName = NextInternalName();
    SetConnection(std::move(database));
}

// The unchecked cast relies on the constructor having installed a TDatabase; another kind of
// connection must not be set on this class.
TDatabase &TLinkedBDEDatabase::GetDatabase() const
{
    return *static_cast<TDatabase *>(Connection());
}

QString TLinkedBDEDatabase::GetAliasName() const { return GetDatabase().AliasName; }
QString TLinkedBDEDatabase::GetDriverName() const { return GetDatabase().DriverName; }
QString TLinkedBDEDatabase::GetDirectory() const { return BdeParamValue(GetDatabase().Params, QStringLiteral("PATH")); }
const QStringList &TLinkedBDEDatabase::GetParams() const { return GetDatabase().Params; }
QString TLinkedBDEDatabase::GetParamsText() const { return JoinStringsWithSemicolon(GetParams()); }

// The connected state has to be read before Disconnect, which would otherwise hide it. If change
// throws, the reconnect is skipped and the database stays disconnected.
template <typename Change>
void TLinkedBDEDatabase::WithReconnect(Change change)
{
    const bool wasConnected = GetConnected();
    Disconnect();
    change();
    if (wasConnected)
        Reconnect();
}

void TLinkedBDEDatabase::SetAliasName(const QString &value)
{
    if (value != GetAliasName())
        WithReconnect([&] { GetDatabase().AliasName = value; });
}

void TLinkedBDEDatabase::SetDriverName(const QString &value)
{
    if (value != GetDriverName())
        WithReconnect([&] { GetDatabase().DriverName = value; });
}

// The directory is held twice, as the DatabaseName and as the PATH line, and both change in one
// step while the database is closed. GetDirectory reads back the PATH line only.
void TLinkedBDEDatabase::SetDirectory(const QString &value)
{
    if (value == GetDirectory())
        return;
    WithReconnect([&] {
        GetDatabase().Close();
        GetDatabase().DatabaseName = value;
        SetParamLine(GetDatabase().Params, QStringLiteral("PATH"), value);
    });
}

// Unlike the alias, driver and directory setters this one does not compare with the old value, so
// even an identical list costs a connected database a reconnect.
void TLinkedBDEDatabase::SetParams(const QStringList &lines)
{
    WithReconnect([&] { GetDatabase().Params = lines; });
}

void TLinkedBDEDatabase::SetParamsText(const QString &text)
{
    QStringList lines;
    SetStringsFromSemicolonText(lines, text);
    SetParams(lines);
}

void TLinkedBDEDatabase::GetTableNames(bool systemTables, QStringList &list)
{
    try {
        list = GetDatabase().Catalog().TableNames(systemTables);
    } catch (const Exception &) {
        list.clear();
    }
}

void TLinkedBDEDatabase::GetProcedureNames(bool systemProcedures, QStringList &list)
{
    Connect();
    try {
        list = GetDatabase().Catalog().ProcedureNames(systemProcedures);
    } catch (const Exception &) {
        list.clear();
    }
}

bool TLinkedBDEDatabase::GetConnected() const
{
    return GetDatabase().Connected();
}

void TLinkedBDEDatabase::SetConnectionConnected(bool value)
{
    if (value)
        GetDatabase().Open();
    else
        GetDatabase().Close();
}

// Messages may carry the internal database name, such as _BDE_DATABASE_NO_3_, which means nothing
// to the user, so the definition's name takes its place. The empty check matters because Qt, when
// asked to replace an empty string, inserts the new text around every character.
void TLinkedBDEDatabase::AdjustErrorMessage(QString &message)
{
    const QString internal = GetDatabase().DatabaseName;
    if (!internal.isEmpty())
        message.replace(internal, Name());
}

// The holder may fill in both values and set handled; without a holder, or when it leaves handled
// false, the dialog asks. A refused dialog raises, which stops the connection attempt. On success
// the list is replaced as a whole, so it holds exactly the user name and password lines.
void TLinkedBDEDatabase::DatabaseLogin(QStringList &loginParams)
{
    QString userName = BdeParamValue(loginParams, QStringLiteral("USER NAME"));
    QString password;
    bool handled = false;
    if (TDatabaseInterfaceHolder *holder = Interface().Holder())
        holder->LoginDatabase(Name(), userName, password, handled);
    if (!handled && !ShowDatabaseLoginDialog(Name(), userName, password))
        throw EDatabaseError(QStringLiteral("Невозможно присоединиться к базе данных '%1'").arg(Name()));
    loginParams = {QStringLiteral("USER NAME=") + userName, QStringLiteral("PASSWORD=") + password};
}

void TLinkedBDEDatabase::FillProperties(TProperties &properties)
{
    TLinkedDatabase::FillProperties(properties);
    TProperties &rows = *properties.AddGroupLabel(QStringLiteral("BDE"), {DataPropertyId(dpiBdeGroup)}, -1)->GetChildren();
    rows.AddTextComboUser(
        QStringLiteral("Альяс"), GetAliasName(),
        [](TPropertyTextComboUser *, QStringList &items) {
            try {
                items = BdeAliasNames();
            } catch (const std::exception &) {
                items.clear();
            }
        },
        {DataPropertyId(dpiBdeAlias)});
    rows.AddFolder(QStringLiteral("Каталог локальной базы"), GetDirectory(), QString(),
                   QStringLiteral("Выберите каталог локальной базы"), {DataPropertyId(dpiBdeDirectory)});
    rows.AddTextComboUser(
        QStringLiteral("Драйвер"), GetDriverName(),
        [](TPropertyTextComboUser *, QStringList &items) { items = BdeDriverNames(); },
        {DataPropertyId(dpiBdeDriver)});
    // The lines are shown with any stored password masked; the row takes no edit then.
    QStringList shown;
    bool hasPassword = false;
    for (const QString &line : GetParams()) {
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        const bool secret = equals >= 0 && IsPasswordName(line.left(equals));
        hasPassword = hasPassword || secret;
        shown.append(secret ? line.left(equals + 1) + QStringLiteral("********") : line);
    }
    rows.AddText(QStringLiteral("Все параметры"), shown.join(QLatin1Char(';')), {DataPropertyId(dpiBdeAllParams)})
        ->SetReadOnly(hasPassword);
    // Returning here keeps an empty parameter group out of the tree.
    if (GetParams().isEmpty())
        return;
    TProperties &lineRows =
        *properties.AddGroupLabel(QStringLiteral("Параметры"), {DataPropertyId(dpiBdeParamsGroup)}, -1)->GetChildren();
    // The line number goes into the second id to keep the rows apart. A line such as
    // "LANGDRIVER=X" gives the caption LANGDRIVER and the value X; a line without an equals sign
    // becomes a caption with an empty value, and there is then nothing to mask.
    for (int i = 0; i < GetParams().size(); ++i) {
        const QString &line = GetParams()[i];
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        const QString caption = equals < 0 ? line : line.left(equals);
        const QString value = equals < 0 ? QString() : line.mid(equals + 1);
        lineRows.AddText(caption, IsPasswordName(caption) && equals >= 0 ? QStringLiteral("********") : value,
                         {DataPropertyId(dpiBdeParam), i});
    }
}

void TLinkedBDEDatabase::PropertyChanged(TProperty &property)
{
    const auto text = [&property] { return property.GetText(); };
    if (IsRow(property, dpiBdeAlias))
        SetAliasName(text());
    else if (IsRow(property, dpiBdeDirectory))
        SetDirectory(text());
    else if (IsRow(property, dpiBdeDriver))
        SetDriverName(text());
    else if (IsRow(property, dpiBdeAllParams)) {
        // A read-only row shows asterisks for a password, and parsing its text back would store
        // the asterisks as the password.
        if (!property.IsReadOnly())
            SetParamsText(text());
    } else if (IsRow(property, dpiBdeParam)) {
        // An untouched mask is not a new value, so the real password line is kept. Any other text
        // replaces the value of the line named like the row.
        if (!(IsPasswordName(property.Name()) && text() == QStringLiteral("********")))
            SetParamLine(GetDatabase().Params, property.Name(), text());
    } else
        TLinkedDatabase::PropertyChanged(property);
}

void TLinkedBDEDatabase::SaveToPropertyStream(TPropertyStream &ps)
{
    TLinkedDatabase::SaveToPropertyStream(ps);
    WriteText(ps, QStringLiteral("AliasName"), GetAliasName());
    WriteText(ps, QStringLiteral("Directory"), GetDirectory());
    WriteText(ps, QStringLiteral("DriverName"), GetDriverName());
    WritePropertyStrings(ps, QStringLiteral("Params"), &GetParams());
}

void TLinkedBDEDatabase::LoadFromPropertyStream(TPropertyStream &ps)
{
    TLinkedDatabase::LoadFromPropertyStream(ps);
    SetAliasName(ReadText(ps, QStringLiteral("AliasName")));
    SetDirectory(ReadText(ps, QStringLiteral("Directory")));
    SetDriverName(ReadText(ps, QStringLiteral("DriverName")));
    // The lines go straight into the database's list, without the disconnect and reconnect that
    // SetParams makes.
    ReadPropertyStrings(ps, QStringLiteral("Params"), &GetDatabase().Params);
}

// The old format carries no value names, so the order of reads is the format itself: version, base
// class data, alias, directory, driver, lines. Swapping two reads would put values in the wrong
// settings.
void TLinkedBDEDatabase::ReadOldFormat(TStream &stream)
{
    std::int32_t version = 0;
    ReadVersion(stream, version, 1, ClassType().ClassName);
    TLinkedDatabase::ReadOldFormat(stream);
    QString text;
    ReadAnsiString(stream, text);
    SetAliasName(text);
    ReadAnsiString(stream, text);
    SetDirectory(text);
    ReadAnsiString(stream, text);
    SetDriverName(text);
    QStringList lines;
    ReadStrings(stream, &lines);
    SetParams(lines);
}

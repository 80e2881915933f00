/*
 * Ties a linked database definition to an ADO connection that is set up by a single connection
 * string. The connection object itself holds the string, so getters read it back from there. The
 * edit dialog, the edited part rows and both load paths end in SetConnectionString, which drops
 * the connection, stores the text and reconnects. FillProperties splits the string into rows, and
 * PropertyChanged uses the index kept in a row's Ids to put one edited part back.
 */
#include "library/data/backends/ado/LinkedADODatabase.h"
#include "library/data/backends/ado/LinkedADOQuery.h"

#include "library/core/streams/PropertyStream.h"
#include "library/core/streams/StreamHelpers.h"
#include "library/data/backends/BackEndRows.h"
#include "library/data/backends/ado/ConnectionStringParts.h"
#include "library/data/documents/PropertyTexts.h"
#include "library/trees/kinds/TextKinds.h"
#include "library/trees/properties/Properties.h"
#include "platform/data/ado/ADOConnection.h"
#include "platform/data/fields/Field.h"
#include "platform/ui/forms/ConnectionStringDialog.h"

namespace {

// Compares only Ids[0], so rows that carry a further index in Ids[1] match as well. An Ids[0] of 0
// matches no row, whatever DataPropertyId gives.
bool IsRow(const TProperty &property, int index)
{
    return property.Ids[0] != 0 && property.Ids[0] == DataPropertyId(index);
}

} // namespace

const TLinkedDatabaseClass &TLinkedADODatabase::Class()
{
    static const TLinkedDatabaseClass databaseClass{
        .ClassName = QStringLiteral("TLinkedADODatabase"),
        .Parent = &TLinkedDatabase::Class(),
        .ImageIndex = 1520,
        .ShortCaption = QStringLiteral("ADO"),
        .LongCaption = QStringLiteral("ADO-соединение"),
        .CanSelectItems = true,
        .QueryClass = &TLinkedADOQuery::Class(),
        .Create = [](TDatabaseInterface &document) -> TLinkedDatabase * { return new TLinkedADODatabase(document); }};
    return databaseClass;
}

TLinkedADODatabase::TLinkedADODatabase(TDatabaseInterface &document) : TLinkedDatabase(document, Class())
{
    // GetConnection casts and dereferences without a check, so the connection has to be in place
    // from construction on and has to be a TADOConnection.
    SetConnection(std::make_unique<TADOConnection>());
}

TADOConnection &TLinkedADODatabase::GetConnection() const
{
    return *static_cast<TADOConnection *>(Connection());
}

QString TLinkedADODatabase::GetConnectionString() const
{
    return GetConnection().ConnectionString();
}

void TLinkedADODatabase::SetConnectionString(const QString &text)
{
    Disconnect();
    GetConnection().SetConnectionString(text);
    Reconnect();
}

void TLinkedADODatabase::EditConnectionString()
{
    // A cancelled dialog takes the same path, so it too drops and reopens the connection.
    SetConnectionString(ShowConnectionStringDialog(GetConnectionString()));
}

bool TLinkedADODatabase::GetConnected() const
{
    return GetConnection().Connected();
}

void TLinkedADODatabase::SetConnectionConnected(bool value)
{
    GetConnection().SetConnected(value);
}

void TLinkedADODatabase::FillProperties(TProperties &properties)
{
    TLinkedDatabase::FillProperties(properties);
    TProperties &rows = *properties.AddGroupLabel(QStringLiteral("Параметры ADO"), {DataPropertyId(dpiAdoGroup)}, -1)
                             ->GetChildren();
    // The whole string is shown with its password parts masked.
    QStringList shown;
    const std::vector<TConnectionStringPart> parts = ConnectionStringPartRows(GetConnectionString());
    // A part with a null value that is not secret shows as its bare caption, while an empty but
    // non-null value still gets the equals sign. Two parts A with value 1 and B with a null value
    // join to "A=1;B".
    for (const TConnectionStringPart &part : parts)
        shown.append(part.Value.isNull() && !part.Secret ? part.Caption : part.Caption + QLatin1Char('=') + part.Value);
    TPropertyText *text = rows.AddText(QStringLiteral("Параметры соединения"), shown.join(QLatin1Char(';')),
                                       {DataPropertyId(dpiAdoConnectionString)});
    text->SetReadOnly(true);
    text->AddButton(QStringLiteral("Изменить..."), [this](TProperty *, const QRect &) { EditConnectionString(); }, true);
    // An empty string has no parts, so the second group is left out instead of being shown without
    // rows.
    if (parts.empty())
        return;
    TProperties &partRows =
        *properties.AddGroupLabel(QStringLiteral("Параметры"), {DataPropertyId(dpiAdoPartsGroup)}, -1)->GetChildren();
    // Ids[1] holds the part's position, which PropertyChanged needs to tell the rows apart: the
    // third part gets {DataPropertyId(dpiAdoPart), 2}.
    for (int i = 0; i < int(parts.size()); ++i)
        partRows.AddText(parts[i].Caption, parts[i].Value, {DataPropertyId(dpiAdoPart), i});
}

void TLinkedADODatabase::PropertyChanged(TProperty &property)
{
    if (IsRow(property, dpiAdoConnectionString))
        return; // read-only: the text shown is masked, the string changes through its button
    if (!IsRow(property, dpiAdoPart)) {
        TLinkedDatabase::PropertyChanged(property);
        return;
    }
    SetConnected(false);
    try {
        // The position in Ids[1] counts parts of the string as it was when the rows were filled,
        // and the caption is passed along with it. The new string is built in full before
        // SetConnectionString runs, so a failure while building it leaves the stored text
        // untouched.
        SetConnectionString(ReplaceConnectionStringPart(
            GetConnectionString(), property.Ids[1], property.Name(), static_cast<TPropertyText &>(property).Value()));
    } catch (const EDatabaseError &) {
        // A string that no longer reads keeps its old text.
    }
}

void TLinkedADODatabase::SaveToPropertyStream(TPropertyStream &ps)
{
    TLinkedDatabase::SaveToPropertyStream(ps);
    WriteText(ps, QStringLiteral("ConnectionString"), GetConnectionString());
}

void TLinkedADODatabase::LoadFromPropertyStream(TPropertyStream &ps)
{
    TLinkedDatabase::LoadFromPropertyStream(ps);
    // Loading goes through the setter, so reading a document also attempts to connect. The base
    // part is read first, which means its settings are already in place by then.
    SetConnectionString(ReadText(ps, QStringLiteral("ConnectionString")));
}

void TLinkedADODatabase::ReadOldFormat(TStream &stream)
{
    std::int32_t version = 0;
    // This class's version number stands ahead of the base class's data in the old format, so it
    // must be read before the base call.
    ReadVersion(stream, version, 1, ClassType().ClassName);
    TLinkedDatabase::ReadOldFormat(stream);
    QString text;
    ReadAnsiString(stream, text);
    SetConnectionString(text);
}

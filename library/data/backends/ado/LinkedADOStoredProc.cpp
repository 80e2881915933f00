/*
 * Defines a stored procedure call: a name and the parameters that the database describes for it. A
 * changed name makes SetProcedureName ask the open connection for the parameter list, and stored
 * values are later bound by name in SetupDataset. Since a name change replaces the list, both load
 * paths set the name first and read the saved parameters afterwards.
 */
#include "library/data/backends/ado/LinkedADOStoredProc.h"

#include "library/core/streams/PropertyStream.h"
#include "library/core/streams/StreamHelpers.h"
#include "library/data/backends/BackEndRows.h"
#include "library/data/backends/ProcedureNames.h"
#include "library/data/documents/PropertyTexts.h"
#include "library/data/params/LinkedParams.h"
#include "library/trees/kinds/TextKinds.h"
#include "library/trees/properties/Properties.h"
#include "platform/data/ado/ADOStoredProc.h"

const TLinkedItemClass &TLinkedADOStoredProc::Class()
{
    static const TLinkedItemClass itemClass{
        .ClassName = QStringLiteral("TLinkedADOStoredProc"),
        .Parent = &TLinkedADOCustomDataset::Class(),
        .ImageIndex = 404,
        .TypeCaption = QStringLiteral("Хранимая процедура"),
        .FilterSupport = 1,
        .Create = [](TLinkedDatabase &database, TLinkedDatabaseFolder *folder) -> TLinkedDatabaseItem * {
            return new TLinkedADOStoredProc(database, folder);
        }};
    return itemClass;
}

TLinkedADOStoredProc::TLinkedADOStoredProc(TLinkedDatabase &database, TLinkedDatabaseFolder *folder)
    : TLinkedADOCustomDataset(database, folder, Class()),
      params(TLinkedParams::CreateForParameters(false, std::make_unique<TParams>()))
{
    DatasetClass = [](TLinkedDataset &, QObject *owner) -> TDataSet * { return new TADOStoredProc(owner); };
}

// The complete TLinkedParams type, which unique_ptr needs for deletion, is known here but not in
// the header.
TLinkedADOStoredProc::~TLinkedADOStoredProc() = default;

std::unique_ptr<TParams> TLinkedADOStoredProc::DescribedParams() const
{
    auto described = std::make_unique<TParams>();
    TADOConnection *connection = AdoConnection();
    // Without an open ADO connection there is nothing to ask, and the empty list is returned. This
    // also covers a definition under an RDS database, where AdoConnection gives nil.
    if (!connection || !connection->Connected())
        return described;
    try {
        // A temporary procedure does the lookup, so no live dataset is touched. It reads the
        // procedureName member, which the caller must have updated already.
        TADOStoredProc procedure;
        procedure.SetConnection(connection);
        procedure.SetProcedureName(procedureName);
        procedure.CopyParams(*described);
    } catch (const EDatabaseError &) {
        // CopyParams may have added some parameters before it failed; a new list makes the result
        // all or nothing.
        described = std::make_unique<TParams>();
    }
    return described;
}

void TLinkedADOStoredProc::SetProcedureName(const QString &name)
{
    const QString bare = ProcedureNameWithoutGroup(name);
    // Comparing after the suffix is dropped means that with "Totals" stored, both "Totals;1" and
    // "TOTALS" return here. The parameter values the user has entered then survive, and the stored
    // spelling stays as it was.
    if (bare.compare(procedureName, Qt::CaseInsensitive) == 0)
        return;
    // Must precede the next line, because DescribedParams takes the name from this member and
    // would otherwise describe the former procedure.
    procedureName = bare;
    params = TLinkedParams::CreateForParameters(false, DescribedParams());
}

void TLinkedADOStoredProc::FillProcedureNames(QStringList &list)
{
    list.clear();
    try {
        // A nil connection leaves the list empty, and a catalog that cannot be read ends the same
        // way through the handler below.
        if (TADOConnection *connection = AdoConnection())
            list = connection->Catalog().ProcedureNames(false);
    } catch (const Exception &) {
        list.clear();
    }
    list.sort(Qt::CaseInsensitive);
}

void TLinkedADOStoredProc::SetupDataset(TDataSet &dataSet)
{
    TLinkedADOCustomDataset::SetupDataset(dataSet);
    auto &procedure = static_cast<TADOStoredProc &>(dataSet);
    procedure.SetProcedureName(procedureName);
    // Comes after the name and before the loop, which looks its parameters up in the prepared
    // procedure's own list.
    procedure.Prepare();
    // Every stored value is bound by name; the statement text never holds one.
    for (int i = 0; i < params->Count(); ++i) {
        const TParam &stored = (*params->Params())[i];
        if (TParam *live = procedure.Params().FindParam(stored.Name())) {
            // An unknown stored type must not overwrite the type the live parameter already has.
            // The direction is not copied either, so the live procedure's own stays in force.
            if (stored.DataType() != ftUnknown)
                live->SetDataType(stored.DataType());
            live->SetValue(stored.Value());
        }
    }
}

void TLinkedADOStoredProc::FillProperties(TProperties &properties)
{
    TLinkedADOCustomDataset::FillProperties(properties);
    TProperties &rows = *properties.AddGroupLabel(QStringLiteral("Хранимая процедура"),
                                                  {DataPropertyId(dpiAdoProcGroup)}, -1)
                             ->GetChildren();
    // The name can be typed or picked; the callback supplies the names from the connection, so an
    // empty list does not prevent typing one.
    rows.AddTextComboUser(
        QStringLiteral("Имя процедуры"), procedureName,
        [this](TPropertyTextComboUser *, QStringList &list) { FillProcedureNames(list); },
        {DataPropertyId(dpiAdoProcName)});
    params->FillProperties(properties);
}

void TLinkedADOStoredProc::PropertyChanged(TProperty &property)
{
    if (IsBackEndRow(property, dpiAdoProcName)) {
        // A new name replaces the parameter list, so parameter rows filled before this edit belong
        // to the former one.
        SetProcedureName(static_cast<TPropertyText &>(property).Value());
        return;
    }
    if (params->PropertyChanged(property))
        return;
    TLinkedADOCustomDataset::PropertyChanged(property);
}

void TLinkedADOStoredProc::SaveToPropertyStream(TPropertyStream &ps)
{
    TLinkedADOCustomDataset::SaveToPropertyStream(ps);
    WriteText(ps, QStringLiteral("ProcedureName"), procedureName);
    params->SaveToPropertyStream(ps);
}

void TLinkedADOStoredProc::LoadFromPropertyStream(TPropertyStream &ps)
{
    TLinkedADOCustomDataset::LoadFromPropertyStream(ps);
    // Has to run before the parameters are read. With a new name it replaces params, by an empty
    // list if the connection is closed, and would throw away values loaded earlier.
    SetProcedureName(ReadText(ps, QStringLiteral("ProcedureName")));
    params->LoadFromPropertyStream(ps);
}

void TLinkedADOStoredProc::ReadOldFormat(TStream &stream)
{
    std::int32_t version = 0;
    ReadVersion(stream, version, 1, ClassType().ClassName);
    TLinkedADOCustomDataset::ReadOldFormat(stream);
    QString name;
    ReadAnsiString(stream, name);
    SetProcedureName(name);
    // Read last for the same reason as in LoadFromPropertyStream, and because the old format
    // stores the list after the name.
    params->ReadOldFormat(stream);
}

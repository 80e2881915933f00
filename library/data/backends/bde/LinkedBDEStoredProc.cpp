/*
 * Defines a stored procedure by its name and a list of stored parameter values. A changed name
 * makes DescribedParams read the parameters from the catalog, but only over a connection that is
 * already open. For a live TStoredProc the parameters are described afresh and the stored inputs
 * bound to them. On loading, the name is restored before the parameters, so the stored list
 * replaces whatever the name change produced.
 */
#include "library/data/backends/bde/LinkedBDEStoredProc.h"

#include "library/core/streams/PropertyStream.h"
#include "library/core/streams/StreamHelpers.h"
#include "library/data/backends/BackEndRows.h"
#include "library/data/backends/ProcedureNames.h"
#include "library/data/backends/bde/LinkedBDEDatabase.h"
#include "library/data/documents/PropertyTexts.h"
#include "library/data/params/LinkedParams.h"
#include "library/data/params/StoredInputs.h"
#include "library/trees/kinds/TextKinds.h"
#include "library/trees/properties/Properties.h"
#include "platform/data/bde/BdeStoredProc.h"

const TLinkedItemClass &TLinkedBDEStoredProc::Class()
{
    static const TLinkedItemClass itemClass{
        .ClassName = QStringLiteral("TLinkedBDEStoredProc"),
        .Parent = &TLinkedBDEDataset::Class(),
        .ImageIndex = 404,
        .TypeCaption = QStringLiteral("Хранимая процедура"),
        .FilterSupport = 2,
        .Create = [](TLinkedDatabase &database, TLinkedDatabaseFolder *folder) -> TLinkedDatabaseItem * {
            return new TLinkedBDEStoredProc(database, folder);
        }};
    return itemClass;
}

TLinkedBDEStoredProc::TLinkedBDEStoredProc(TLinkedDatabase &database, TLinkedDatabaseFolder *folder)
    : TLinkedBDEDataset(database, folder, Class()),
      params(TLinkedParams::CreateForParams(false, std::make_unique<TParams>()))
{
    // Live datasets are created as TStoredProc, the type to which SetupDataset and PrepareDataset
    // cast.
    DatasetClass = [](TLinkedDataset &, QObject *owner) -> TDataSet * { return new TStoredProc(owner); };
}

TLinkedBDEStoredProc::~TLinkedBDEStoredProc() = default;

// Never opens the database: without a BDE database or an open connection the result is an empty
// list, not null. A temporary procedure object does the lookup, so no live dataset is touched.
std::unique_ptr<TParams> TLinkedBDEStoredProc::DescribedParams() const
{
    auto described = std::make_unique<TParams>();
    TDatabase *database = BdeDatabase();
    if (!database || !database->Connected())
        return described;
    try {
        TStoredProc procedure;
        procedure.SetDatabase(database);
        procedure.SetStoredProcName(procedureName);
        procedure.CopyParams(*described);
    } catch (const EDatabaseError &) {
        // A fresh list is made because the failed copy may have left some parameters behind.
        // Exceptions other than EDatabaseError pass through to the caller.
        described = std::make_unique<TParams>();
    }
    return described;
}

void TLinkedBDEStoredProc::SetProcedureName(const QString &name)
{
    const QString bare = ProcedureNameWithoutGroup(name);
    // The comparison uses the name without its group, so with "GetOrders" current, "GETORDERS;1"
    // returns here and the values entered for its parameters survive.
    if (bare.compare(procedureName, Qt::CaseInsensitive) == 0)
        return;
    // The name has to be stored first, because DescribedParams looks up procedureName and would
    // otherwise describe the old procedure.
    procedureName = bare;
    params = TLinkedParams::CreateForParams(false, DescribedParams());
}

// May open the database and ask for a login, since GetProcedureNames connects first; a failed
// connection raises from here. For a database of another class the list stays empty.
void TLinkedBDEStoredProc::FillProcedureNames(QStringList &list)
{
    list.clear();
    if (auto *bde = dynamic_cast<TLinkedBDEDatabase *>(&Database()))
        bde->GetProcedureNames(true, list);
    list.sort(Qt::CaseInsensitive);
}

// The name must be set before CopyParams, which describes that procedure. The description goes
// into a list of its own, and BindStoredInputs then receives it together with the live parameters
// and the stored ones.
void TLinkedBDEStoredProc::SetupDataset(TDataSet &dataSet)
{
    TLinkedBDEDataset::SetupDataset(dataSet);
    auto &procedure = static_cast<TStoredProc &>(dataSet);
    procedure.SetStoredProcName(procedureName);
    TParams described;
    procedure.CopyParams(described);
    BindStoredInputs(described, procedure.Params(), *params);
}

void TLinkedBDEStoredProc::PrepareDataset(TDataSet &dataSet)
{
    static_cast<TStoredProc &>(dataSet).Prepare();
}

void TLinkedBDEStoredProc::FillProperties(TProperties &properties)
{
    TLinkedBDEDataset::FillProperties(properties);
    TProperties &rows = *properties.AddGroupLabel(QStringLiteral("Хранимая процедура"),
                                                  {DataPropertyId(dpiBdeProcGroup)}, -1)
                             ->GetChildren();
    // The names are fetched only when the row asks for its items, so filling the properties does
    // not itself connect. The callback captures this and must not outlive the definition.
    rows.AddTextComboUser(
        QStringLiteral("Имя процедуры"), procedureName,
        [this](TPropertyTextComboUser *, QStringList &list) { FillProcedureNames(list); },
        {DataPropertyId(dpiBdeProcName)});
    params->FillProperties(properties);
}

void TLinkedBDEStoredProc::PropertyChanged(TProperty &property)
{
    if (IsBackEndRow(property, dpiBdeProcName)) {
        SetProcedureName(static_cast<TPropertyText &>(property).Value());
        return;
    }
    // Rows of single parameters are offered to the list first; what it does not claim goes to the
    // base class.
    if (params->PropertyChanged(property))
        return;
    TLinkedBDEDataset::PropertyChanged(property);
}

void TLinkedBDEStoredProc::SaveToPropertyStream(TPropertyStream &ps)
{
    TLinkedBDEDataset::SaveToPropertyStream(ps);
    WriteText(ps, QStringLiteral("ProcedureName"), procedureName);
    params->SaveToPropertyStream(ps);
}

void TLinkedBDEStoredProc::LoadFromPropertyStream(TPropertyStream &ps)
{
    TLinkedBDEDataset::LoadFromPropertyStream(ps);
    // Setting the name replaces the parameter list, so the stored parameters have to be read after
    // it; in the opposite order they would be lost.
    SetProcedureName(ReadText(ps, QStringLiteral("ProcedureName")));
    params->LoadFromPropertyStream(ps);
}

void TLinkedBDEStoredProc::ReadOldFormat(TStream &stream)
{
    std::int32_t version = 0;
    ReadVersion(stream, version, 1, ClassType().ClassName);
    TLinkedBDEDataset::ReadOldFormat(stream);
    // The name is read straight into the field, so no catalog is consulted and the parameters come
    // from the stream alone.
    ReadAnsiString(stream, procedureName);
    params->ReadOldFormat(stream);
}

/*
 * Defines a query by its SQL text, a RequestLive flag and a list of stored parameter values.
 * Setting the text rebuilds the list from the parameters found in it; setting up a live TQuery
 * passes on text and flag, prepares it and binds the stored values. Property edits and loading
 * therefore have to treat the text first and the parameter values after it.
 */
#include "library/data/backends/bde/LinkedBDEQuery.h"

#include "library/core/streams/PropertyStream.h"
#include "library/core/streams/StreamHelpers.h"
#include "library/data/backends/BackEndRows.h"
#include "library/data/params/LinkedParams.h"
#include "library/data/params/StoredInputs.h"
#include "library/trees/kinds/MultirowKinds.h"
#include "library/trees/properties/Properties.h"
#include "platform/data/bde/BdeQuery.h"

namespace {

// The parameters the platform finds in text, each an input.
std::unique_ptr<TParams> DerivedParams(const QString &text)
{
    // A throwaway query serves only as a parser and gets no database, so parameters can be derived
    // while disconnected. A text with "where ID = :ID" yields one input named ID.
    TQuery query;
    query.SetSQL(text);
    auto derived = std::make_unique<TParams>();
    for (int i = 0; i < query.Params().Count(); ++i)
        derived->AddParam(query.Params()[i].Name()).SetParamType(ptInput);
    return derived;
}

} // namespace

const TLinkedItemClass &TLinkedBDEQuery::Class()
{
    static const TLinkedItemClass itemClass{
        .ClassName = QStringLiteral("TLinkedBDEQuery"),
        .Parent = &TLinkedBDEDataset::Class(),
        .ImageIndex = 428,
        .TypeCaption = QStringLiteral("Запрос"),
        .HasSQL = true,
        .FilterSupport = 2,
        .Create = [](TLinkedDatabase &database, TLinkedDatabaseFolder *folder) -> TLinkedDatabaseItem * {
            return new TLinkedBDEQuery(database, folder);
        }};
    return itemClass;
}

TLinkedBDEQuery::TLinkedBDEQuery(TLinkedDatabase &database, TLinkedDatabaseFolder *folder)
    : TLinkedBDEDataset(database, folder, Class()),
      params(TLinkedParams::CreateForParams(true, std::make_unique<TParams>()))
{
    // Live datasets of this definition are created here as TQuery, which is what the casts in
    // SetupDataset and PrepareDataset rely on.
    DatasetClass = [](TLinkedDataset &, QObject *owner) -> TDataSet * { return new TQuery(owner); };
}

// Defined here because the header only declares TLinkedParams, and unique_ptr needs the complete
// type to delete it.
TLinkedBDEQuery::~TLinkedBDEQuery() = default;

void TLinkedBDEQuery::SetSQL(const QString &text)
{
    // The new list is complete before the old one is released, so an exception while deriving
    // leaves both text and parameters as they were. References obtained from Params() earlier
    // become invalid.
    params = TLinkedParams::CreateForParams(true, DerivedParams(text));
    TLinkedBDEDataset::SetSQL(text);
}

// The text must be set before binding, since it decides which parameters the query has. The
// query's own list serves as both description and target, whereas a stored procedure supplies a
// separate description.
void TLinkedBDEQuery::SetupDataset(TDataSet &dataSet)
{
    TLinkedBDEDataset::SetupDataset(dataSet);
    auto &query = static_cast<TQuery &>(dataSet);
    query.SetSQL(SQL());
    query.SetRequestLive(RequestLive);
    query.Prepare();
    BindStoredInputs(query.Params(), query.Params(), *params);
}

void TLinkedBDEQuery::PrepareDataset(TDataSet &dataSet)
{
    static_cast<TQuery &>(dataSet).Prepare();
}

void TLinkedBDEQuery::FillProperties(TProperties &properties)
{
    TLinkedBDEDataset::FillProperties(properties);
    TProperties &rows =
        *properties.AddGroupLabel(QStringLiteral("Запрос SQL"), {DataPropertyId(dpiBdeQueryGroup)}, -1)->GetChildren();
    rows.AddMemo(QStringLiteral("Текст запроса"), SQL(), 5, {DataPropertyId(dpiBdeQuerySQL)});
    rows.AddBoolean(QStringLiteral("Желательно редактирование"), RequestLive, {DataPropertyId(dpiBdeRequestLive)});
    params->FillProperties(properties);
}

// The parameter list is asked before the base class, as its rows belong to this definition. The
// text row returns at once, because SetSQL has just replaced the list.
void TLinkedBDEQuery::PropertyChanged(TProperty &property)
{
    if (IsBackEndRow(property, dpiBdeQuerySQL)) {
        SetSQL(static_cast<TPropertyMemo &>(property).Value());
        return;
    }
    if (IsBackEndRow(property, dpiBdeRequestLive)) {
        RequestLive = property.GetAsBoolean();
        return;
    }
    if (params->PropertyChanged(property))
        return;
    TLinkedBDEDataset::PropertyChanged(property);
}

void TLinkedBDEQuery::SaveToPropertyStream(TPropertyStream &ps)
{
    TLinkedBDEDataset::SaveToPropertyStream(ps);
    ps.WriteBoolean(QStringLiteral("RequestLive"), RequestLive, false);
    params->SaveToPropertyStream(ps);
}

void TLinkedBDEQuery::LoadFromPropertyStream(TPropertyStream &ps)
{
    TLinkedBDEDataset::LoadFromPropertyStream(ps);
    RequestLive = ps.ReadBoolean(QStringLiteral("RequestLive"), false);
    // The stored values are read last, since any SetSQL call during the base class's loading would
    // replace the list and lose them. ReadOldFormat keeps the same order.
    params->LoadFromPropertyStream(ps);
}

void TLinkedBDEQuery::ReadOldFormat(TStream &stream)
{
    std::int32_t version = 0;
    ReadVersion(stream, version, 1, ClassType().ClassName);
    TLinkedBDEDataset::ReadOldFormat(stream);
    RequestLive = ReadBoolean(stream);
    params->ReadOldFormat(stream);
}

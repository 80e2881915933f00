/*
 * Defines a SQL query together with its parameters. SetSQL rebuilds the parameter list from the
 * text, the property page and the streams then fill in types and values, and SetupDataset binds
 * them by name to a live TADOQuery. The list and the text must match, so text changes have to go
 * through SetSQL.
 */
#include "library/data/backends/ado/LinkedADOQuery.h"

#include "library/core/streams/StreamHelpers.h"
#include "library/data/backends/BackEndRows.h"
#include "library/data/params/LinkedParams.h"
#include "library/trees/kinds/MultirowKinds.h"
#include "library/trees/properties/Properties.h"
#include "platform/data/ado/ADOQuery.h"

namespace {

// The parameters the platform finds in text, each an input unless it says otherwise.
std::unique_ptr<TParams> DerivedParams(const QString &text)
{
    // A temporary query without a connection is used just for its parsing: setting the text fills
    // its parameter list, so this works while the database is closed.
    TADOQuery query;
    query.SetSQL(text);
    auto derived = std::make_unique<TParams>();
    for (int i = 0; i < query.Params().Count(); ++i) {
        // Only the name is taken over. Type and value start out unset, to be filled in by the user
        // or by a loaded document.
        TParam &param = derived->AddParam(query.Params()[i].Name());
        param.SetParamType(ptInput);
    }
    return derived;
}

} // namespace

const TLinkedItemClass &TLinkedADOQuery::Class()
{
    static const TLinkedItemClass itemClass{
        .ClassName = QStringLiteral("TLinkedADOQuery"),
        .Parent = &TLinkedADOCustomDataset::Class(),
        .ImageIndex = 428,
        .TypeCaption = QStringLiteral("Запрос"),
        .HasSQL = true,
        .FilterSupport = 1,
        .Create = [](TLinkedDatabase &database, TLinkedDatabaseFolder *folder) -> TLinkedDatabaseItem * {
            return new TLinkedADOQuery(database, folder);
        }};
    return itemClass;
}

TLinkedADOQuery::TLinkedADOQuery(TLinkedDatabase &database, TLinkedDatabaseFolder *folder)
    : TLinkedADOCustomDataset(database, folder, Class()),
      params(TLinkedParams::CreateForParameters(true, std::make_unique<TParams>()))
{
    DatasetClass = [](TLinkedDataset &, QObject *owner) -> TDataSet * { return new TADOQuery(owner); };
}

TLinkedADOQuery::~TLinkedADOQuery() = default;

void TLinkedADOQuery::SetSQL(const QString &text)
{
    // The list is replaced without merging and equal text is not skipped, so values stored for the
    // former parameters are lost even if the same SQL is set again. Deriving comes first, so an
    // exception there leaves both the old list and the old text.
    params = TLinkedParams::CreateForParameters(true, DerivedParams(text));
    TLinkedADOCustomDataset::SetSQL(text);
}

void TLinkedADOQuery::SetupDataset(TDataSet &dataSet)
{
    TLinkedADOCustomDataset::SetupDataset(dataSet);
    auto &query = static_cast<TADOQuery &>(dataSet);
    // The text has to be set before the loop, because the live parameters looked up below come
    // from it.
    query.SetSQL(SQL());
    // Every stored value is bound by name; the statement text never holds one.
    for (int i = 0; i < params->Count(); ++i) {
        const TParam &stored = (*params->Params())[i];
        // A stored parameter that the live statement does not have is skipped. Type and direction
        // are set ahead of the value.
        if (TParam *live = query.Params().FindParam(stored.Name())) {
            live->SetDataType(stored.DataType());
            live->SetParamType(stored.ParamType());
            live->SetValue(stored.Value());
        }
    }
}

void TLinkedADOQuery::FillProperties(TProperties &properties)
{
    TLinkedADOCustomDataset::FillProperties(properties);
    TProperties &rows =
        *properties.AddGroupLabel(QStringLiteral("Запрос"), {DataPropertyId(dpiAdoQueryGroup)}, -1)->GetChildren();
    rows.AddMemo(QStringLiteral("Текст запроса"), SQL(), 5, {DataPropertyId(dpiAdoQuerySQL)});
    // Given the page's top level, not the query group, so the parameters stand beside that group
    // and not inside it.
    params->FillProperties(properties);
}

void TLinkedADOQuery::PropertyChanged(TProperty &property)
{
    if (IsBackEndRow(property, dpiAdoQuerySQL)) {
        // The stored parameter list is rebuilt here, so parameter rows filled earlier describe the
        // former list.
        SetSQL(static_cast<TPropertyMemo &>(property).Value());
        return;
    }
    // The parameter list reports whether the row was one of its own; just the rows it declines go
    // on to the base class.
    if (params->PropertyChanged(property))
        return;
    TLinkedADOCustomDataset::PropertyChanged(property);
}

void TLinkedADOQuery::SaveToPropertyStream(TPropertyStream &ps)
{
    TLinkedADOCustomDataset::SaveToPropertyStream(ps);
    params->SaveToPropertyStream(ps);
}

void TLinkedADOQuery::LoadFromPropertyStream(TPropertyStream &ps)
{
    TLinkedADOCustomDataset::LoadFromPropertyStream(ps);
    // Parameters come after the base part, in the order SaveToPropertyStream writes them. Values
    // read here must not be followed by a SetSQL call, which would discard them.
    params->LoadFromPropertyStream(ps);
}

void TLinkedADOQuery::ReadOldFormat(TStream &stream)
{
    std::int32_t version = 0;
    ReadVersion(stream, version, 1, ClassType().ClassName);
    TLinkedADOCustomDataset::ReadOldFormat(stream);
    // The parameter list closes this class's part of the old format, after the version and the
    // base data.
    params->ReadOldFormat(stream);
}

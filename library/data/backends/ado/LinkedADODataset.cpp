/*
 * Defines a dataset that runs a command text with a type and a timeout. The definition keeps these
 * values as plain fields, edited through property rows and stored in the property stream, and
 * SetupDataset copies them to a live TADODataSet made by the DatasetClass factory. Each override
 * passes shared ADO settings to TLinkedADOCustomDataset and handles just its own. Reading must
 * follow the order of the old format, where fields have no names.
 */
#include "library/data/backends/ado/LinkedADODataset.h"

#include "library/core/streams/PropertyStream.h"
#include "library/core/streams/StreamHelpers.h"
#include "library/data/backends/BackEndRows.h"
#include "library/data/documents/PropertyTexts.h"
#include "library/data/params/LinkedParams.h"
#include "library/trees/kinds/ChoiceKind.h"
#include "library/trees/kinds/TextKinds.h"
#include "library/trees/properties/Properties.h"
#include "library/trees/properties/PropertyRanges.h"
#include "platform/data/ado/ADODataSet.h"

#include <limits>

const TLinkedItemClass &TLinkedADODataset::Class()
{
    static const TLinkedItemClass itemClass{
        .ClassName = QStringLiteral("TLinkedADODataset"),
        .Parent = &TLinkedADOCustomDataset::Class(),
        .ImageIndex = 403,
        .TypeCaption = QStringLiteral("Набор данных"),
        .FilterSupport = 1,
        .SupportsMasterLink = true,
        .Create = [](TLinkedDatabase &database, TLinkedDatabaseFolder *folder) -> TLinkedDatabaseItem * {
            return new TLinkedADODataset(database, folder);
        }};
    return itemClass;
}

TLinkedADODataset::TLinkedADODataset(TLinkedDatabase &database, TLinkedDatabaseFolder *folder)
    : TLinkedADOCustomDataset(database, folder, Class()), params(TLinkedParams::CreateForParameters(false, nullptr))
{
    // The casts to TADODataSet in the methods below rely on this factory. If it made another
    // class, they would be undefined behaviour.
    DatasetClass = [](TLinkedDataset &, QObject *owner) -> TDataSet * { return new TADODataSet(owner); };
}

// Defined here because the header only forward-declares TLinkedParams, and unique_ptr needs the
// complete type to delete it.
TLinkedADODataset::~TLinkedADODataset() = default;

void TLinkedADODataset::SetCommandType(int value)
{
    // Anything outside cmdUnknown to cmdTableDirect falls back to cmdUnknown and is not clamped to
    // the nearest end: 6 and -1 both give 0. Both load paths and the combo row use this setter, so
    // a damaged document or a combo without a selection cannot store an invalid type.
    commandType = value >= cmdUnknown && value <= cmdTableDirect ? value : cmdUnknown;
}

void TLinkedADODataset::SetupDataset(TDataSet &dataSet)
{
    TLinkedADOCustomDataset::SetupDataset(dataSet);
    auto &live = static_cast<TADODataSet &>(dataSet);
    live.SetCommandText(CommandText);
    live.SetCommandTimeout(CommandTimeout);
    live.SetCommandType(commandType);
}

void TLinkedADODataset::GetIndexNames(TDataSet &dataSet, QStringList &list)
{
    list.clear();
    auto &live = static_cast<TADODataSet &>(dataSet);
    // The type is taken from the live dataset, not from this definition, so the answer reflects
    // what SetupDataset last gave it. Only for the two table types does the command text name a
    // table that can have indexes.
    if (live.CommandType() != cmdTable && live.CommandType() != cmdTableDirect)
        return;
    try {
        list = live.GetIndexNames();
    } catch (const Exception &) {
        // An unreadable catalog counts as having no indexes, so callers get an empty list and no
        // exception.
        list.clear();
    }
}

void TLinkedADODataset::SetIndexFieldNames(TDataSet &dataSet, const QString &names)
{
    static_cast<TADODataSet &>(dataSet).SetIndexFieldNames(names);
}

void TLinkedADODataset::FillProperties(TProperties &properties)
{
    TLinkedADOCustomDataset::FillProperties(properties);
    TProperties &rows =
        *properties.AddGroupLabel(QStringLiteral("Команда"), {DataPropertyId(dpiAdoCommandGroup)}, -1)->GetChildren();
    rows.AddText(QStringLiteral("Текст команды"), CommandText, {DataPropertyId(dpiAdoCommandText)});
    // The position of a caption is the stored command type, since PropertyChanged passes ItemIndex
    // straight to SetCommandType. The captions must therefore keep the order of the type numbers:
    // choosing the third one stores 2, a table.
    rows.AddIntComboList(QStringLiteral("Тип команды"), commandType,
                         {QStringLiteral("Неопределен"), QStringLiteral("Текст"), QStringLiteral("Таблица"),
                          QStringLiteral("Хранимая процедура"), QStringLiteral("Файл"), QStringLiteral("Таблица напрямую")},
                         {DataPropertyId(dpiAdoCommandType)});
    // The limits belong to the row alone. Both load paths assign CommandTimeout as read, without a
    // range check.
    rows.AddIntegerEx(QStringLiteral("Таймаут выполнения"), CommandTimeout,
                      {0, std::numeric_limits<std::int32_t>::max(), 1}, {DataPropertyId(dpiAdoCommandTimeout)});
}

void TLinkedADODataset::PropertyChanged(TProperty &property)
{
    // Own rows are matched first and anything else goes to the base class, which would otherwise
    // never see edits of the shared ADO settings. New values reach a live dataset the next time
    // SetupDataset runs on it.
    if (IsBackEndRow(property, dpiAdoCommandText))
        CommandText = static_cast<TPropertyText &>(property).Value();
    else if (IsBackEndRow(property, dpiAdoCommandType))
        SetCommandType(static_cast<TPropertyIntCombo &>(property).ItemIndex());
    else if (IsBackEndRow(property, dpiAdoCommandTimeout))
        CommandTimeout = property.GetAsInteger();
    else
        TLinkedADOCustomDataset::PropertyChanged(property);
}

void TLinkedADODataset::SaveToPropertyStream(TPropertyStream &ps)
{
    TLinkedADOCustomDataset::SaveToPropertyStream(ps);
    WriteText(ps, QStringLiteral("CommandText"), CommandText);
    // The last argument is the default and must agree with the one used in LoadFromPropertyStream,
    // so that a missing entry reads back as the same value.
    ps.WriteInteger(QStringLiteral("CommandTimeout"), CommandTimeout, 0);
    ps.WriteInteger(QStringLiteral("CommandType"), commandType, 0);
    params->SaveToPropertyStream(ps);
}

void TLinkedADODataset::LoadFromPropertyStream(TPropertyStream &ps)
{
    TLinkedADOCustomDataset::LoadFromPropertyStream(ps);
    CommandText = ReadText(ps, QStringLiteral("CommandText"));
    CommandTimeout = ps.ReadInteger(QStringLiteral("CommandTimeout"), 0);
    SetCommandType(ps.ReadInteger(QStringLiteral("CommandType"), 0));
    params->LoadFromPropertyStream(ps);
}

void TLinkedADODataset::ReadOldFormat(TStream &stream)
{
    std::int32_t version = 0;
    ReadVersion(stream, version, 1, ClassType().ClassName);
    TLinkedADOCustomDataset::ReadOldFormat(stream);
    // Values are told apart by position alone: text, timeout, type, then parameters. Swapping two
    // reads or dropping the parameter list would shift whatever follows in the stream.
    ReadAnsiString(stream, CommandText);
    CommandTimeout = ReadInteger(stream);
    SetCommandType(ReadInteger(stream));
    params->ReadOldFormat(stream);
}

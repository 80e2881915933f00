/*
 * Turns a stored dataset definition into live datasets, remembers those datasets, and saves and
 * loads the definition. CreateDataset connects the database and goes on to OpenNewDataset, which
 * creates the instance, applies the filter, adds the fields, installs the after-post handler and
 * opens it. The outcome lands in state and errorText, which GetStateText turns into the text for
 * the property page and TestConnection. The definition does not own live datasets: its list holds
 * plain pointers, kept current by TDatasetOwner, which calls Forget when one is destroyed.
 */
#include "library/data/items/LinkedDataset.h"

#include "library/core/streams/PropertyHelpers.h"
#include "library/core/streams/PropertyStream.h"
#include "library/core/streams/StreamHelpers.h"
#include "library/data/databases/LinkedDatabase.h"
#include "library/data/documents/DataLayerErrors.h"
#include "library/data/documents/DatabaseInterface.h"
#include "library/data/documents/PropertyTexts.h"
#include "library/data/items/BrowserItemsPort.h"
#include "library/data/items/LinkedDatabaseFolder.h"
#include "library/trees/properties/PropertyErrors.h"
#include "platform/data/dataset/DataSet.h"
#include "platform/data/fields/Field.h"
#include "platform/ui/forms/MessageDlg.h"

#include <QSet>

#include <memory>
#include <utility>

namespace {

// The after-post handler a definition gives its live datasets. It is a type of its own so that
// the definition can find its handler again and take it away when it goes.
struct TAfterPostHook
{
    TLinkedDataset *definition;
    void operator()(TDataSet &posted) const { definition->DatasetAfterPost(posted); }
};

} // namespace

TDatasetOwner::TDatasetOwner(TLinkedDataset &definition) : definition(definition)
{
}

// This object is the receiver of the connection, so when it goes with its definition, Qt drops the
// connection and Forget is not called on a dead definition.
void TDatasetOwner::Watch(TDataSet *dataSet)
{
    // Only the QObject part is left when destroyed() comes: the pointer is compared, not used.
    connect(dataSet, &QObject::destroyed, this, [this, dataSet] { definition.Forget(dataSet); });
}

const TLinkedItemClass &TLinkedDataset::Class()
{
    static const TLinkedItemClass itemClass{
        .ClassName = QStringLiteral("TLinkedDataset"),
        .Parent = &TLinkedDatabaseItem::Class(),
        .TypeCaption = QStringLiteral("Набор данных"),
        .Create = [](TLinkedDatabase &database, TLinkedDatabaseFolder *folder) -> TLinkedDatabaseItem * {
            return new TLinkedDataset(database, folder);
        }};
    return itemClass;
}

TLinkedDataset::TLinkedDataset(TLinkedDatabase &database, TLinkedDatabaseFolder *folder,
                               const TLinkedItemClass &itemClass)
    : TLinkedDatabaseItem(database, folder, itemClass), datasetOwner(std::make_unique<TDatasetOwner>(*this)),
      browserItems(NewDatasetBrowserItems())
{
}

TLinkedDataset::~TLinkedDataset()
{
    // Live datasets belong to their owners and may outlive the definition (a folder cleared, a
    // document closed): they go on as plain datasets, without the after-post handler that would
    // reach this definition.
    for (TDataSet *dataSet : std::as_const(datasets)) {
        // target() gives null for an empty handler or one of another type, so a handler that
        // someone else has installed since stays in place.
        const auto *hook = dataSet->AfterPost.target<TAfterPostHook>();
        if (hook && hook->definition == this)
            dataSet->AfterPost = nullptr;
    }
}

void TLinkedDataset::Forget(TDataSet *dataSet)
{
    datasets.removeOne(dataSet);
}

TDataSet *TLinkedDataset::GetDataset(int index) const
{
    if (index < 0 || index >= datasets.size())
        throw EListError(QStringLiteral("Индекс списка слишком велик (%1)").arg(index));
    return datasets.at(index);
}

void TLinkedDataset::ReopenDatasets()
{
    // A snapshot, because a dataset created while Open() runs is appended to datasets and would
    // change the list being walked.
    const QList<TDataSet *> live = datasets;
    for (TDataSet *dataSet : live)
        dataSet->Open();
}

TDataSet *TLinkedDataset::CreateDatasetInstance(QObject *owner)
{
    TDataSet *dataSet = DatasetClass(*this, owner);
    // Listing and watching belong together: without Watch a destroyed dataset would leave a
    // dangling pointer in the list.
    datasets.append(dataSet);
    datasetOwner->Watch(dataSet);
    return dataSet;
}

void TLinkedDataset::SetupDataset(TDataSet &dataSet)
{
    dataSet.SetFilter(Filter);
    dataSet.SetFiltered(Filtered);
    dataSet.SetFilterOptions((FilterCaseInsensitive ? foCaseInsensitive : 0) |
                             (FilterNoPartialCompare ? foNoPartialCompare : 0));
}

// Like the three functions after it, does nothing here and leaves its arguments as they were; a
// plain definition brings no index handling or preparation.
void TLinkedDataset::GetIndexNames(TDataSet &, QStringList &)
{
}

void TLinkedDataset::SetIndexFieldNames(TDataSet &, const QString &)
{
}

void TLinkedDataset::GetIndexName(TDataSet &, QString &)
{
}

void TLinkedDataset::PrepareDataset(TDataSet &)
{
}

void TLinkedDataset::LinkMaster(TDataSet &, QObject *, const QString &, const QString &)
{
    throw EDataLayerError(QStringLiteral("К набору данных не может быть подключен главный набор данных"));
}

// Raises when DatasetClass is missing, but returns null when the nesting limit, the connection or
// the opening stops it, so callers must test the result. With a null owner the caller has to
// delete the dataset, as GetFieldNames and TestConnection do through unique_ptr.
TDataSet *TLinkedDataset::CreateDataset(QObject *owner, bool initBrowser)
{
    if (!DatasetClass)
        throw EDataLayerError(QStringLiteral("Свойство DatasetClass не задано"));
    // Stops a definition whose opening asks for itself again: three nested calls proceed, the
    // fourth gets null and leaves state unchanged.
    if (depth >= 3)
        return nullptr;
    ++depth;
    // Lowers depth on every way out, exceptions included; a missed decrement would count against
    // later calls.
    struct DepthRestore
    {
        std::uint8_t &depth;
        ~DepthRestore() { --depth; }
    } restore{depth};
    Database().SetConnected(true);
    if (Database().GetState() != ldsConnected) {
        state = ldtDatabaseError;
        return nullptr;
    }
    return OpenNewDataset(owner, initBrowser);
}

TDataSet *TLinkedDataset::OpenNewDataset(QObject *owner, bool initBrowser)
{
    TDataSet *dataSet = nullptr;
    try {
        dataSet = CreateDatasetInstance(owner);
        SetupDataset(*dataSet);
        browserItems->CreateDatasetFields(*dataSet, Database(), Database().Interface().Holder());
        dataSet->AfterPost = TAfterPostHook{this};
        dataSet->Open();
        // Open() may return without raising and still leave the dataset inactive; raising here
        // sends that case through the same error path.
        if (!dataSet->Active())
            throw EDataLayerError(QStringLiteral("Ошибка подключения"));
        if (initBrowser)
            browserItems->ApplyFieldSettings(*dataSet);
        state = ldtOk;
        return dataSet;
    } catch (const std::exception &error) {
        state = ldtDatasetError;
        const auto *own = dynamic_cast<const Exception *>(&error);
        // An Exception brings its own text; another std::exception gives what(), taken as UTF-8.
        errorText = own ? own->Message() : QString::fromUtf8(error.what());
        // Deletion also takes the dataset off the list through Forget; if creation itself failed,
        // the pointer is null and nothing happens.
        delete dataSet;
        return nullptr;
    }
}

std::unique_ptr<TDataSet> TLinkedDataset::DescribeDataset()
{
    if (!DatasetClass)
        throw EDataLayerError(QStringLiteral("Свойство DatasetClass не задано"));
    Database().SetConnected(true);
    if (Database().GetState() != ldsConnected)
        return nullptr;
    // Open() is not called here: only the field definitions are fetched and turned into fields.
    // This function leaves state, errorText, depth and AfterPost untouched, and errors go to the
    // caller.
    std::unique_ptr<TDataSet> dataSet(CreateDatasetInstance(nullptr));
    SetupDataset(*dataSet);
    dataSet->FieldDefs().Update();
    dataSet->CreateFieldsFromDefs();
    browserItems->CreateDatasetFields(*dataSet, Database(), Database().Interface().Holder());
    return dataSet;
}

void TLinkedDataset::DatasetAfterPost(TDataSet &dataSet)
{
    for (TField *field : dataSet.Fields()) {
        // An auto-increment field still null after the post lacks its generated value, so the
        // dataset is re-read, ending on the last row. One re-read serves the whole dataset, hence
        // the return after the first such field.
        if (field->DataType() != ftAutoInc || !field->IsNull())
            continue;
        dataSet.Last();
        dataSet.Refresh();
        dataSet.First();
        dataSet.Refresh();
        dataSet.Last();
        return;
    }
}

bool TLinkedDataset::GetFieldNames(QStringList &list)
{
    list.clear();
    try {
        std::unique_ptr<TDataSet> dataSet(CreateDataset(nullptr, false));
        if (!dataSet)
            return false;
        // Names differing only in case count once and the first spelling wins: ID followed by Id
        // lists ID.
        QSet<QString> seen;
        for (TField *field : dataSet->Fields())
            if (!seen.contains(field->FieldName().toCaseFolded())) {
                seen.insert(field->FieldName().toCaseFolded());
                list.append(field->FieldName());
            }
        list.sort(Qt::CaseInsensitive);
        return true;
    } catch (const Exception &) {
        // Keeps the rule that false comes with an empty list.
        list.clear();
        return false;
    }
}

QString TLinkedDataset::GetStateText() const
{
    switch (state) {
    case ldtOk:
        return QStringLiteral("Подключен");
    case ldtDatabaseError:
        return QStringLiteral("Ошибка подключения БД: %1").arg(Database().LastError());
    default:
        return QStringLiteral("Ошибка подключения: %1").arg(errorText);
    }
}

void TLinkedDataset::TestConnection()
{
    try {
        // Passing true makes a failure in the field settings count as a failed connection too.
        std::unique_ptr<TDataSet> dataSet(CreateDataset(nullptr, true));
        if (dataSet) {
            // Destroys the test dataset before the message box waits for the user.
            dataSet.reset();
            MessageDlg(QStringLiteral("Подключение успешно выполнено"), mtInformation, mbOK);
            return;
        }
    } catch (const Exception &) {
    }
    MessageDlg(GetStateText(), mtError, mbOK);
}

void TLinkedDataset::SaveToPropertyStream(TPropertyStream &ps)
{
    TLinkedDatabaseItem::SaveToPropertyStream(ps);
    ps.WriteBoolean(QStringLiteral("DetailOnly"), DetailOnly, false);
    if (ClassType().HasSQL)
        WriteText(ps, QStringLiteral("SQL"), sql);
    // The class conditions here must match those in both loaders; the old form in particular has
    // no keys to find its place by.
    if (ClassType().FilterSupport != 0) {
        WriteText(ps, QStringLiteral("Filter"), Filter);
        ps.WriteBoolean(QStringLiteral("Filtered"), Filtered, false);
    }
    if (ClassType().FilterSupport == 2) {
        ps.WriteBoolean(QStringLiteral("FilterCaseInsens"), FilterCaseInsensitive, false);
        ps.WriteBoolean(QStringLiteral("FilterNoPartComp"), FilterNoPartialCompare, false);
    }
    WriteText(ps, QStringLiteral("IndexName"), IndexName);
    ps.WriteBoolean(QStringLiteral("RememberSize"), RememberSize, false);
    WritePropertyPoint(ps, QStringLiteral("BrowserSize"), BrowserSize);
    ps.WriteBoolean(QStringLiteral("RememberStyle"), RememberStyle, false);
    ps.WriteInteger(QStringLiteral("BrowserStyle"), BrowserStyle, 0);
    if (browserItems->HasContent()) {
        SectionWriter section(ps, QStringLiteral("BrowserItems"));
        browserItems->SaveToPropertyStream(ps);
    }
}

void TLinkedDataset::LoadFromPropertyStream(TPropertyStream &ps)
{
    TLinkedDatabaseItem::LoadFromPropertyStream(ps);
    DetailOnly = ps.ReadBoolean(QStringLiteral("DetailOnly"), false);
    if (ClassType().HasSQL)
        SetSQL(ReadText(ps, QStringLiteral("SQL")));
    if (ClassType().FilterSupport != 0) {
        Filter = ReadText(ps, QStringLiteral("Filter"));
        Filtered = ps.ReadBoolean(QStringLiteral("Filtered"), false);
    }
    if (ClassType().FilterSupport == 2) {
        FilterCaseInsensitive = ps.ReadBoolean(QStringLiteral("FilterCaseInsens"), false);
        FilterNoPartialCompare = ps.ReadBoolean(QStringLiteral("FilterNoPartComp"), false);
    }
    IndexName = ReadText(ps, QStringLiteral("IndexName"));
    RememberSize = ps.ReadBoolean(QStringLiteral("RememberSize"), false);
    // Cleared first so that a stream without this point does not leave the size of an earlier
    // load.
    BrowserSize = TPoint();
    ReadPropertyPoint(ps, QStringLiteral("BrowserSize"), BrowserSize);
    RememberStyle = ps.ReadBoolean(QStringLiteral("RememberStyle"), false);
    // Keeps only the low eight bits, so a stored 257 becomes 1.
    BrowserStyle = std::uint8_t(ps.ReadInteger(QStringLiteral("BrowserStyle"), 0));
    if (ps.OpenSection(QStringLiteral("BrowserItems"))) {
        SectionCloser section(ps);
        browserItems->LoadFromPropertyStream(ps, Database().Interface().Id(), Database().Id());
    }
}

void TLinkedDataset::ReadOldFormat(TStream &stream)
{
    if (!DatasetBrowserItemsRegistered())
        throw EBrowserItemsUnavailable(QStringLiteral(
            "Наборы данных в старом формате не могут быть прочитаны: модуль браузеров не подключен"));
    std::int32_t version = 0;
    // The old form is positional: fields follow one another without names, so their order and the
    // version tests decide what each read means.
    ReadVersion(stream, version, 4, ClassType().ClassName);
    ReadOldItemRecord(*this, stream);
    DetailOnly = ReadBoolean(stream);
    if (ClassType().HasSQL) {
        // Through SetSQL, as the property-stream form does: a query derives its parameters
        // from the text before its stored parameters are read.
        QString text;
        ReadAnsiString(stream, text);
        SetSQL(text);
    }
    browserItems->LoadFromStream(stream, Database().Interface().Id(), Database().Id());
    // Records below version 3 carry an integer here that has to be skipped to keep the following
    // reads aligned.
    if (version < 3)
        ReadInteger(stream);
    if (ClassType().FilterSupport != 0) {
        ReadAnsiString(stream, Filter);
        Filtered = ReadBoolean(stream);
    }
    if (ClassType().FilterSupport == 2) {
        FilterCaseInsensitive = ReadBoolean(stream);
        FilterNoPartialCompare = ReadBoolean(stream);
    }
    if (version >= 2)
        ReadAnsiString(stream, IndexName);
    // A version 3 record ends before this block, and a version 1 record before IndexName too; the
    // members not read keep their present values.
    if (version >= 4) {
        RememberSize = ReadBoolean(stream);
        BrowserSize.X = ReadInteger(stream);
        BrowserSize.Y = ReadInteger(stream);
        RememberStyle = ReadBoolean(stream);
        BrowserStyle = std::uint8_t(ReadInteger(stream));
    }
}

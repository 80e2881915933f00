/*
 * Supplies fixed in-memory tables, so that tests of browser items need no database server. The
 * fixture's constructor registers the browser item classes, makes the document reachable through
 * the holder and fills one always-connected database with two table definitions. A definition
 * holds a function that builds its rows, and calls it when a dataset is created. Tests take a main
 * dataset directly, or let BrowserStub find a definition through the holder and read its records
 * as texts.
 */
#include "library/browsers/tests/fields/BrowserDataFixture.h"

#include "library/browsers/items/DatasetBrowserItems.h"
#include "library/data/items/LinkedDatabaseFolder.h"
#include "platform/ui/graphics/GraphicBlob.h"

#include <QImage>
#include <QtEndian>

namespace {

// A database that is always connected: its definitions make table datasets.
class MemoryDatabase : public TLinkedDatabase
{
public:
    explicit MemoryDatabase(TDatabaseInterface &document) : TLinkedDatabase(document, TLinkedDatabase::Class()) {}
    bool GetConnected() const override { return true; }
};

// A stored picture: the 8-byte header, then the bitmap.
QByteArray Picture()
{
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::blue);
    const QByteArray bitmap = WriteGraphicBlob(image);
    // The bytes can start uninitialised because the three writes below cover all eight: two at
    // offset 0, two at offset 2 and four at offset 4.
    QByteArray header(8, Qt::Uninitialized);
    qToLittleEndian<quint16>(1, header.data());
    qToLittleEndian<quint16>(0x0100, header.data() + 2);
    qToLittleEndian<quint32>(quint32(bitmap.size()), header.data() + 4);
    return header + bitmap;
}

TLinkedDataset *AddTable(TLinkedDatabase &database, const QString &name, FetchedResult (*table)())
{
    auto *definition = static_cast<TLinkedDataset *>(database.Items().AddItem(TLinkedDataset::Class()));
    definition->SetName(name);
    // The closure keeps only the function pointer and calls it for each new dataset, so edits in
    // one dataset do not show up in the rows of the next.
    definition->DatasetClass = [table](TLinkedDataset &, QObject *owner) -> TDataSet * {
        auto *dataSet = new TableDataSet(table(), owner);
        // DefinesFieldsFromCursor returns false, so the fields have to be made here, from the
        // definitions that the TableDataSet constructor has added.
        dataSet->CreateFieldsFromDefs();
        return dataSet;
    };
    return definition;
}

} // namespace

TableDataSet::TableDataSet(FetchedResult table, QObject *owner) : TDataSet(owner), table(std::move(table))
{
    // The parameter of the same name has been moved from by now, so the loop must read the member.
    for (const FetchedResult::Column &column : this->table.Columns)
        FieldDefs().Add(column.Name, column.Type, column.Size);
}

std::unique_ptr<TRecordCursor> TableDataSet::OpenCursor()
{
    return std::make_unique<TFetchedResultCursor>(table);
}

// Appends one row of texts per source record, with the values in the order of the requested
// fields: ROAD_ID and ROAD_NAME over "roads" give "10", "Садовое", then "20", "Кольцевая". Rows
// already in the vector stay, and nothing is added without a holder or a matching definition.
void BrowserStub::ReadSourceValues(const TGUID &interfaceId, std::int32_t databaseId, std::int32_t datasetId,
                                   const QStringList &fields, std::vector<QStringList> &rows)
{
    TLinkedDataset *definition = holder ? FindLinkedDataset(*holder, interfaceId, databaseId, datasetId) : nullptr;
    if (!definition)
        return;
    // No owner is passed, so the unique_ptr deletes the dataset when the reading ends.
    std::unique_ptr<TDataSet> source(definition->CreateDataset(nullptr, true));
    for (source->First(); !source->Eof(); source->Next()) {
        QStringList row;
        for (const QString &name : fields)
            row << source->FieldByName(name).AsString();
        rows.push_back(row);
    }
}

BrowserDataFixture::BrowserDataFixture() : document(&holder)
{
    RegisterDatasetBrowserItems();
    // This waits for the constructor body because the holder is built first: the document takes
    // its address.
    holder.document = &document;
    database = new MemoryDatabase(document);
    database->SetId(1);
    roads = AddTable(*database, QStringLiteral("roads"), &RoadsTable);
    mainDefinition = AddTable(*database, QStringLiteral("main"), &MainTable);
}

TLinkedDatabase *BrowserDataFixture::AddDatabase(int id)
{
    auto *added = new MemoryDatabase(document);
    added->SetId(id);
    return added;
}

TLinkedDataset *BrowserDataFixture::AddTableDefinition(TLinkedDatabase &target, const QString &name,
                                                       FetchedResult (*table)())
{
    return AddTable(target, name, table);
}

BrowserDataFixture::~BrowserDataFixture()
{
    // Pairs with the registration in the constructor, so each test starts and ends with its own.
    UnregisterDatasetBrowserItems();
}

FetchedResult BrowserDataFixture::RoadsTable()
{
    FetchedResult table;
    table.Columns = {{QStringLiteral("ROAD_ID"), ftInteger, 0},
                     {QStringLiteral("ROAD_NAME"), ftString, 40},
                     {QStringLiteral("ROAD_CODE"), ftString, 10}};
    table.Rows = {{10, QStringLiteral("Садовое"), QStringLiteral("М-1")},
                  {20, QStringLiteral("Кольцевая"), QVariant()}};
    return table;
}

FetchedResult BrowserDataFixture::MainTable()
{
    FetchedResult table;
    table.Columns = {{QStringLiteral("ID"), ftInteger, 0},     {QStringLiteral("NAME"), ftString, 20},
                     {QStringLiteral("LENGTH"), ftFloat, 0},   {QStringLiteral("NOTE"), ftMemo, 0},
                     {QStringLiteral("PIC"), ftGraphic, 0},    {QStringLiteral("ROAD"), ftInteger, 0},
                     {QStringLiteral("FLAG"), ftBoolean, 0},   {QStringLiteral("KIND"), ftString, 5}};
    // Roads 10 and 20 exist, but 30 matches no road, so the third record tests a lookup that finds
    // nothing.
    table.Rows = {{1, QStringLiteral("Первая"), 1.5, QStringLiteral("memo"), Picture(), 10, true, QStringLiteral("1")},
                  {2, QVariant(), QVariant(), QVariant(), QVariant(), 20, false, QStringLiteral("2")},
                  {3, QStringLiteral("Третья"), 3.0, QVariant(), QVariant(), 30, QVariant(), QVariant()}};
    return table;
}

std::unique_ptr<TableDataSet> BrowserDataFixture::NewMainDataSet()
{
    auto dataSet = std::make_unique<TableDataSet>(MainTable());
    dataSet->CreateFieldsFromDefs();
    return dataSet;
}

TBrowserItem &BrowserDataFixture::AddRoadLookup(TBrowserItems &list)
{
    TBrowserItem &item = list.Add();
    item.FieldView = fvLookup;
    item.FieldName = QStringLiteral("ROAD");
    item.DisplayName = QStringLiteral("Дорога");
    item.LookupInterfaceID = document.Id();
    item.LookupDatabaseID = database->Id();
    item.LookupDatasetID = roads->Id();
    item.LookupKeyField = QStringLiteral("ROAD_ID");
    // The semicolon separates result fields; a lookup item yields one dataset field for each name
    // found in the source.
    item.LookupListField = QStringLiteral("ROAD_NAME;ROAD_CODE");
    return item;
}

int BrowserDataFixture::OwnedDataSets(const TDataSet &dataSet)
{
    // Only direct children count, so a dataset nested deeper is left out.
    return int(dataSet.findChildren<TDataSet *>(Qt::FindDirectChildrenOnly).size());
}

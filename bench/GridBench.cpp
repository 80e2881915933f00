// Browsing a large result set: the extended data grid over an in-memory dataset against a
// plain QTableView over a QAbstractTableModel that holds the same values (pick captions and
// lookup texts resolved beforehand). Both are 1024 x 768; each step is followed by a
// synchronous paint. Phases: opening with the first paint, the scroll bar from top to bottom in
// steps of 100 rows, 10,000 cursor-down steps, 1,000 random jumps. Printed: the time per painted
// frame of both and their ratio per phase (target: at most 1.5), and the grid's frame time at
// 1,000,000 records against 10,000 (target: at most 1.2). The grid is opened by a record
// browser's Rebuild from browser items with a calculated field, a lookup item, a pick list and a
// check item. Then the pick and drop-down lists of the large dataset (1,000 distinct texts) are
// timed against std::sort and std::unique of the same texts (target: at most 3).
#include "library/browsers/browser/Browser.h"
#include "library/browsers/grid/GridGlyphs.h"
#include "library/data/databases/LinkedDatabase.h"
#include "library/data/documents/DatabaseInterface.h"
#include "library/data/items/LinkedDatabaseFolder.h"
#include "library/data/items/LinkedDataset.h"
#include "library/data/registry/DatabaseInterfaceHolder.h"
#include "platform/data/clientdataset/ClientDataSet.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QTableView>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int LookupRecords = 1000;
constexpr int ScrollStepRows = 100;
constexpr int CursorSteps = 10000;
constexpr int RandomJumps = 1000;
const QStringList KindCaptions = {QStringLiteral("Асфальт"), QStringLiteral("Бетон"), QStringLiteral("Грунт")};
const QStringList KindValues = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")};

QString RoadName(int road) { return QStringLiteral("Дорога %1").arg(road); }
QString SectionName(int row) { return QStringLiteral("Участок %1").arg(row); }
double SectionLength(int row) { return (row % 977) * 0.25; }
QDate SectionDate(int row) { return QDate(2000, 1, 1).addDays(row % 9000); }
bool SectionFlag(int row) { return row % 3 == 0; }
bool SectionHasNote(int row) { return row % 4 != 0; }
int SectionKind(int row) { return row % 3; }
int SectionRoad(int row) { return row % LookupRecords; }

// The roads as a dataset that gives its rows each time it opens, as a definition's dataset does.
class RoadsDataSet : public TDataSet
{
public:
    explicit RoadsDataSet(QObject *owner) : TDataSet(owner)
    {
        FieldDefs().Add(QStringLiteral("ROAD_ID"), ftInteger);
        FieldDefs().Add(QStringLiteral("ROAD_NAME"), ftString, 40);
    }

protected:
    std::unique_ptr<TRecordCursor> OpenCursor() override
    {
        FetchedResult rows;
        rows.Columns = {{QStringLiteral("ROAD_ID"), ftInteger, 0}, {QStringLiteral("ROAD_NAME"), ftString, 40}};
        for (int road = 0; road < LookupRecords; ++road)
            rows.Rows.push_back({road, RoadName(road)});
        return std::make_unique<TFetchedResultCursor>(std::move(rows));
    }
    bool DefinesFieldsFromCursor() const override { return false; }
};

// A document with one always-connected database holding the roads definition.
class RoadsDocument : public TDatabaseInterfaceHolder
{
public:
    RoadsDocument() : document(this)
    {
        database = new Database(document);
        database->SetId(1);
        roads = static_cast<TLinkedDataset *>(database->Items().AddItem(TLinkedDataset::Class()));
        roads->DatasetClass = [](TLinkedDataset &, QObject *owner) { return new RoadsDataSet(owner); };
    }
    void ListInterfaces(QList<TDatabaseInterface *> &list) override { list << &document; }

    TDatabaseInterface document;
    TLinkedDatabase *database = nullptr;
    TLinkedDataset *roads = nullptr;

private:
    class Database : public TLinkedDatabase
    {
    public:
        explicit Database(TDatabaseInterface &document) : TLinkedDatabase(document, TLinkedDatabase::Class()) {}
        bool GetConnected() const override { return true; }
    };
};

void FillRoads(TClientDataSet &roads)
{
    roads.FieldDefs().Add(QStringLiteral("ROAD_ID"), ftInteger);
    roads.FieldDefs().Add(QStringLiteral("ROAD_NAME"), ftString, 40);
    roads.CreateDataSet();
    for (int road = 0; road < LookupRecords; ++road) {
        roads.Append();
        roads.Field(0).SetValue(road);
        roads.Field(1).SetValue(RoadName(road));
        roads.Post();
    }
    roads.First();
}

void FillSections(TClientDataSet &sections, int records, TBrowserItems *items = nullptr)
{
    sections.FieldDefs().Add(QStringLiteral("ID"), ftInteger);
    sections.FieldDefs().Add(QStringLiteral("NAME"), ftString, 40);
    sections.FieldDefs().Add(QStringLiteral("LENGTH"), ftFloat);
    sections.FieldDefs().Add(QStringLiteral("CHECKED_ON"), ftDate);
    sections.FieldDefs().Add(QStringLiteral("PAVED"), ftBoolean);
    sections.FieldDefs().Add(QStringLiteral("NOTE"), ftMemo);
    sections.FieldDefs().Add(QStringLiteral("KIND"), ftString, 1);
    sections.FieldDefs().Add(QStringLiteral("ROAD"), ftInteger);
    if (items) {
        sections.CreateFieldsFromDefs();
        items->CreateDatasetFields(&sections, nullptr);
    }
    sections.CreateDataSet();
    sections.FieldByName(QStringLiteral("LENGTH")).SetDisplayFormat(QStringLiteral("0.00"));
    sections.DisableControls();
    for (int row = 0; row < records; ++row) {
        sections.Append();
        sections.Field(0).SetValue(row);
        sections.Field(1).SetValue(SectionName(row));
        sections.Field(2).SetValue(SectionLength(row));
        sections.Field(3).SetValue(SectionDate(row));
        sections.Field(4).SetValue(SectionFlag(row));
        sections.Field(5).SetValue(SectionHasNote(row) ? QVariant(QStringLiteral("Примечание")) : QVariant());
        sections.Field(6).SetValue(KindValues[SectionKind(row)]);
        sections.Field(7).SetValue(SectionRoad(row));
        sections.Post();
    }
    sections.First();
    sections.EnableControls();
}

// The same values as plain data, texts resolved beforehand.
class PlainModel : public QAbstractTableModel
{
public:
    explicit PlainModel(int records) : memoGlyph(GetGridGlyphs().at(1)), emptyMemoGlyph(GetGridGlyphs().at(5))
    {
        for (int road = 0; road < LookupRecords; ++road)
            roadNames << RoadName(road);
        names.reserve(records);
        for (int row = 0; row < records; ++row)
            names.push_back(SectionName(row));
    }

    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : int(names.size()); }
    int columnCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : 8; }

    QVariant data(const QModelIndex &index, int role) const override
    {
        const int row = index.row();
        if (role == Qt::DisplayRole) {
            switch (index.column()) {
            case 0: return row;
            case 1: return names[row];
            case 2: return QString::number(SectionLength(row), 'f', 2);
            case 3: return SectionDate(row);
            case 6: return KindCaptions[SectionKind(row)];
            case 7: return roadNames[SectionRoad(row)];
            default: return QVariant();
            }
        }
        if (role == Qt::CheckStateRole && index.column() == 4)
            return SectionFlag(row) ? Qt::Checked : Qt::Unchecked;
        if (role == Qt::DecorationRole && index.column() == 5)
            return SectionHasNote(row) ? memoGlyph : emptyMemoGlyph;
        return QVariant();
    }

private:
    std::vector<QString> names;
    QStringList roadNames;
    QPixmap memoGlyph;
    QPixmap emptyMemoGlyph;
};

// Frame times of one view, in microseconds per painted frame.
struct PhaseTimes
{
    double open = 0, scroll = 0, cursor = 0, jumps = 0;
};

// The steps the benchmark takes on a view.
struct ViewSteps
{
    QAbstractItemView *view;
    std::function<void()> open;
    std::function<void(int row)> jumpTo;
};

double MicrosecondsPerFrame(QElapsedTimer &timer, int frames)
{
    return double(timer.nsecsElapsed()) / 1e3 / std::max(frames, 1);
}

PhaseTimes RunPhases(ViewSteps steps, int records)
{
    QImage target(1024, 768, QImage::Format_ARGB32_Premultiplied);
    QAbstractItemView &view = *steps.view;
    view.resize(1024, 768);
    view.show();
    PhaseTimes times;
    QElapsedTimer timer;

    timer.start();
    steps.open();
    view.render(&target);
    times.open = MicrosecondsPerFrame(timer, 1);

    QScrollBar *bar = view.verticalScrollBar();
    int frames = 0;
    timer.start();
    for (int position = bar->minimum(); position <= bar->maximum(); position += ScrollStepRows, ++frames) {
        bar->setValue(position);
        view.render(&target);
    }
    times.scroll = MicrosecondsPerFrame(timer, frames);

    steps.jumpTo(0);
    const int cursorSteps = std::min(CursorSteps, records - 1);
    timer.start();
    for (int step = 0; step < cursorSteps; ++step) {
        QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
        QApplication::sendEvent(&view, &down);
        view.render(&target);
    }
    times.cursor = MicrosecondsPerFrame(timer, cursorSteps);

    QRandomGenerator random(7);
    timer.start();
    for (int jump = 0; jump < RandomJumps; ++jump) {
        steps.jumpTo(int(random.bounded(records)));
        view.render(&target);
    }
    times.jumps = MicrosecondsPerFrame(timer, RandomJumps);
    view.hide();
    return times;
}

// The browser's items: every field, the kind as a drop-down list, the flag as a check box, the
// road looked up in the roads definition, and a calculated field.
void AddSectionItems(TBrowserItems &items, const RoadsDocument &roads)
{
    const char *fields[] = {"ID", "NAME", "LENGTH", "CHECKED_ON", "PAVED", "NOTE", "KIND", "ROAD"};
    const TBrowserFieldView views[] = {fvInteger, fvString, fvFloat, fvDateTime, fvCheck, fvMemo, fvDropDownList, fvLookup};
    for (int i = 0; i < 8; ++i) {
        TBrowserItem &item = items.Add();
        item.FieldName = QString::fromLatin1(fields[i]);
        item.FieldView = views[i];
    }
    TBrowserItem &kind = items.GetItem(6);
    kind.RadioItems = KindCaptions;
    kind.RadioValues = KindValues;
    TBrowserItem &road = items.GetItem(7);
    road.LookupInterfaceID = roads.document.Id();
    road.LookupDatabaseID = roads.database->Id();
    road.LookupDatasetID = roads.roads->Id();
    road.LookupKeyField = QStringLiteral("ROAD_ID");
    road.LookupListField = QStringLiteral("ROAD_NAME");
    TCalcField &twice = items.CalcFields().Add();
    twice.FieldName = QStringLiteral("TWICE");
    twice.DataType = ftFloat;
    twice.Expression = QStringLiteral("LENGTH*2");
}

PhaseTimes RunGrid(int records)
{
    RoadsDocument roads;
    TBrowser browser;
    browser.Interfaces = &roads;
    AddSectionItems(browser.BrowserItems(), roads);
    TClientDataSet sections;
    FillSections(sections, records, &browser.BrowserItems());
    TDataSource sectionSource;
    browser.resize(1024, 768);
    browser.show();
    auto open = [&] {
        sectionSource.SetDataSet(&sections);
        browser.SetDataSource(&sectionSource);
        browser.Rebuild();
    };
    auto jumpTo = [&](int row) { sections.MoveBy(row - sections.CurrentViewIndex()); };
    // The grid exists once the browser has been rebuilt; the phases run on it.
    open();
    TBrowserGrid *grid = browser.GetGrid();
    grid->setFocus();
    return RunPhases({grid, [&] { browser.Rebuild(); }, jumpTo}, records);
}

// A browser that hands the value lists the texts of the large dataset, read once.
class PreparedSource : public IBrowserItemsOwner
{
public:
    std::vector<QStringList> rows;
    TDataSet *SourceDataSet() override { return nullptr; }
    void ReadSourceValues(const TGUID &, std::int32_t, std::int32_t, const QStringList &,
                          std::vector<QStringList> &out) override
    {
        out = rows;
    }
    void ItemsChanged() override {}
    void Rebuild() override {}
};

// Milliseconds of the pick list and the drop-down list against sorting the same texts.
void RunValueLists(int records)
{
    PreparedSource source;
    std::vector<QString> texts;
    source.rows.reserve(std::size_t(records));
    texts.reserve(std::size_t(records));
    for (int row = 0; row < records; ++row) {
        const QString text = RoadName(SectionRoad(row * 7919));
        source.rows.push_back({text, QString::number(SectionRoad(row))});
        texts.push_back(text);
    }
    TBrowserItems items(&source);
    TBrowserItem &item = items.Add();
    item.ComboDatasetID = 1;
    item.RadioDatasetID = 1;
    QElapsedTimer timer;
    timer.start();
    QStringList pick;
    item.GetComboValues(pick);
    const double pickMs = double(timer.nsecsElapsed()) / 1e6;
    timer.start();
    QStringList captions, values;
    item.GetRadioLists(captions, values);
    const double dropMs = double(timer.nsecsElapsed()) / 1e6;
    timer.start();
    std::sort(texts.begin(), texts.end());
    texts.erase(std::unique(texts.begin(), texts.end()), texts.end());
    const double sortMs = double(timer.nsecsElapsed()) / 1e6;
    std::printf("value lists of %d records (%lld texts): pick %.1f ms, drop-down %.1f ms, sort+unique %.1f ms, "
                "ratios %.2f and %.2f\n",
                records, (long long)texts.size(), pickMs, dropMs, sortMs, pickMs / sortMs, dropMs / sortMs);
}

// Opens a small grid and a plain view once, each with one paint, so that fonts, glyphs and the
// style are loaded before any timed run and the first measured grid does not pay for them.
void WarmUp()
{
    TClientDataSet roads, sections;
    FillRoads(roads);
    FillSections(sections, 100);
    TDataSource sectionSource;
    sectionSource.SetDataSet(&sections);
    QImage target(1024, 768, QImage::Format_ARGB32_Premultiplied);
    TDBXGrid grid;
    grid.resize(1024, 768);
    grid.show();
    grid.SetDataSource(&sectionSource);
    grid.render(&target);
    PlainModel model(100);
    QTableView view;
    view.resize(1024, 768);
    view.show();
    view.setModel(&model);
    view.render(&target);
}

PhaseTimes RunPlain(int records)
{
    PlainModel model(records);
    QTableView view;
    view.setFocus();
    view.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view.verticalHeader()->setDefaultSectionSize(view.fontMetrics().height() + 3);
    auto open = [&] { view.setModel(&model); view.setCurrentIndex(model.index(0, 0)); };
    auto jumpTo = [&](int row) { view.setCurrentIndex(model.index(row, view.currentIndex().column())); };
    return RunPhases({&view, open, jumpTo}, records);
}

void PrintPhase(const char *phase, double grid, double plain, double gridSmall)
{
    std::printf("%-14s grid %10.1f us  plain %10.1f us  ratio %5.2f  (grid 1M/10k %5.2f)\n", phase, grid, plain,
                grid / plain, grid / gridSmall);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const int records = argc > 1 ? std::max(10001, QString::fromLocal8Bit(argv[1]).toInt()) : 1000000;
    WarmUp();
    const PhaseTimes gridSmall = RunGrid(10000);
    const PhaseTimes grid = RunGrid(records);
    const PhaseTimes plain = RunPlain(records);
    std::printf("%d records, time per painted frame\n", records);
    PrintPhase("open", grid.open, plain.open, gridSmall.open);
    PrintPhase("scroll", grid.scroll, plain.scroll, gridSmall.scroll);
    PrintPhase("cursor down", grid.cursor, plain.cursor, gridSmall.cursor);
    PrintPhase("random jumps", grid.jumps, plain.jumps, gridSmall.jumps);
    RunValueLists(records);
    return 0;
}

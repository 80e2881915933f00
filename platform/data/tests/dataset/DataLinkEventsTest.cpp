/*
 * Pins down which notifications a data link receives, and in what order, as its dataset is edited,
 * scrolled, closed or destroyed. Events travel from the dataset through a TDataSource to the link,
 * whose overrides append one string per call. The tests compare the whole list, so an extra,
 * missing or reordered notification fails them. Later tests cover the lifetime of the three
 * objects and a link that is read-only.
 */
#include "MemoryDataSet.h"
#include "platform/data/dataset/DataSource.h"
#include "platform/testing/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

// A link that writes down every reaction it gets.
class RecordingLink : public TDataLink
{
public:
    // Booleans are written as 1 or 0, so Active(1) means the link has just become active.
    QStringList events;

protected:
    void ActiveChanged() override { events << QStringLiteral("Active(%1)").arg(Active()); }
    void EditingChanged() override { events << QStringLiteral("Editing(%1)").arg(Editing()); }
    void DataSetChanged() override { events << QStringLiteral("DataSetChanged"); }
    void DataSetScrolled(int distance) override { events << QStringLiteral("Scrolled(%1)").arg(distance); }
    void LayoutChanged() override { events << QStringLiteral("LayoutChanged"); }
    // A null field means the record as a whole and is recorded as "RecordChanged()" with nothing
    // between the parentheses.
    void RecordChanged(TField *field) override
    {
        events << QStringLiteral("RecordChanged(%1)").arg(field ? field->FieldName() : QString());
    }
    void UpdateData() override { events << QStringLiteral("UpdateData"); }
    void CheckBrowseMode() override { events << QStringLiteral("CheckBrowseMode"); }
};

} // namespace

TEST(DataLinkEvents, EachOperationReachesTheLinkAsTheseEventsInOrder)
{
    struct Case
    {
        const char *operation;
        std::function<void(TDataSet &)> run;
        QStringList events;
    };
    const Case cases[] = {
        {"edit and post",
         [](TDataSet &d) {
             // Edit gives the first three events and the assignment gives RecordChanged(NAME).
             // Post then starts with UpdateData, which lets a control hand over its pending text
             // before the record is written.
             d.Edit();
             d.FieldByName("NAME").SetAsString("Тула");
             d.Post();
         },
         {"CheckBrowseMode", "Editing(1)", "RecordChanged()", "RecordChanged(NAME)", "UpdateData", "CheckBrowseMode",
          "Editing(0)", "DataSetChanged"}},
        {"insert and cancel",
         [](TDataSet &d) {
             d.Insert();
             d.Cancel();
         },
         {"CheckBrowseMode", "Editing(1)", "DataSetChanged", "CheckBrowseMode", "Editing(0)", "DataSetChanged"}},
        {"delete", [](TDataSet &d) { d.Delete(); }, {"CheckBrowseMode", "DataSetChanged"}},
        {"scroll",
         [](TDataSet &d) {
             // With four records the position goes 1, 2, 4, 3, 1. Relative moves report their
             // signed distance, while First reports DataSetChanged.
             d.Next();
             d.MoveBy(2);
             d.Prior();
             d.First();
         },
         {"CheckBrowseMode", "Scrolled(1)", "CheckBrowseMode", "Scrolled(2)", "CheckBrowseMode", "Scrolled(-1)",
          "CheckBrowseMode", "DataSetChanged"}},
        {"scroll past the end", [](TDataSet &d) { d.Last(); d.Next(); }, {"CheckBrowseMode", "DataSetChanged", "CheckBrowseMode"}},
        {"reopen",
         [](TDataSet &d) {
             d.Close();
             // CreateDataSet belongs to TClientDataSet, hence the cast; it is valid because the
             // loop below passes a RoadsDataSet.
             static_cast<TClientDataSet &>(d).CreateDataSet();
         },
         {"Active(0)", "Active(1)"}},
        {"a disabled loop",
         [](TDataSet &d) {
             // The loop visits every record, yet the link hears one DataSetChanged, sent when
             // controls are enabled again.
             d.DisableControls();
             for (d.First(); !d.Eof(); d.Next()) {
             }
             d.EnableControls();
         },
         {"DataSetChanged"}},
        {"nested disabling with an edit inside",
         [](TDataSet &d) {
             // Disabling is counted: the first EnableControls lowers the count from 2 to 1 and
             // stays silent. By the second one the edit is already posted, so no Editing event is
             // due.
             d.DisableControls();
             d.DisableControls();
             d.Edit();
             d.FieldByName("ID").SetAsInteger(10);
             d.EnableControls();
             d.Post();
             d.EnableControls();
         },
         {"DataSetChanged"}},
        {"a post while disabled leaves editing",
         [](TDataSet &d) {
             // Editing(1) was sent before disabling, so the link must still learn that editing
             // ended. EnableControls therefore sends Editing(0) ahead of DataSetChanged.
             d.Edit();
             d.DisableControls();
             d.Post();
             d.EnableControls();
         },
         {"CheckBrowseMode", "Editing(1)", "RecordChanged()", "Editing(0)", "DataSetChanged"}},
    };
    for (const Case &c : cases) {
        RoadsDataSet roads;
        TDataSource source;
        source.SetDataSet(&roads);
        RecordingLink link;
        link.SetDataSource(&source);
        // Drops the events caused by attaching the link, leaving those of the operation under
        // test.
        link.events.clear();
        c.run(roads);
        EXPECT_EQ(link.events, c.events) << c.operation;
    }
}

TEST(DataLinkEvents, ALinkFollowsItsSourceAndTheDataSetsEnd)
{
    RecordingLink link;
    // Allocated by hand so that it can be destroyed while the source and the link still refer to
    // it.
    auto *roads = new RoadsDataSet;
    {
        TDataSource source;
        source.SetDataSet(roads);
        link.SetDataSource(&source);
        EXPECT_TRUE(link.Active());
        delete roads;
        EXPECT_FALSE(link.Active());
        EXPECT_EQ(source.DataSet(), nullptr);
    }
    EXPECT_EQ(link.DataSource(), nullptr);
    // Destroying the source afterwards adds no second Active(0), because the link was already
    // inactive.
    EXPECT_EQ(link.events, (QStringList{"Active(1)", "Active(0)"}));
}

TEST(DataLinkEvents, AReadOnlyLinkNeverEdits)
{
    RoadsDataSet roads;
    TDataSource source;
    source.SetDataSet(&roads);
    RecordingLink link;
    link.SetReadOnly(true);
    link.SetDataSource(&source);
    EXPECT_FALSE(link.Edit());
    EXPECT_EQ(roads.State(), dsBrowse);
    // Editing started directly on the dataset works, but the read-only link still does not count
    // as editing.
    roads.Edit();
    EXPECT_FALSE(link.Editing());
}

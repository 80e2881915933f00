#include "platform/data/clientdataset/ClientDataSet.h"
#include "platform/ui/dbgrid/DBGrid.h"
#include "platform/ui/dbgrid/DBNavigator.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class DBGrid : public ::testing::Test
{
protected:
    DBGrid()
    {
        data.FieldDefs().Add(QStringLiteral("ID"), ftInteger);
        data.FieldDefs().Add(QStringLiteral("NAME"), ftString, 20);
        data.CreateDataSet();
        for (int id = 1; id <= 3; ++id) {
            data.Append();
            data.Field(0).SetValue(id);
            data.Field(1).SetValue(QStringLiteral("name %1").arg(id));
            data.Post();
        }
        data.First();
        source.SetDataSet(&data);
        grid.SetDataSource(&source);
        grid.resize(400, 200);
        grid.show();
        grid.setFocus();
    }

    TClientDataSet data;
    TDataSource source;
    TCustomDBGrid grid;
};

TEST_F(DBGrid, ColumnsForFieldsAndRowsForRecordsWithoutCopies)
{
    ASSERT_EQ(grid.ColumnCount(), 2);
    EXPECT_EQ(grid.model()->rowCount(), 3);
    EXPECT_EQ(grid.Column(1).TitleCaption(), "NAME");
    EXPECT_EQ(grid.RecordDisplayText(2, *grid.Column(1).Field()), "name 3");
    // A change in the dataset shows without any reload of the grid.
    data.Last();
    data.Edit();
    data.Field(1).SetValue(QStringLiteral("changed"));
    data.Post();
    EXPECT_EQ(grid.RecordDisplayText(2, *grid.Column(1).Field()), "changed");
}

TEST_F(DBGrid, CurrentRowFollowsTheCursorBothWays)
{
    data.Next();
    EXPECT_EQ(grid.currentIndex().row(), 1);
    QTest::keyClick(&grid, Qt::Key_Down);
    EXPECT_EQ(data.RecNo(), 3);
    QTest::keyClick(&grid, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(data.CurrentViewIndex(), 0);
}

TEST_F(DBGrid, EditCyclePostsOnLeavingTheRowCancelsOnEscAndAppendsAtTheEnd)
{
    grid.SetSelectedIndex(1);
    grid.SetEditText(1, QStringLiteral("edited"));
    EXPECT_EQ(data.State(), dsEdit);
    QTest::keyClick(&grid, Qt::Key_Down);
    EXPECT_EQ(data.State(), dsBrowse);
    EXPECT_EQ(data.RecordValue(0, data.Field(1)).toString(), "edited");
    grid.SetEditText(1, QStringLiteral("dropped"));
    QTest::keyClick(&grid, Qt::Key_Escape);
    EXPECT_EQ(data.State(), dsBrowse);
    EXPECT_EQ(data.Field(1).AsString(), "name 2");
    QTest::keyClick(&grid, Qt::Key_Down);
    QTest::keyClick(&grid, Qt::Key_Down);
    EXPECT_EQ(data.State(), dsInsert);
    EXPECT_EQ(grid.model()->rowCount(), 4);
    EXPECT_EQ(grid.currentIndex().row(), 3);
    grid.SetEditText(1, QStringLiteral("appended"));
    EXPECT_EQ(grid.RecordDisplayText(3, data.Field(1)), "appended");
    EXPECT_EQ(grid.RecordDisplayText(2, data.Field(1)), "name 3");
    QTest::keyClick(&grid, Qt::Key_Up);
    EXPECT_EQ(data.State(), dsBrowse);
    EXPECT_EQ(data.ViewRecordCount(), 4);
    EXPECT_EQ(data.CurrentViewIndex(), 2);
    EXPECT_EQ(data.RecordValue(3, data.Field(1)).toString(), "appended");
}

TEST_F(DBGrid, LeavingTheGridCancelsAnUntouchedNewRecord)
{
    data.Last();
    QTest::keyClick(&grid, Qt::Key_Down);
    ASSERT_EQ(data.State(), dsInsert);
    QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(&grid, &leave);
    EXPECT_EQ(data.State(), dsBrowse);
    EXPECT_EQ(grid.model()->rowCount(), 3);
}

TEST_F(DBGrid, TitleClicksMovesAndWidthsAreReported)
{
    QStringList events;
    grid.OnTitleClick = [&](TColumn &column) { events << "title " + column.FieldName(); };
    grid.OnColumnMoved = [&] { events << "moved"; };
    grid.OnColWidthsChanged = [&] { events << "widths"; };
    emit grid.horizontalHeader()->sectionClicked(1);
    grid.horizontalHeader()->moveSection(1, 0);
    EXPECT_EQ(grid.Column(0).FieldName(), "NAME");
    EXPECT_EQ(grid.horizontalHeader()->logicalIndex(0), 0);
    grid.horizontalHeader()->resizeSection(0, 120);
    EXPECT_EQ(grid.Column(0).Width(), 120);
    EXPECT_EQ(events, QStringList({"title NAME", "moved", "widths"}));
}

TEST_F(DBGrid, MultiSelectKeepsBookmarks)
{
    grid.SetCurrentRowSelected(true);
    EXPECT_TRUE(grid.SelectedRows().isEmpty());
    grid.SetOptions(grid.Options() | dgMultiSelect);
    grid.SetCurrentRowSelected(true);
    data.Next();
    grid.SetCurrentRowSelected(true);
    EXPECT_EQ(grid.SelectedRows().size(), 2);
    data.First();
    EXPECT_TRUE(grid.CurrentRowSelected());
    grid.SetCurrentRowSelected(false);
    EXPECT_EQ(grid.SelectedRows().size(), 1);
}

TEST(DBNavigator, ButtonsFollowTheDatasetState)
{
    TClientDataSet data;
    data.FieldDefs().Add(QStringLiteral("ID"), ftInteger);
    data.CreateDataSet();
    TDataSource source;
    source.SetDataSet(&data);
    TDBNavigator navigator;
    navigator.SetDataSource(&source);
    EXPECT_TRUE(navigator.Button(nbInsert).isEnabled());
    EXPECT_FALSE(navigator.Button(nbPost).isEnabled());
    navigator.Button(nbInsert).click();
    EXPECT_EQ(data.State(), dsInsert);
    EXPECT_TRUE(navigator.Button(nbPost).isEnabled());
    data.Field(0).SetValue(7);
    navigator.Button(nbPost).click();
    EXPECT_EQ(data.State(), dsBrowse);
    EXPECT_EQ(data.Field(0).AsInteger(), 7);
    navigator.SetVisibleButtons(NavButton(nbPost) | NavButton(nbCancel));
    EXPECT_TRUE(navigator.Button(nbFirst).isHidden());
    EXPECT_FALSE(navigator.Button(nbPost).isHidden());
}

} // namespace

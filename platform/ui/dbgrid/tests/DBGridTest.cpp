/*
 * Drives the grid and the navigator with key strokes, mouse clicks and header signals and checks
 * the effect in a client dataset, and the other way round. Dataset, source and control are wired
 * together, so a move, edit or post on one side has to show on the other. The first fixture has
 * three records that fit the viewport; the second has a hundred, so its model rows are offsets
 * from the grid's top row. Both fixtures leave the cursor on the first record, and the tests count
 * their moves from there.
 */
#include "platform/data/clientdataset/ClientDataSet.h"
#include "platform/ui/dbgrid/DBGrid.h"
#include "platform/ui/dbgrid/DBNavigator.h"

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QScrollBar>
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

    // Members are destroyed in reverse order, so the grid goes before its source and the source
    // before its dataset.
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
    // RecNo counts from 1: Next and Down lead from view index 0 to 2, which is RecNo 3.
    EXPECT_EQ(data.RecNo(), 3);
    QTest::keyClick(&grid, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(data.CurrentViewIndex(), 0);
}

TEST_F(DBGrid, EditCyclePostsOnLeavingTheRowCancelsOnEscAndAppendsAtTheEnd)
{
    grid.SetSelectedIndex(1);
    grid.SetEditText(1, QStringLiteral("edited"));
    EXPECT_EQ(data.State(), dsEdit);
    // Down posts the edit and then moves, so the text is read back from record 0 by number while
    // the cursor stands on record 1.
    QTest::keyClick(&grid, Qt::Key_Down);
    EXPECT_EQ(data.State(), dsBrowse);
    EXPECT_EQ(data.RecordValue(0, data.Field(1)).toString(), "edited");
    grid.SetEditText(1, QStringLiteral("dropped"));
    QTest::keyClick(&grid, Qt::Key_Escape);
    EXPECT_EQ(data.State(), dsBrowse);
    EXPECT_EQ(data.Field(1).AsString(), "name 2");
    // From record 1 the first Down reaches the last record and the second, having no row below,
    // appends one. It counts as a fourth row before it is posted.
    QTest::keyClick(&grid, Qt::Key_Down);
    QTest::keyClick(&grid, Qt::Key_Down);
    EXPECT_EQ(data.State(), dsInsert);
    EXPECT_EQ(grid.model()->rowCount(), 4);
    EXPECT_EQ(grid.currentIndex().row(), 3);
    grid.SetEditText(1, QStringLiteral("appended"));
    EXPECT_EQ(grid.RecordDisplayText(3, data.Field(1)), "appended");
    EXPECT_EQ(grid.RecordDisplayText(2, data.Field(1)), "name 3");
    // Up posts the insert because a value was entered; the cursor goes from index 3 to 2 and the
    // new record stays at 3.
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
    // The event is sent straight to the grid, so the test needs no second widget to take the
    // focus. No value was entered, so the new record is dropped and the row count falls from 4 to
    // 3.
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
    // The header move ends up in the grid's own column order: NAME becomes column 0, and logical
    // section 0 is expected in the first place again. Left to itself the header would report
    // logical section 1 there. The resize below therefore reaches NAME.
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
    // Going back to the first record finds it still selected, so the selection belongs to records
    // and not to the current row.
    data.First();
    EXPECT_TRUE(grid.CurrentRowSelected());
    grid.SetCurrentRowSelected(false);
    EXPECT_EQ(grid.SelectedRows().size(), 1);
}

// More records than the viewport shows: the model holds only the visible window of rows.
class DBGridWindow : public ::testing::Test
{
protected:
    static constexpr int Records = 100;

    DBGridWindow()
    {
        data.FieldDefs().Add(QStringLiteral("ID"), ftInteger);
        data.FieldDefs().Add(QStringLiteral("NAME"), ftString, 20);
        data.CreateDataSet();
        for (int id = 0; id < Records; ++id) {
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

    int WindowRows() const { return grid.model()->rowCount(); }

    // The records the grid paints now, lowest and highest.
    std::pair<int, int> PaintedRecords()
    {
        // Both start outside the range 0 to 99, so the first painted cell sets them; if nothing is
        // painted the result is (100, -1).
        int lowest = Records, highest = -1;
        grid.OnDrawColumnCell = [&](QPainter &, const QRect &, int, TColumn &, TGridDrawState) {
            lowest = std::min(lowest, grid.PaintingRecord());
            highest = std::max(highest, grid.PaintingRecord());
        };
        QImage target(grid.size(), QImage::Format_ARGB32_Premultiplied);
        grid.render(&target);
        // The handler refers to local variables and must not outlive this call.
        grid.OnDrawColumnCell = nullptr;
        return {lowest, highest};
    }

    TClientDataSet data;
    TDataSource source;
    TCustomDBGrid grid;
};

TEST_F(DBGridWindow, ModelHoldsTheVisibleRowsAndTheWindowFollowsTheCursor)
{
    // The row count depends on font and style, so it is measured. With 8 rows, for example, eight
    // Downs reach record 8 and top row 1; Ctrl+End gives record 99 and top row 92; Page Up goes to
    // 91, one above the top, which becomes the new top row.
    const int rows = WindowRows();
    ASSERT_GT(rows, 2);
    ASSERT_LT(rows, Records);
    EXPECT_EQ(PaintedRecords(), std::make_pair(0, rows - 1));
    for (int step = 0; step < rows; ++step)
        QTest::keyClick(&grid, Qt::Key_Down);
    EXPECT_EQ(data.CurrentViewIndex(), rows);
    EXPECT_EQ(grid.TopRow(), 1);
    EXPECT_EQ(grid.currentIndex().row(), rows - 1);
    EXPECT_EQ(PaintedRecords(), std::make_pair(1, rows));
    QTest::keyClick(&grid, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(data.CurrentViewIndex(), Records - 1);
    EXPECT_EQ(grid.TopRow(), Records - rows);
    EXPECT_EQ(grid.currentIndex().row(), rows - 1);
    EXPECT_EQ(grid.model()->headerData(rows - 1, Qt::Vertical).toString(), QString(QChar(0x25B6)));
    QTest::keyClick(&grid, Qt::Key_PageUp);
    EXPECT_EQ(data.CurrentViewIndex(), Records - 1 - rows);
    EXPECT_EQ(grid.currentIndex().row(), 0);
    data.First();
    EXPECT_EQ(grid.TopRow(), 0);
    EXPECT_EQ(grid.currentIndex().row(), 0);
}

TEST_F(DBGridWindow, ScrollBarStandsForTheCurrentRecordAndMovesIt)
{
    QScrollBar *bar = grid.verticalScrollBar();
    EXPECT_EQ(bar->maximum(), Records - 1);
    // The bar's value is the current record, not the top row: 50 moves the cursor there, and the
    // later MoveBy(20) sets the bar to 70.
    bar->setValue(50);
    EXPECT_EQ(data.CurrentViewIndex(), 50);
    EXPECT_LE(grid.TopRow(), 50);
    EXPECT_EQ(grid.TopRow() + grid.currentIndex().row(), 50);
    data.MoveBy(20);
    EXPECT_EQ(bar->value(), 70);
    // A click on a row of the scrolled window goes to the record shown there.
    const QRect first = grid.visualRect(grid.model()->index(0, 1));
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, first.center());
    EXPECT_EQ(data.CurrentViewIndex(), grid.TopRow());
    EXPECT_EQ(bar->value(), grid.TopRow());
}

TEST_F(DBGridWindow, EditorTextIsPostedWhenTheWindowMovesOn)
{
    // Starts on the last visible row so that Down in the editor both leaves the record and scrolls
    // the window. The text must go to record rows - 1, although that window row shows another
    // record afterwards.
    const int rows = WindowRows();
    data.MoveBy(rows - 1);
    ASSERT_EQ(grid.currentIndex().row(), rows - 1);
    grid.SetSelectedIndex(1);
    grid.edit(grid.currentIndex());
    ASSERT_NE(grid.InplaceEditor(), nullptr);
    QTest::keyClicks(grid.InplaceEditor(), QStringLiteral("typed"));
    QTest::keyClick(grid.InplaceEditor(), Qt::Key_Down);
    EXPECT_EQ(data.State(), dsBrowse);
    EXPECT_EQ(data.CurrentViewIndex(), rows);
    EXPECT_EQ(grid.TopRow(), 1);
    EXPECT_EQ(data.RecordValue(rows - 1, data.Field(1)).toString(), "typed");
    EXPECT_EQ(grid.RecordDisplayText(rows, data.Field(1)), QStringLiteral("name %1").arg(rows));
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
    // The navigator is never shown, so isVisible would be false for both buttons; isHidden tells
    // whether the button itself was hidden.
    EXPECT_TRUE(navigator.Button(nbFirst).isHidden());
    EXPECT_FALSE(navigator.Button(nbPost).isHidden());
}

} // namespace

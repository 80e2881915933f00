/*
 * Checks what the record grid shows in its titles and cells, and how selection and editing
 * respond. The first tests run the free layout and cell functions over tables of cases. The later
 * ones use the grid of GridFixture, with four records and columns addressed by their constants,
 * and confirm that the same rules hold per record. The last test renders the grid and compares its
 * pixels with what CellGlyph and CellText report.
 */
#include "library/browsers/grid/TitleLayout.h"
#include "library/browsers/grid/GridGlyphs.h"
#include "library/browsers/tests/grid/GridFixture.h"

#include <QHeaderView>
#include <QTest>

namespace {

TEST(TitleLayout, ArrowAndAlignmentFollowTheReadingDirection)
{
    // With a 16-pixel arrow the text keeps 100 - 16 = 84 pixels. Left to right, the arrow square
    // starts at 10 + 84 = 94; right to left, it takes the start at 10 and the text moves to 26.
    const QRect text(10, 0, 100, 20);
    struct Case { bool expandable, expanded, rightToLeft; QRect textRect; QRect square; Qt::ArrowType arrow; TAlignment alignment; };
    // Expanding reverses the arrow, and so does the reading direction, so doing both restores it.
    // Left alignment turns into right alignment in right-to-left titles, with or without an arrow.
    const Case cases[] = {
        {false, false, false, text, QRect(), Qt::NoArrow, taLeftJustify},
        {false, false, true, text, QRect(), Qt::NoArrow, taRightJustify},
        {true, false, false, QRect(10, 0, 84, 20), QRect(94, 0, 16, 20), Qt::RightArrow, taLeftJustify},
        {true, true, false, QRect(10, 0, 84, 20), QRect(94, 0, 16, 20), Qt::LeftArrow, taLeftJustify},
        {true, false, true, QRect(26, 0, 84, 20), QRect(10, 0, 16, 20), Qt::LeftArrow, taRightJustify},
        {true, true, true, QRect(26, 0, 84, 20), QRect(10, 0, 16, 20), Qt::RightArrow, taRightJustify},
    };
    for (const Case &c : cases) {
        const TTitleLayout layout = LayOutTitle(text, 16, c.expandable, c.expanded, c.rightToLeft, taLeftJustify);
        EXPECT_EQ(layout.Text, c.textRect);
        EXPECT_EQ(layout.ArrowSquare, c.square);
        EXPECT_EQ(layout.Arrow, c.arrow);
        EXPECT_EQ(layout.Alignment, c.alignment);
    }
    // A text rect no wider than the arrow keeps all of its width and gets no arrow.
    EXPECT_EQ(LayOutTitle(QRect(0, 0, 16, 20), 16, true, false, false, taCenter).Arrow, Qt::NoArrow);
    // Centred text is not mirrored by the reading direction.
    EXPECT_EQ(LayOutTitle(QRect(0, 0, 16, 20), 16, true, false, true, taCenter).Alignment, taCenter);
}

TEST(GridCellRules, KindsAndGlyphsByTypeAndNull)
{
    // The glyph for a NULL lies four places after the glyph of the same kind with a value: a memo
    // has 1 and 5, a picture 2 and 6.
    struct Case { TFieldType type; int withValue; int whenNull; };
    const Case cases[] = {{ftBlob, 0, 4}, {ftBytes, 0, 4}, {ftOraClob, 0, 4}, {ftMemo, 1, 5}, {ftFmtMemo, 1, 5},
                          {ftWideMemo, 1, 5}, {ftGraphic, 2, 6}, {ftParadoxOle, 3, 7}, {ftIDispatch, 3, 7}};
    for (const Case &c : cases) {
        EXPECT_EQ(GlyphIndexOfKind(GetFieldCellKind(c.type), false), c.withValue) << FieldTypeName(c.type).toStdString();
        EXPECT_EQ(GlyphIndexOfKind(GetFieldCellKind(c.type), true), c.whenNull) << FieldTypeName(c.type).toStdString();
    }
    // Booleans have the text kind too: their check glyph comes from the check state, not from the
    // field type's cell kind.
    for (TFieldType text : {ftString, ftBoolean, ftInteger, ftDate, ftWideString})
        EXPECT_EQ(GetFieldCellKind(text), gckText);
}

TEST(GridCellRules, CheckStatesOfTextsAndBooleans)
{
    struct Case { QVariant value; TFieldType type; QString checked; QString unchecked; TGridCheckState state; };
    // A text must equal a whole entry of a semicolon-separated list, ignoring case: "y" matches
    // "Yes;Y" but "es" does not. Empty entries match nothing, so an empty text against ";" stays
    // grayed. A text in neither list and a NULL are grayed too, while Booleans need no lists.
    const Case cases[] = {
        {QStringLiteral("y"), ftString, "Yes;Y", "", gcsChecked},
        {QStringLiteral("YES"), ftString, "Yes;Y", "", gcsChecked},
        {QStringLiteral("es"), ftString, "Yes;Y", "", gcsGrayed},
        {QString(""), ftString, "Yes;Y", ";", gcsGrayed},
        {QStringLiteral("no"), ftString, "Yes;Y", "No;N", gcsUnchecked},
        {QVariant(), ftString, "Yes;Y", "No;N", gcsGrayed},
        {true, ftBoolean, "", "", gcsChecked},
        {false, ftBoolean, "", "", gcsUnchecked},
        {QVariant(), ftBoolean, "", "", gcsGrayed},
    };
    for (const Case &c : cases)
        EXPECT_EQ(GetCheckState(c.value, c.type, c.value.toString(), c.checked, c.unchecked), c.state)
            << c.value.toString().toStdString();
    // The check glyphs follow the eight blob glyphs, which take indexes 0 to 7.
    EXPECT_EQ(GlyphIndexOfCheckState(gcsChecked), 8);
    EXPECT_EQ(GlyphIndexOfCheckState(gcsUnchecked), 9);
    EXPECT_EQ(GlyphIndexOfCheckState(gcsGrayed), 10);
}

TEST(GridCellRules, PickCaptionsNeedParallelLists)
{
    const QStringList captions = {"One", "Two"};
    // The value's position in the value list selects the caption: "2" is at index 1, which gives
    // "Two". A value not in the list gives an empty caption, and letter case is ignored.
    EXPECT_EQ(PickCaption("2", captions, {"1", "2"}), "Two");
    EXPECT_EQ(PickCaption("3", captions, {"1", "2"}), "");
    EXPECT_EQ(PickCaption("a", captions, {"A", "B"}), "One");
    // Two captions against three values cannot be paired, so the value itself is returned, even
    // though "2" is in the list.
    EXPECT_EQ(PickCaption("2", captions, {"1", "2", "3"}), "2");
    // The way back from a caption index to the value to store. With lists of unequal length, the
    // caption at that index serves as the value.
    EXPECT_EQ(PickValueOf(0, captions, {"1", "2"}), "1");
    EXPECT_EQ(PickValueOf(1, captions, {"1"}), "Two");
}

using GridCells = GridFixture;

TEST_F(GridCells, GlyphsFollowEachRecordReadInPlace)
{
    // Record 1 is current; records 2 and 3 are read where they lie.
    EXPECT_EQ(grid.CellGlyph(0, Column(cNote)), 1);
    // Row numbers start at 0, so row 1 is the second record. The cursor stays on the first, so a
    // glyph taken from the current record would be 1 here instead of 5.
    EXPECT_EQ(grid.CellGlyph(1, Column(cNote)), 5);
    EXPECT_EQ(grid.CellGlyph(0, Column(cWideNote)), 1);
    EXPECT_EQ(grid.CellGlyph(1, Column(cWideNote)), 5);
    EXPECT_EQ(grid.CellGlyph(0, Column(cPicture)), 2);
    EXPECT_EQ(grid.CellGlyph(1, Column(cPicture)), 6);
    EXPECT_EQ(grid.CellGlyph(0, Column(cFlag)), ggChecked);
    EXPECT_EQ(grid.CellGlyph(1, Column(cFlag)), ggUnchecked);
    EXPECT_EQ(grid.CellGlyph(2, Column(cFlag)), ggGrayed);
    EXPECT_EQ(grid.CellGlyph(0, Column(cAnswer)), ggChecked);
    EXPECT_EQ(grid.CellGlyph(1, Column(cAnswer)), ggChecked);
    EXPECT_EQ(grid.CellGlyph(2, Column(cAnswer)), ggGrayed);
    EXPECT_EQ(grid.CellGlyph(3, Column(cAnswer)), ggGrayed);
    // A result of -1 means that the cell has no glyph and shows its text.
    EXPECT_EQ(grid.CellGlyph(0, Column(cId)), -1);
}

TEST_F(GridCells, PickCaptionsAndLookupTexts)
{
    EXPECT_EQ(grid.CellText(0, Column(cKind)), "Two");
    EXPECT_EQ(grid.CellText(1, Column(cKind)), "");
    EXPECT_EQ(grid.CellText(2, Column(cKind)), "One");
    // Missing list fields are skipped; empty texts leave no piece.
    EXPECT_EQ(grid.CellText(0, Column(cRoad)), "Садовое, М-1");
    EXPECT_EQ(grid.CellText(1, Column(cRoad)), "Кольцевая");
    EXPECT_EQ(grid.CellText(2, Column(cRoad)), "");
    EXPECT_EQ(grid.CellText(3, Column(cRoad)), "");
    // One value no longer pairs with the captions, so the cell falls back to the stored "2".
    Column(cKind).SetPickValues({"1"});
    EXPECT_EQ(grid.CellText(0, Column(cKind)), "2");
    // A lookup text follows a change of the lookup dataset.
    roads.First();
    roads.Edit();
    // Changes the name of the road that the first record refers to; the cell must not keep the
    // text it has already returned.
    roads.Field(1).SetValue(QStringLiteral("Бульварное"));
    roads.Post();
    EXPECT_EQ(grid.CellText(0, Column(cRoad)), "Бульварное, М-1");
    roads.Close();
    // With the lookup dataset closed there is nothing to search, so the cell shows the key itself.
    EXPECT_EQ(grid.CellText(0, Column(cRoad)), "10");
}

TEST_F(GridCells, EditTextStartsFromCaptionOrLookup)
{
    // The editor starts with the text the cell displays, not with the stored value, which is "2"
    // for this record.
    EXPECT_EQ(grid.GetEditText(cKind), "Two");
    EXPECT_EQ(grid.GetEditText(cRoad), "Садовое, М-1");
    EXPECT_EQ(grid.GetEditText(cId), "1");
}

TEST_F(GridCells, TitleClicksToggleAndMoveTheSelectedColumn)
{
    int titleClicks = 0;
    grid.OnTitleClick = [&](TColumn &) { ++titleClicks; };
    QHeaderView *header = grid.horizontalHeader();
    // Emitting the header's signal stands in for a mouse click on the title.
    emit header->sectionClicked(cNote);
    EXPECT_TRUE(Column(cNote).Selected());
    emit header->sectionClicked(cFlag);
    EXPECT_FALSE(Column(cNote).Selected());
    EXPECT_EQ(grid.SelectedColumnIndex(), cFlag);
    // A click on the selected title clears the selection, where a click on another title moves it.
    emit header->sectionClicked(cFlag);
    EXPECT_EQ(grid.SelectedColumn(), nullptr);
    grid.SetColumnSelect(false);
    emit header->sectionClicked(cId);
    EXPECT_EQ(grid.SelectedColumn(), nullptr);
    // Four titles have been clicked so far. The handler also runs for the click that deselects and
    // for the one made while column selection is off.
    EXPECT_EQ(titleClicks, 4);
    grid.SetColumnSelect(true);
    // This column has no field assigned, and a click on its title selects nothing.
    TDBXColumn &unbound = static_cast<TDBXColumn &>(grid.AddColumn());
    emit header->sectionClicked(unbound.Index());
    EXPECT_EQ(grid.SelectedColumn(), nullptr);
    // An index past the end is limited to the last column instead of being refused.
    grid.SetSelectedColumnIndex(99);
    EXPECT_EQ(grid.SelectedColumnIndex(), grid.ColumnCount() - 1);
}

TEST_F(GridCells, RecordSelectedHandlerWinsOverTheBookmarkList)
{
    grid.SetOptions(grid.Options() | dgMultiSelect);
    grid.SetCurrentRowSelected(true);
    ASSERT_TRUE(grid.CurrentRowSelected());
    EXPECT_TRUE(grid.HighlightCell(0, 0, QString(), 0));
    bool answer = false;
    // The handler captures the answer by reference, so the assignments below change its reply
    // without installing it again.
    grid.OnGetRecordSelected = [&](TCustomDBXGrid &, bool &selected) { selected = answer; };
    EXPECT_FALSE(grid.HighlightCell(0, 0, QString(), 0));
    answer = true;
    // The second record is not in the bookmark list, so the highlight comes from the handler
    // alone.
    EXPECT_TRUE(grid.HighlightCell(0, 1, QString(), 0));
    // The focused cell rule still applies when the handler says no.
    answer = false;
    grid.SetOptions(grid.Options() | dgAlwaysShowSelection);
    EXPECT_TRUE(grid.HighlightCell(0, 0, QString(), gdSelected));
}

TEST_F(GridCells, EverySelectedRecordIsHighlighted)
{
    grid.SetOptions(grid.Options() | dgMultiSelect);
    data.First();
    grid.SetCurrentRowSelected(true);
    // Goes from the first record to the third, leaving the second unselected between two selected
    // ones.
    data.MoveBy(2);
    grid.SetCurrentRowSelected(true);
    data.Next();
    // The cursor has left both selected records; each row still shows its own state.
    const bool expected[] = {true, false, true, false};
    for (int row = 0; row < 4; ++row)
        EXPECT_EQ(grid.HighlightCell(0, row, QString(), 0), expected[row]) << row;
    // A row beyond the records is simply not highlighted.
    EXPECT_FALSE(grid.HighlightCell(0, 99, QString(), 0));
}

TEST_F(GridCells, InPlaceEditingOnlyForTextCells)
{
    // The kind column is editable although it shows captions, and so is the answer column although
    // it shows check glyphs, as long as it has no unchecked value.
    struct Case { Col col; bool editable; };
    const Case cases[] = {{cId, true}, {cNote, false}, {cPicture, false}, {cFlag, false}, {cAnswer, true}, {cKind, true}};
    for (const Case &c : cases) {
        grid.SetSelectedIndex(c.col);
        EXPECT_EQ(grid.CanEditShow(), c.editable) << c.col;
    }
    // Once an unchecked value is set, the column no longer accepts typed text.
    Column(cAnswer).SetValueUnchecked(QStringLiteral("No"));
    grid.SetSelectedIndex(cAnswer);
    EXPECT_FALSE(grid.CanEditShow());
}

TEST_F(GridCells, EveryCellShowsItsGlyphOrItsText)
{
    // The window must be large enough to show the cells of all four rows in full; the containment
    // check below stops the test if it is not.
    grid.resize(900, 200);
    grid.show();
    QImage shown(grid.size(), QImage::Format_ARGB32);
    grid.render(&shown);
    // visualRect counts from the viewport, while the rendered image covers the whole grid with its
    // headers, so cell rectangles need this offset.
    const QPoint viewport = grid.viewport()->mapTo(&grid, QPoint(0, 0));
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < grid.ColumnCount(); ++col) {
            const QRect cell = grid.visualRect(grid.model()->index(row, col)).translated(viewport);
            ASSERT_TRUE(shown.rect().contains(cell)) << row << "," << col;
            const QImage pixels = shown.copy(cell);
            const int glyph = grid.CellGlyph(row, Column(Col(col)));
            if (glyph >= 0) {
                // The glyph's opaque pixels sit centred on the cell.
                const QImage image = GetGridGlyphs().at(glyph).toImage().convertToFormat(QImage::Format_ARGB32);
                // In a cell 100 pixels wide, a glyph 16 pixels wide starts at (100 - 16) / 2 = 42.
                // Only opaque pixels are compared, because translucent ones blend with the cell's
                // background.
                const QPoint at((cell.width() - image.width()) / 2, (cell.height() - image.height()) / 2);
                int compared = 0;
                for (int y = 0; y < image.height(); ++y)
                    for (int x = 0; x < image.width(); ++x)
                        if (qAlpha(image.pixel(x, y)) == 255) {
                            ASSERT_EQ(pixels.pixelColor(at + QPoint(x, y)), image.pixelColor(x, y))
                                << row << "," << col << " glyph " << glyph;
                            ++compared;
                        }
                // Without this, a glyph with no opaque pixels would pass unchecked.
                EXPECT_GT(compared, 0);
                continue;
            }
            // A text cell has ink of its text exactly when it has a text.
            const QRgb background = pixels.pixel(pixels.width() - 1, pixels.height() / 2);
            // The background colour is sampled at the middle of the right edge, so the text must
            // not reach that point. Two pixels along each edge are left out, so that lines drawn
            // on the cell border do not count as ink.
            bool inked = false;
            for (int y = 2; y < pixels.height() - 2; ++y)
                for (int x = 2; x < pixels.width() - 2; ++x)
                    inked = inked || pixels.pixel(x, y) != background;
            // This works in both directions: a missing text fails, and so does ink in a cell whose
            // text is empty.
            EXPECT_EQ(inked, !grid.CellText(row, Column(Col(col))).isEmpty()) << row << "," << col;
        }
}

} // namespace

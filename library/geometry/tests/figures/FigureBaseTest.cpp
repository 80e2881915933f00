/*
 * Checks what figures share whatever their shape: gathering changes in update blocks, reporting
 * them to an owner, undo, streams, saved states, copying and membership in a collection. The
 * recording owner and collection note what a figure tells them, and the tests compare those notes
 * with the calls made. Point figures serve in nearly all tests, as a single coordinate pair is
 * enough to show whether a change was taken or refused.
 */
#include "library/geometry/figures/base/Figure.h"
#include "library/geometry/figures/points/ShapePoint.h"
#include "library/geometry/tests/figures/FigureTesting.h"

#include "library/core/streams/StreamHelpers.h"

#include <gtest/gtest.h>

namespace {

// Behaves just like its base and differs only in type, so it shows whether RestoreState asks for
// the exact class or also accepts a derived one.
class DerivedMemoryStream : public TMemoryStream
{
};

} // namespace

TEST(FigureUpdates, OneBlockReportsOnceWithEveryBit)
{
    RecordingFigureOwner owner;
    TShapePoint point(&owner);
    point.BeginUpdate("изменение");
    point.SetPoint({1, 2});
    point.SetSelected(true);
    // Both changes have been made by now, but the open block holds their report back until
    // EndUpdate.
    EXPECT_TRUE(owner.reports.empty());
    point.EndUpdate();
    EXPECT_EQ(owner.reports, (std::vector<std::uint16_t>{FigureChanges::Coordinates |
                                                         FigureChanges::Selected}));
    // The gathered bits are cleared once reported, or the next block would report them again.
    EXPECT_EQ(point.PendingChanges(), 0);
}

TEST(FigureUpdates, FlagSettersReportOnlyChangesAndIgnoreProtection)
{
    RecordingFigureOwner owner;
    TShapePoint point(&owner);
    point.SetProtected(true);
    point.SetSelected(true);
    point.SetSelected(true);
    point.SetVisible(true);
    // Four calls give two reports: the second SetSelected(true) changes nothing, and the figure is
    // visible from the start. Selecting works although protection was switched on first.
    EXPECT_EQ(owner.reports, (std::vector<std::uint16_t>{FigureChanges::Protection,
                                                         FigureChanges::Selected}));
    // Changes of these flags leave nothing to undo, unlike changes of coordinates.
    EXPECT_TRUE(owner.manager.UndoBlocks.empty());
}

TEST(FigureUpdates, WithoutOwnerNothingIsRecordedAndPendingChangesClear)
{
    TShapePoint point(ModelPoint(0, 0));
    point.SetPoint({3, 4});
    point.SetSelected(true);
    // The bits are dropped even when there is no owner to tell; kept, they would pile up from one
    // change to the next.
    EXPECT_EQ(point.PendingChanges(), 0);
    EXPECT_EQ(point.Point().X, 3);
}

TEST(FigureUpdates, OffsetByNothingStillTransforms)
{
    RecordingFigureOwner owner;
    TShapeMultipoint shape(&owner);
    // A zero shift is not cut short: it still opens an undo block and reports Coordinates, though
    // no coordinate can move.
    shape.Offset(0, 0);
    ASSERT_EQ(owner.manager.UndoBlocks.size(), 1u);
    EXPECT_EQ(owner.manager.UndoBlocks[0]->Name(), "Преобразование координат фигуры");
    EXPECT_EQ(owner.reports, (std::vector<std::uint16_t>{FigureChanges::Coordinates}));
}

TEST(FigureUpdates, TransformAffineTakesTheTwoEquationsInOrder)
{
    TShapePoint point(ModelPoint(1, 2));
    point.TransformAffine(2, 3, 10, 4, 5, 20); // x' = 2x + 3y + 10, y' = 4x + 5y + 20
    // For (1, 2), x is 2·1 + 3·2 + 10 = 18 and y is 4·1 + 5·2 + 20 = 34. Swapped coefficients
    // would give other numbers.
    EXPECT_EQ(point.Point().X, 18);
    EXPECT_EQ(point.Point().Y, 34);
}

TEST(FigureStreams, OnlyHiddenComesBack)
{
    TShapePoint written(ModelPoint(1, 2));
    written.SetVisible(false);
    written.SetSelected(true);
    written.SetProtected(true);
    TShapePoint read(ModelPoint(0, 0));
    TMemoryStream stream;
    written.SaveToStream(stream);
    // Writing leaves the position at the end, so the stream is rewound before it is read.
    stream.SetPosition(0);
    read.LoadFromStream(stream);
    EXPECT_FALSE(read.GetVisible());
    // Selection and protection were both set on the written figure but do not return with it.
    EXPECT_FALSE(read.GetSelected());
    EXPECT_FALSE(read.GetProtected());
    EXPECT_EQ(read.Point().Y, 2);
}

TEST(FigureStreams, NewerVersionsNameTheirPart)
{
    struct Case { QByteArray bytes; const char *name; };
    const QByteArray point = DoubleBytes(1) + DoubleBytes(2);
    // The versions are nested: the point's own comes first, then that of the figure part, then the
    // coordinates. The first case raises the outer version to 2, the second keeps it at 1 and
    // raises the inner one, and the message has to name the part that was too new.
    const Case cases[] = {
        {Int32Bytes(2) + FigurePartBytes() + point, "[точечная фигура]"},
        {Int32Bytes(1) + Int32Bytes(2) + Int32Bytes(0) + point, "[фигура]"},
    };
    for (const Case &c : cases) {
        TShapePoint figure(ModelPoint(5, 6));
        TMemoryStream stream(c.bytes);
        try {
            figure.LoadFromStream(stream);
            ADD_FAILURE() << c.name;
        } catch (const EVersionMismatch &e) {
            EXPECT_TRUE(e.Message().contains(c.name)) << e.Message().toStdString();
        }
        // A refused load leaves the figure as it was: the 1 in the stream does not replace the 5.
        EXPECT_EQ(figure.Point().X, 5);
    }
}

TEST(FigureStates, RestoreTakesOnlyAPlainMemoryStream)
{
    TShapePoint figure(ModelPoint(1, 1));
    std::unique_ptr<TStream> derived = std::make_unique<DerivedMemoryStream>();
    EXPECT_EQ(MessageOf([&] { figure.RestoreState(derived); }),
              "Вызов RestoreState невозможно выполнить");
    // A refused stream stays with the caller, who still owns it.
    EXPECT_NE(derived, nullptr);
    std::unique_ptr<TStream> none;
    EXPECT_EQ(MessageOf([&] { figure.RestoreState(none); }),
              "Вызов RestoreState невозможно выполнить");

    std::unique_ptr<TStream> state = figure.SaveState();
    figure.SetPoint({7, 7});
    figure.RestoreState(state);
    // A successful restore takes the stream over and empties the caller's pointer, so a saved
    // state serves once.
    EXPECT_EQ(state, nullptr);
    EXPECT_EQ(figure.Point().X, 1);
}

TEST(FigureCopies, AssignAndCloneKeepTheClass)
{
    TShapePointZ source(ModelPoint(1, 2), 3, 4);
    // Clone hands back a base pointer that the caller must free, so it goes straight into a
    // unique_ptr. The cast then proves that the Z and M values were not cut off.
    std::unique_ptr<TFigure> copy(source.Clone(false));
    auto *clone = dynamic_cast<TShapePointZ *>(copy.get());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->Z(), 3);
    EXPECT_EQ(clone->M(), 4);

    TShapePoint other(ModelPoint(0, 0));
    // Assigning null is quietly ignored: no message comes and the point stays where it was.
    EXPECT_EQ(MessageOf([&] { other.Assign(nullptr); }), "");
    EXPECT_EQ(other.Point().X, 0);
}

TEST(FigureCollections, ADestroyedFigureLeavesWithoutBeingFreedAgain)
{
    RecordingCollection collection;
    RecordingFigureOwner owner;
    // Owner and collection point at each other, because the sibling is given only the collection
    // and finds its owner through it.
    owner.collection = &collection;
    collection.owner = &owner;
    {
        // The sibling joins the collection it is made for.
        std::unique_ptr<TFigure> figure(TShapePoint(ModelPoint(0, 0)).CreateSibling(&collection));
        EXPECT_EQ(figure->Owner(), &owner);
        ASSERT_EQ(collection.figures.size(), 1u);
        EXPECT_EQ(collection.figures[0], figure.get());
    }
    // A dying figure takes itself out by detaching and not by removal, so the collection lets go
    // of it without freeing it a second time.
    EXPECT_EQ(collection.detached, 1);
    EXPECT_EQ(collection.removed, 0);
    EXPECT_TRUE(collection.figures.empty());
}

TEST(FigureCollections, AReadOnlyCollectionRefusesUpdates)
{
    RecordingCollection collection;
    collection.readOnly = true;
    RecordingFigureOwner owner;
    owner.collection = &collection;
    TShapePoint figure(&owner);
    EXPECT_EQ(MessageOf([&] { figure.SetPoint({1, 1}); }), "Набор фигур не может быть изменён");
    EXPECT_EQ(figure.Point().X, 0);
    // The refusal leaves no update block open; otherwise later changes would wait for an EndUpdate
    // that never comes.
    EXPECT_FALSE(figure.IsUpdating());
}

/*
 * Exercises a clip region against a real painter, an undo manager and three property-stream forms.
 * Owner supplies the undo manager and counts change notices, TopAt100 maps model points to pixels,
 * and Painted holds a white image in which black shows where the clip let a fill through.
 * SelectClip returns the former clip, which is handed to RestoreClip afterwards.
 */
#include "library/core/streams/PropertyStreamBinary.h"
#include "library/core/streams/PropertyStreamClasses.h"
#include "library/core/streams/PropertyStreamOld.h"
#include "library/core/streams/PropertyStreamXml.h"
#include "library/core/undo/UndoManager.h"
#include "library/geometry/figures/multiparts/ShapeMultipart.h"
#include "library/geometry/transform/CoordinateTransformator.h"
#include "library/map/clipregion/ClipRegion.h"
#include "platform/com/streams/MemoryStream.h"
#include "platform/testing/QtPrinters.h"
#include "platform/ui/drawing/Canvas.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

// Flat y = 100 at the top row, one pixel per unit: model (x, y) lands on pixel (x, 100 - y).
class TopAt100 : public TCoordinateTransformator
{
public:
    TFlatPoint GetFlatOrigin() override { return {0, 100}; }
    double GetScale() override { return 1; }
};

class Owner : public TUnknownObject, public virtual IObjectEvents
{
public:
    TUndoManager manager;
    int changes = 0;
    TUndoManager *GetUndoManager() override { return &manager; }
    void Changed(IInterface *, std::uint32_t) override { ++changes; }
};

// A square from pixel (20, 20) to (60, 60).
void SetSquare(TClipRegion &region)
{
    // Model y runs upwards: 80 lands on pixel row 100 - 80 = 20 and 40 on row 60.
    region.Border().SetParts({{{20, 80}, {60, 80}, {60, 40}, {20, 40}}});
}

struct Painted
{
    // The order of these members matters: the painter needs the image and the canvas needs the
    // painter. Destruction runs backwards, so the painter ends before its image goes.
    QImage image{100, 100, QImage::Format_RGB32};
    QPainter painter{&image};
    TCanvas canvas{painter};
    Painted() { image.fill(Qt::white); }
    void FillAll() { painter.fillRect(0, 0, 100, 100, Qt::black); }
    bool Black(int x, int y) const { return image.pixel(x, y) == QColor(Qt::black).rgb(); }
};

TEST(ClipRegionTest, TheBorderLimitsDrawingAndTheOldClipComesBack)
{
    Owner owner;
    TClipRegion region(&owner);
    SetSquare(region);
    TopAt100 transformator;
    Painted paint;
    // Columns 0 to 39 here and the square's columns from 20 to 60 leave 20 to 39 in common, so x =
    // 30 is painted.
    paint.painter.setClipRect(QRect(0, 0, 40, 100));
    const TClipRegion::TPreviousClip previous = region.SelectClip(paint.canvas, transformator);
    ASSERT_TRUE(previous.has_value());
    paint.FillAll();
    EXPECT_TRUE(paint.Black(30, 30));
    EXPECT_FALSE(paint.Black(50, 30));  // outside the old clip
    EXPECT_FALSE(paint.Black(10, 30));  // outside the border
    TClipRegion::RestoreClip(paint.canvas, previous);
    // The image is not cleared between fills, so a white (50, 30) shows that neither fill reached
    // it.
    paint.FillAll();
    EXPECT_TRUE(paint.Black(10, 30));
    EXPECT_FALSE(paint.Black(50, 30));
    // No value means that there was no clip before, so restoring it switches clipping off.
    TClipRegion::RestoreClip(paint.canvas, std::nullopt);
    EXPECT_FALSE(paint.painter.hasClipping());
}

TEST(ClipRegionTest, AnEmptyBorderLeavesTheClipAsItIs)
{
    Owner owner;
    TClipRegion region(&owner);
    TopAt100 transformator;
    Painted paint;
    paint.painter.setClipRect(QRect(0, 0, 40, 100));
    // A result without a value would make RestoreClip remove the clip, and the fill would then
    // reach x = 50.
    const TClipRegion::TPreviousClip previous = region.SelectClip(paint.canvas, transformator);
    TClipRegion::RestoreClip(paint.canvas, previous);
    paint.FillAll();
    EXPECT_TRUE(paint.Black(10, 10));
    EXPECT_FALSE(paint.Black(50, 10));
}

TEST(ClipRegionTest, SmoothedBordersClipInsideTheirPolygon)
{
    // Smoothing changes the outline, so only points far from it are tested: the square's centre
    // and two spots near the image corners.
    for (std::uint8_t mode : {1, 2, 3}) {
        Owner owner;
        TClipRegion region(&owner);
        SetSquare(region);
        region.SetSmoothMode(mode);
        TopAt100 transformator;
        Painted paint;
        const auto previous = region.SelectClip(paint.canvas, transformator);
        paint.FillAll();
        EXPECT_TRUE(paint.Black(40, 40)) << int(mode);
        EXPECT_FALSE(paint.Black(5, 5)) << int(mode);
        EXPECT_FALSE(paint.Black(95, 95)) << int(mode);
        TClipRegion::RestoreClip(paint.canvas, previous);
    }
}

TEST(ClipRegionTest, SmoothModeChangesAreOneUndoStepAndOutOfRangeCountsAsZero)
{
    Owner owner;
    TClipRegion region(&owner);
    region.SetSmoothMode(2);
    EXPECT_EQ(region.SmoothMode(), 2);
    ASSERT_EQ(owner.manager.UndoBlocks.size(), 1u);
    EXPECT_EQ(owner.manager.UndoBlocks[0]->Name(), "Изменение типа границы области отсечения");
    // Running the recorded item brings back 0, the mode before the change.
    UndoExecuteItem(owner.manager.UndoBlocks[0]->GetItem(0));
    EXPECT_EQ(region.SmoothMode(), 0);

    // Starting from 3 tells the two outcomes apart: if 7 were merely ignored, the mode would still
    // be 3.
    region.SetSmoothMode(3);
    region.SetSmoothMode(7);
    EXPECT_EQ(region.SmoothMode(), 0);
}

TEST(ClipRegionTest, AssignCopiesTheBorderButNotItsTypeNorName)
{
    Owner owner;
    TClipRegion source(&owner);
    SetSquare(source);
    source.SetSmoothMode(1);
    source.SetName("Граница");
    TClipRegion target(&owner);
    // Differs from the source's 1, so a copied mode would show; likewise only the source has a
    // name.
    target.SetSmoothMode(3);
    target.Assign(&source);
    ASSERT_EQ(target.Border().GetPartCount(), 1);
    EXPECT_EQ(target.Border().GetPartPointCount(0), 4);
    // Point 2 of part 0 is the square's third corner, model (60, 40).
    EXPECT_EQ(target.Border().GetPoint(0, 2).X, 60);
    EXPECT_EQ(target.Border().GetPoint(0, 2).Y, 40);
    EXPECT_EQ(target.SmoothMode(), 3);
    EXPECT_EQ(target.GetName(), "");
    target.Assign(nullptr);
    EXPECT_TRUE(target.IsEmpty());
}

TEST(ClipRegionTest, ALoadedBorderReplacesEveryOldPointInEveryForm)
{
    // Three forms, each with and without its own section, make six round trips.
    for (const TPropertyStreamClass *form : {&TPropertyStreamOld::Class(),
                                             &TPropertyStreamBinary::Class(),
                                             &TPropertyStreamXML::Class()})
        for (bool ownSection : {false, true}) {
            SCOPED_TRACE(form->ClassName.toStdString() + (ownSection ? " in section" : ""));
            Owner owner;
            TClipRegion source(&owner);
            source.Border().SetParts({{{0, 0}, {60, 0}, {60, 40}}});
            auto memory = std::make_shared<TMemoryStream>();
            {
                // The inner scope completes and releases the writer before the same memory is
                // read.
                auto written = form->CreateOnStream(memory, QString());
                source.SaveToPropertyStream(*written, ownSection);
                written->Complete();
            }
            TClipRegion target(&owner);
            // The target starts with four points and the stored border has three, so a leftover
            // point would show in the comparison.
            SetSquare(target);
            // Writing moved the position on; reading has to start from the beginning.
            memory->SetPosition(0);
            target.LoadFromPropertyStream(*form->CreateOnStream(memory, QString()), ownSection);
            ASSERT_EQ(target.Border().GetPartCount(), 1);
            const std::vector<std::pair<double, double>> expected = {{0, 0}, {60, 0}, {60, 40}};
            std::vector<std::pair<double, double>> loaded;
            for (const TModelPoint &point : target.Border().GetPartPoints(0))
                loaded.emplace_back(point.X, point.Y);
            EXPECT_EQ(loaded, expected);
        }
}

TEST(ClipRegionTest, BorderChangesReachTheOwnerAndDropTheSmoothedBorder)
{
    Owner owner;
    TClipRegion region(&owner);
    SetSquare(region);
    region.SetSmoothMode(2);
    // Asking for the parts now lets a smoothed border be built before the change. If that one were
    // still used after AddPoint, the size would not grow.
    const std::size_t before = region.UsedParts().front().size();
    // Earlier steps may have raised the count already, so only a rise from here proves that
    // AddPoint was reported.
    const int told = owner.changes;
    region.Border().AddPoint({40, 95});
    EXPECT_GT(owner.changes, told);
    EXPECT_GT(region.UsedParts().front().size(), before);
}

} // namespace

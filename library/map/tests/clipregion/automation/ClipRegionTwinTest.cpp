#include "library/geometry/figures/multiparts/ShapeMultipart.h"
#include "library/geometry/transform/CoordinateTransformator.h"
#include "library/map/automation/NativeHandles.h"
#include "library/map/clipregion/ClipRegion.h"
#include "library/map/clipregion/automation/ClipRegionTwins.h"
#include "platform/ui/drawing/Canvas.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

// One pixel per unit with flat y = 100 at the top row.
class TopAt100 : public TCoordinateTransformator
{
public:
    TFlatPoint GetFlatOrigin() override { return {0, 100}; }
    double GetScale() override { return 1; }
};

} // namespace

TEST(ClipRegionTwin, TheSavedClipComesBackOnceThroughItsId)
{
    TCClipRegion twin;
    twin.Region()->Border().SetParts({{{20, 80}, {60, 80}, {60, 40}, {20, 40}}});
    QImage image(100, 100, QImage::Format_RGB32);
    QPainter painter(&image);
    TCanvas canvas(painter);
    auto dc = ScopedCanvasHandle(canvas);
    TopAt100 transformator;

    EXPECT_EQ(twin.SelectClip(dc.Id(), transformator), 0); // no clip before
    EXPECT_TRUE(painter.hasClipping());
    twin.RestoreClip(dc.Id(), 0);
    EXPECT_FALSE(painter.hasClipping());

    painter.setClipRect(QRect(0, 0, 40, 100));
    const int previous = twin.SelectClip(dc.Id(), transformator);
    ASSERT_NE(previous, 0);
    twin.RestoreClip(dc.Id(), previous);
    EXPECT_EQ(painter.clipBoundingRect().toRect(), QRect(0, 0, 40, 100));
    // A saved clip is given back once; its id then names nothing and removes the clip.
    twin.RestoreClip(dc.Id(), previous);
    EXPECT_FALSE(painter.hasClipping());

    EXPECT_EQ(twin.SelectClip(previous + 12345, transformator), 0);
    EXPECT_FALSE(twin.Failed());
    EXPECT_FALSE(painter.hasClipping());
}

TEST(ClipRegionTwin, AnOwnRegionGoesWithItsTwinAndAShapeTwinOutlivesItsRegion)
{
    auto region = std::make_unique<TClipRegion>(nullptr);
    auto shape = region->GetShapeAutomationObject();
    EXPECT_EQ(region->GetShapeAutomationObject(), shape);
    region.reset();
    EXPECT_EQ(shape->Get_PartCount(), 0);
    EXPECT_EQ(shape->Figure(), nullptr);
}

// Delete frees a figure outside a collection; the border belongs to its region, which goes on
// drawing and freeing it.
TEST(ClipRegionTwin, DeletingTheBorderThroughItsShapeTwinLeavesItWithTheRegion)
{
    TCClipRegion twin;
    twin.Region()->Border().SetParts({{{20, 80}, {60, 80}, {60, 40}}});
    auto shape = std::dynamic_pointer_cast<TCClipRegionShape>(twin.Get_Shape());
    ASSERT_NE(shape, nullptr);
    shape->Delete();
    EXPECT_FALSE(shape->Failed());
    EXPECT_EQ(shape->Figure(), &twin.Region()->Border());
    EXPECT_EQ(shape->Get_TotalPointCount(), 3);
}

/*
 * Checks that the twin of a projection passes calls on while the projection lives and gives
 * neutral answers afterwards. The first test sends a point to projected coordinates and back and
 * resolves the twin by its id; the second draws a preview into an image and counts the painted
 * pixels. In both, the projection is destroyed while the twin is still held.
 */
#include "library/geometry/automation/InterfaceReaders.h"
#include "library/geometry/automation/PointObjects.h"
#include "library/geometry/automation/ProjectionTwin.h"
#include "library/geometry/projections/ProjectionRegistry.h"
#include "library/geometry/automation/RectObjects.h"
#include "library/geometry/projections/cylindrical/ConformalCylinderProjection.h"
#include "library/geometry/tests/drawing/DrawingTesting.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

TEST(ProjectionTwin, ForwardsWhileTheProjectionLivesAndIsNeutralAfter)
{
    auto projection = std::make_unique<TConformalCylinderProjection>();
    const std::shared_ptr<TCProjection> twin = projection->GetAutomationObject();
    EXPECT_EQ(projection->GetAutomationObject(), twin);
    EXPECT_EQ(twin->GetName(), GetProjectionName(projection->ClassType()));
    EXPECT_FALSE(twin->GetName().isEmpty());
    // True is 1 here, not the -1 that GetAvailable answers below.
    EXPECT_EQ(twin->GetIsGeographic(), projection->ClassType().IsGeographic() ? 1 : 0);

    twin->SetOffsetX(100);
    EXPECT_EQ(projection->OffsetX, 100);
    EXPECT_EQ(twin->GetOffsetX(), 100);
    const auto origin = CreateModelPointObject({0, 0}, 0);
    // The origin projects to X 0, so the offset alone makes 100. Unproject has to take the offset
    // off again to get back to 0.
    const TModelPoint projected = ModelPointFromInterface(twin->Project(origin.get()).get());
    EXPECT_NEAR(projected.X, 100, 1e-6);
    const TModelPoint back = ModelPointFromInterface(twin->Unproject(CreateModelPointObject(projected, 0).get()).get());
    EXPECT_NEAR(back.X, 0, 1e-9);

    const int id = twin->GetProjection();
    EXPECT_EQ(TCProjection::FromProjectionId(id), twin);
    EXPECT_EQ(TCProjection::FromProjectionId(id + 1000), nullptr);

    twin->Project(nullptr);
    EXPECT_TRUE(twin->Failed());
    EXPECT_EQ(twin->ErrorMessage(), QStringLiteral("COM-объект недоступен"));

    projection.reset();
    EXPECT_EQ(twin->GetName(), QString());
    EXPECT_EQ(twin->HasPreview(), 0);
    // Neutral is not zero throughout: the scale becomes 1 and the projection still counts as
    // available.
    EXPECT_EQ(twin->GetScale(), 1.0);
    EXPECT_EQ(twin->GetOffsetX(), 0);
    EXPECT_EQ(twin->Project(origin.get()), nullptr);
    EXPECT_EQ(twin->GetProjection(), 0);
    EXPECT_EQ(twin->GetAvailable(), -1);
    // Also shows that the failure from the null point above has been cleared by later calls.
    EXPECT_FALSE(twin->Failed());
}

TEST(ProjectionTwin, DrawsThePreviewOnAPaintDeviceWhileTheProjectionLives)
{
    auto projection = std::make_unique<TConformalCylinderProjection>();
    const std::shared_ptr<TCProjection> twin = projection->GetAutomationObject();
    // An integer rectangle is read as Left, Top, Right, Bottom from the object's getters 1, 3,
    // 5 and 7; a model rectangle object answers Left, Right, Bottom, Top there.
    const auto rect = CreateModelRectObject(TModelRect{0, 45, 0, 90}, 0);
    // The same size, 90 by 45, as the rectangle that the twin reads.
    QImage image = WhiteImage(90, 45);
    // A missing device is not an error.
    twin->DrawPreview(nullptr, rect.get());
    EXPECT_FALSE(twin->Failed());
    twin->DrawPreview(&image, rect.get());
    EXPECT_GT(PaintedPixels(image), 100);

    // A fresh image, so that pixels from the first drawing cannot be counted.
    QImage after = WhiteImage(90, 45);
    projection.reset();
    twin->DrawPreview(&after, rect.get());
    EXPECT_EQ(PaintedPixels(after), 0);
}

} // namespace

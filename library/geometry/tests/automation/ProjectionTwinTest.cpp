#include "library/geometry/automation/InterfaceReaders.h"
#include "library/geometry/automation/PointObjects.h"
#include "library/geometry/automation/ProjectionTwin.h"
#include "library/geometry/projections/ProjectionRegistry.h"
#include "library/geometry/projections/cylindrical/ConformalCylinderProjection.h"

#include <gtest/gtest.h>

namespace {

TEST(ProjectionTwin, ForwardsWhileTheProjectionLivesAndIsNeutralAfter)
{
    auto projection = std::make_unique<TConformalCylinderProjection>();
    const std::shared_ptr<TCProjection> twin = projection->GetAutomationObject();
    EXPECT_EQ(projection->GetAutomationObject(), twin);
    EXPECT_EQ(twin->GetName(), GetProjectionName(projection->ClassType()));
    EXPECT_FALSE(twin->GetName().isEmpty());
    EXPECT_EQ(twin->GetIsGeographic(), projection->ClassType().IsGeographic() ? 1 : 0);

    twin->SetOffsetX(100);
    EXPECT_EQ(projection->OffsetX, 100);
    EXPECT_EQ(twin->GetOffsetX(), 100);
    const auto origin = CreateModelPointObject({0, 0}, 0);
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
    EXPECT_EQ(twin->GetScale(), 1.0);
    EXPECT_EQ(twin->GetOffsetX(), 0);
    EXPECT_EQ(twin->Project(origin.get()), nullptr);
    EXPECT_EQ(twin->GetProjection(), 0);
    EXPECT_EQ(twin->GetAvailable(), -1);
    EXPECT_FALSE(twin->Failed());
}

} // namespace

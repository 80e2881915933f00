#include "library/geometry/automation/SurfaceTwins.h"
#include "library/geometry/drawing/ModelSurface.h"
#include "library/geometry/tests/drawing/DrawingTesting.h"
#include "platform/com/SafeArray.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

TSafeArray Doubles(const std::vector<double> &values)
{
    std::vector<Variant> items;
    for (double value : values)
        items.push_back(Variant::Double(value));
    return TSafeArray::Vector(items);
}

TEST(SurfaceTwins, AClientMadeTwinDrawsOnItsOwnSurface)
{
    auto twin = std::make_shared<TCModelSurface>();
    ASSERT_NE(twin->Surface(), nullptr);
    EXPECT_EQ(twin->GetMode(), 0);
    twin->DrawLine(0, 0, 10, 10);
    EXPECT_TRUE(twin->Failed());
    EXPECT_EQ(twin->ErrorMessage(), QStringLiteral("Метод Attach не вызван"));
    twin->AttachDC(nullptr, 0);
    EXPECT_EQ(twin->ErrorMessage(), QStringLiteral("Параметр ADC не задан"));

    QImage image = WhiteImage(40, 40);
    twin->AttachDC(&image, 0);
    EXPECT_FALSE(twin->Failed());
    EXPECT_EQ(twin->GetMode(), 1);
    EXPECT_EQ(twin->ModelToDevice(2.4, 7.6), QPoint(2, 8));
    twin->SetPen(0x0000FF, 1, 99); // an unknown style draws solid
    const TSafeArray line = Doubles({0, 20, 39, 20, 5});
    twin->DrawPolylineArray(&line);
    const TSafeArray empty = Doubles({});
    twin->DrawPolylineArray(&empty);
    EXPECT_FALSE(twin->Failed());
    twin->Surface()->Detach();
    EXPECT_GT(PaintedPixels(image), 30);

    const int id = twin->GetSurface();
    EXPECT_EQ(TCCustomSurface::FromSurfaceId(id), twin);
}

TEST(SurfaceTwins, ASurfaceHandsOutItsTwinWhichFailsOnceTheSurfaceIsGone)
{
    auto surface = std::make_unique<TModelSurface>();
    const std::shared_ptr<TCModelSurface> twin = surface->GetAutomationObject();
    EXPECT_EQ(surface->GetAutomationObject(), twin);
    EXPECT_EQ(twin->Surface(), surface.get());
    surface.reset();
    EXPECT_EQ(twin->GetSurface(), 0);
    EXPECT_FALSE(twin->Failed());
    twin->FrameRect(0, 0, 1, 1);
    EXPECT_TRUE(twin->Failed());
    EXPECT_EQ(twin->ErrorMessage(), QStringLiteral("COM-объект недоступен"));
    EXPECT_EQ(twin->GetMode(), 0);
}

} // namespace

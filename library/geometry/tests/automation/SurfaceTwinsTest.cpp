/*
 * Tests the twin through which a client draws on a model surface. A surface has to be attached to
 * a device before it can draw, and the mode chosen on attaching decides whether a canvas or a
 * graphics object is available. Point arrays, devices and drawing objects pass through the
 * interface as integer ids, which are resolved back by kind and stop working when their object or
 * attachment ends. The tests draw into small white images and count the painted pixels.
 */
#include "library/geometry/automation/SurfaceTwins.h"
#include "library/geometry/drawing/ModelSurface.h"
#include "library/geometry/tests/drawing/DrawingTesting.h"
#include "platform/com/HandleTable.h"
#include "platform/com/SafeArray.h"
#include "platform/ui/drawing/Canvas.h"

#include <QImage>
#include <QPainter>
#include <functional>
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
    // No surface is passed in, yet the twin has one. Until a device is attached its mode is 0 and
    // drawing is refused with a message.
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
    // Coordinates are rounded to the nearest pixel, not cut off: 2.4 becomes 2 and 7.6 becomes 8.
    EXPECT_EQ(twin->ModelToDevice(2.4, 7.6), QPoint(2, 8));
    twin->SetPen(0x0000FF, 1, 99); // an unknown style draws solid
    // A horizontal line from (0, 20) to (39, 20), with the odd 5 dropped. It crosses the whole 40
    // pixel width, hence the check for more than 30 painted pixels.
    const TSafeArray line = Doubles({0, 20, 39, 20, 5});
    twin->DrawPolylineArray(&line);
    // An array without points is accepted and draws nothing.
    const TSafeArray empty = Doubles({});
    twin->DrawPolylineArray(&empty);
    EXPECT_FALSE(twin->Failed());
    // The surface lets go of the image before its pixels are counted.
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
    // Asking for the id of a surface that is gone gives 0 without an error, whereas drawing on it
    // fails.
    EXPECT_EQ(twin->GetSurface(), 0);
    EXPECT_FALSE(twin->Failed());
    twin->FrameRect(0, 0, 1, 1);
    EXPECT_TRUE(twin->Failed());
    EXPECT_EQ(twin->ErrorMessage(), QStringLiteral("COM-объект недоступен"));
    EXPECT_EQ(twin->GetMode(), 0);
}

TEST(SurfaceTwins, PointArraysGoByIdAndAreCheckedOnTheWayBack)
{
    auto twin = std::make_shared<TCModelSurface>();
    QImage image = WhiteImage(40, 40);
    twin->AttachDC(&image, 0);
    const int buffer = twin->GetPointBuffer(3);
    ASSERT_NE(TCCustomSurface::PointBufferFromId(buffer), nullptr);
    // The size asked for is a minimum; the buffer may be larger.
    EXPECT_GE(TCCustomSurface::PointBufferFromId(buffer)->size(), 3u);
    EXPECT_EQ(twin->GetPointBuffer(2), buffer); // the same buffer keeps its id

    // Chosen to show rounding both ways: (1.4, 2.6) becomes (1, 3) and (38.4, 20.2) becomes (38,
    // 20). The pointer has to be held while source is in use.
    auto model = std::make_shared<TSurfacePointDynArray>(TSurfacePointDynArray{{1.4, 2.6}, {3, 4}, {38.4, 20.2}});
    const int source = THandleTable::Instance().Add(model);
    twin->ModelToDevicePoints(source, buffer, 3);
    ASSERT_FALSE(twin->Failed()) << twin->ErrorMessage().toStdString();
    const TPointDynArray &device = *TCCustomSurface::PointBufferFromId(buffer);
    EXPECT_EQ(device[0].X, 1);
    EXPECT_EQ(device[0].Y, 3);
    EXPECT_EQ(device[2].X, 38);
    EXPECT_EQ(device[2].Y, 20);

    // A polygon of as many points as the array holds reads no point beyond it.
    twin->FramePolygon(source, 3);
    // A count of 0 is valid and draws nothing.
    twin->DrawPolyline(source, 0);
    EXPECT_FALSE(twin->Failed());
    twin->Surface()->Detach();
    EXPECT_GT(PaintedPixels(image), 30);

    // Attached again after the Detach above; otherwise the drawing calls below could fail for lack
    // of a device and not because of their points.
    twin->AttachDC(&image, 0);
    const int many = THandleTable::Instance().Add(std::make_shared<TSurfacePointDynArray>(200));
    const struct
    {
        const char *what;
        std::function<void()> call;
    } misuses[] = {
        {"unknown id", [&] { twin->ModelToDevicePoints(source, 0x7FFFFFF0, 3); }},
        {"device array as source", [&] { twin->ModelToDevicePoints(buffer, buffer, 3); }},
        {"more points than the source holds", [&] { twin->ModelToDevicePoints(source, buffer, 4); }},
        {"more points than the buffer holds", [&] { twin->ModelToDevicePoints(many, twin->GetPointBuffer(0), 200); }},
        {"drawing a device array", [&] { twin->DrawPolyline(buffer, 2); }},
        {"drawing past the end", [&] { twin->FillPolygon(source, 4); }},
        {"a released array", [&] { model.reset(); twin->DrawBeziers(source, 1); }},
    };
    // The order matters: the last case releases the array behind source, which earlier cases still
    // need. The ids of device points and surface points are not interchangeable, so a valid id of
    // the wrong kind gets the same message as an unknown one.
    for (const auto &misuse : misuses) {
        misuse.call();
        EXPECT_TRUE(twin->Failed()) << misuse.what;
        EXPECT_EQ(twin->ErrorMessage(), QStringLiteral("Недопустимый буфер точек")) << misuse.what;
    }
}

TEST(SurfaceTwins, TheDeviceCanvasAndGraphicsIdsLastAsLongAsTheAttachment)
{
    auto twin = std::make_shared<TCModelSurface>();
    // The reference stays valid because the twin owns this surface and is held to the end of the
    // test.
    TModelSurface &surface = *twin->Surface();
    QImage image = WhiteImage(20, 20);
    twin->AttachDC(&image, 0);
    const int dc = twin->GetDC();
    const int canvas = twin->GetCanvas();
    EXPECT_EQ(TCCustomSurface::DeviceFromId(dc), &image);
    EXPECT_EQ(TCCustomSurface::CanvasFromId(canvas), &surface.GetCanvas());
    // Attached with 0, the surface offers a canvas but no graphics object, so the id is 0 and the
    // message names the missing mode.
    EXPECT_EQ(twin->GetGraphics(), 0);
    EXPECT_EQ(twin->ErrorMessage(), QStringLiteral("Surface находится не в режиме GDI+"));

    // The -1 selects the GDI+ mode. Attaching again without a Detach ends the previous attachment,
    // so the ids taken from it no longer resolve even though the image is the same.
    twin->AttachDC(&image, -1);
    EXPECT_EQ(TCCustomSurface::DeviceFromId(dc), nullptr);
    EXPECT_EQ(TCCustomSurface::CanvasFromId(canvas), nullptr);
    const int graphics = twin->GetGraphics();
    EXPECT_EQ(TCCustomSurface::GraphicsFromId(graphics), &surface.GetGraphics());
    EXPECT_EQ(twin->GetCanvas(), 0);
    EXPECT_EQ(twin->ErrorMessage(), QStringLiteral("Surface находится не в режиме GDI"));
    // The ids name their own kind only.
    EXPECT_EQ(TCCustomSurface::CanvasFromId(graphics), nullptr);
    surface.Detach();
    // The surface and its twin still exist; ending the attachment is enough to make the id resolve
    // to null.
    EXPECT_EQ(TCCustomSurface::GraphicsFromId(graphics), nullptr);
}

} // namespace

/*
 * Tests clipboard data that draws its view on demand: the image is rendered when read, the
 * metafile comes from an installable renderer, and a destroyed view gives a null image.
 */
#include "library/map/clipboard/ViewClipboardData.h"
#include "library/map/tests/MapViewFixture.h"

#include <gtest/gtest.h>

TEST(ViewClipboardData, RendersTheViewOnlyWhenAsked)
{
    auto view = MakeView(40, 30);
    view->GetContentBitmap()->Image().fill(QColor(Qt::red));
    TViewClipboardData data(view.get());
    EXPECT_EQ(data.RenderCount(), 0);
    EXPECT_FALSE(data.hasFormat(TViewClipboardData::MetafileMimeType()));
    const QImage image = qvariant_cast<QImage>(data.imageData());
    EXPECT_EQ(data.RenderCount(), 1);
    ASSERT_EQ(image.size(), QSize(40, 30));
    // The last pixel of a 40 by 30 image, so the far corner was rendered too; the mask drops
    // alpha.
    EXPECT_EQ(image.pixel(39, 29) & 0xFFFFFF, Red);
}

TEST(ViewClipboardData, MetafileComesFromTheExportHook)
{
    auto view = MakeView(40, 30);
    TViewClipboardData::SetMetafileRenderer([](TCustomContainer &) { return QByteArray("<svg/>"); });
    TViewClipboardData data(view.get());
    EXPECT_TRUE(data.hasFormat(TViewClipboardData::MetafileMimeType()));
    EXPECT_EQ(data.data(TViewClipboardData::MetafileMimeType()), QByteArray("<svg/>"));
    // The renderer is shared by all instances, so it is removed here; the first test expects no
    // metafile format.
    TViewClipboardData::SetMetafileRenderer({});
}

TEST(ViewClipboardData, AFreedViewRendersNothing)
{
    auto view = MakeView(40, 30);
    TViewClipboardData data(view.get());
    view.reset();
    EXPECT_TRUE(qvariant_cast<QImage>(data.imageData()).isNull());
}

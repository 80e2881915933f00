#include "library/controls/drawing/ImageListBox.h"

#include <QImage>
#include <gtest/gtest.h>

#include <memory>

namespace {

// A 16 x 16 list whose picture 0 is a red square from (4, 4) to (11, 11) on transparency.
class ImageListBoxTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QImage picture(16, 16, QImage::Format_ARGB32);
        picture.fill(Qt::transparent);
        for (int y = 4; y < 12; ++y)
            for (int x = 4; x < 12; ++x)
                picture.setPixelColor(x, y, Qt::red);
        images->Add(picture);
    }

    // The box as it paints itself.
    QImage Shown()
    {
        QImage shown(box.size(), QImage::Format_ARGB32);
        shown.fill(Qt::black);
        box.render(&shown);
        return shown;
    }

    // A 40 x 40 box that keeps its size, so that centring shows.
    void Unsized()
    {
        box.SetAutoSize(false);
        box.resize(40, 40);
        box.SetImages(images.get());
    }

    static QColor Window() { return ColorToQColor(Colors::clWindow); }

    std::unique_ptr<TCustomImageList> images = std::make_unique<TCustomImageList>();
    TImageListBox box;
};

TEST_F(ImageListBoxTest, StartsAsA32PixelAutoSizedCentredBoxOnPictureZero)
{
    EXPECT_EQ(box.size(), QSize(32, 32));
    EXPECT_EQ(box.ImageIndex(), 0);
    EXPECT_TRUE(box.Center());
    EXPECT_TRUE(box.AutoSize());
    EXPECT_EQ(box.DisableMode(), ddmGray);
    EXPECT_EQ(box.focusPolicy(), Qt::NoFocus);
    box.SetImageIndex(-5);
    EXPECT_EQ(box.ImageIndex(), -1);

    box.SetImages(images.get());
    EXPECT_EQ(box.size(), QSize(16, 16));
    images->SetSize(24, 20);
    EXPECT_EQ(box.size(), QSize(24, 20)) << "the box follows its list's picture size";
    box.SetAutoSize(false);
    box.resize(40, 40);
    images->SetSize(16, 16);
    EXPECT_EQ(box.size(), QSize(40, 40));
}

TEST_F(ImageListBoxTest, PaintsThePictureCentredOrAtTheCorner)
{
    Unsized();
    QImage shown = Shown();
    EXPECT_EQ(shown.pixelColor(0, 0), Window());
    EXPECT_EQ(shown.pixelColor(12 + 4, 12 + 4), QColor(Qt::red));
    EXPECT_EQ(shown.pixelColor(12 + 11, 12 + 11), QColor(Qt::red));
    EXPECT_EQ(shown.pixelColor(12 + 12, 12 + 12), Window());

    box.SetCenter(false);
    shown = Shown();
    EXPECT_EQ(shown.pixelColor(4, 4), QColor(Qt::red));
    EXPECT_EQ(shown.pixelColor(16, 16), Window());

    // An index without a picture, or a list that is gone, leaves the background alone.
    for (int index : {-1, 1}) {
        box.SetImageIndex(index);
        shown = Shown();
        EXPECT_EQ(shown.pixelColor(4, 4), Window()) << index;
    }
    box.SetImageIndex(0);
    images.reset();
    EXPECT_EQ(Shown().pixelColor(4, 4), Window());
}

TEST_F(ImageListBoxTest, ADisabledBoxGreysOrFadesThePicture)
{
    Unsized();
    box.setEnabled(false);
    const QPoint inside(12 + 4, 12 + 4);
    const QPoint belowRight(12 + 12, 12 + 12);

    // Grey: the list's disabled drawing, the shape embossed in shadow over highlight.
    QImage shown = Shown();
    EXPECT_EQ(shown.pixelColor(inside), ColorToQColor(Colors::clBtnShadow));
    EXPECT_EQ(shown.pixelColor(belowRight), ColorToQColor(Colors::clBtnHighlight));
    EXPECT_EQ(shown.pixelColor(0, 0), Window());

    // Fade: the picture at reduced opacity over the window colour, its transparency kept.
    box.SetDisableMode(ddmFade);
    shown = Shown();
    const QColor faded = shown.pixelColor(inside);
    EXPECT_GT(faded.red(), faded.green());
    EXPECT_GT(faded.green(), 100) << "a faded picture lets the window colour through";
    EXPECT_EQ(shown.pixelColor(belowRight), Window());

    box.setEnabled(true);
    for (TDisableDrawMode mode : {ddmGray, ddmFade}) {
        box.SetDisableMode(mode);
        EXPECT_EQ(Shown().pixelColor(inside), QColor(Qt::red)) << mode;
    }
}

} // namespace

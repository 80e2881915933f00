/*
 * Checks the painting of a window's background and the report of which scroll bars a window shows.
 * Both functions get a painter on an image, so the tests can examine single pixels or compare the
 * whole picture before and after. The painter has to finish before the image is examined.
 */
#include "library/core/system/WindowPainting.h"

#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QWidget>
#include <gtest/gtest.h>

TEST(FillWindowBackground, FillsTheWholeWindowAtTheOrigin)
{
    QWidget window;
    // The window covers columns 0 to 5 and rows 0 to 3 of the image, so (5, 3) is the last pixel
    // inside it and (6, 3) the first one to its right.
    window.resize(6, 4);
    QImage image(10, 10, QImage::Format_RGB32);
    image.fill(Qt::black);
    {
        QPainter painter(&image);
        FillWindowBackground(&window, painter, Colors::clRed);
    }
    EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(5, 3), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(6, 3), QColor(Qt::black));
    {
        QPainter painter(&image);
        // The default colour stands for the system's window colour, which must replace the red
        // from the first fill.
        FillWindowBackground(&window, painter, Colors::clDefault);
    }
    EXPECT_EQ(image.pixelColor(0, 0), ColorToQColor(Colors::clWindow));
}

TEST(DrawWindowScrollBars, TellsWhichBarsAreShownAndPaintsNothingInTheClassicLook)
{
    struct Case
    {
        Qt::ScrollBarPolicy vertical;
        Qt::ScrollBarPolicy horizontal;
        bool hasVert;
        bool hasHorz;
    };
    // Fixed policies make the bars independent of the content's size; the usual as-needed policy
    // would bring the label's size into the result.
    const Case cases[] = {
        {Qt::ScrollBarAlwaysOn, Qt::ScrollBarAlwaysOff, true, false},
        {Qt::ScrollBarAlwaysOff, Qt::ScrollBarAlwaysOn, false, true},
        {Qt::ScrollBarAlwaysOn, Qt::ScrollBarAlwaysOn, true, true},
        {Qt::ScrollBarAlwaysOff, Qt::ScrollBarAlwaysOff, false, false},
    };
    for (const Case &c : cases) {
        QScrollArea area;
        area.resize(100, 100);
        area.setVerticalScrollBarPolicy(c.vertical);
        area.setHorizontalScrollBarPolicy(c.horizontal);
        // The scroll area takes ownership of the label and deletes it.
        area.setWidget(new QLabel);
        area.show();
        QImage image(100, 100, QImage::Format_RGB32);
        image.fill(Qt::black);
        // A deep copy, so later painting on the image can't change it.
        const QImage before = image.copy();
        QPainter painter(&image);
        const TScrollBarsShown shown = DrawWindowScrollBars(&area, painter);
        // Ended by hand, because the painter would otherwise stay active on the image until the
        // end of the loop body, after the comparison.
        painter.end();
        EXPECT_EQ(shown.HasVert, c.hasVert) << c.vertical << c.horizontal;
        EXPECT_EQ(shown.HasHorz, c.hasHorz) << c.vertical << c.horizontal;
        EXPECT_EQ(image, before) << "the classic look leaves the bars to the window";
    }
    QWidget plain;
    QImage image(10, 10, QImage::Format_RGB32);
    QPainter painter(&image);
    // A widget that is not a scroll area has no bars to report, and the call must cope with it.
    const TScrollBarsShown none = DrawWindowScrollBars(&plain, painter);
    EXPECT_FALSE(none.HasVert || none.HasHorz);
}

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
        FillWindowBackground(&window, painter, Colors::clDefault);
    }
    EXPECT_EQ(image.pixelColor(0, 0), ColorToQColor(Colors::clWindow));
}

TEST(DrawWindowScrollBars, TellsWhichBarsAreShown)
{
    QScrollArea area;
    area.resize(100, 100);
    area.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    area.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area.setWidget(new QLabel);
    area.show();
    QImage image(100, 100, QImage::Format_RGB32);
    QPainter painter(&image);
    const TScrollBarsShown shown = DrawWindowScrollBars(&area, painter);
    EXPECT_TRUE(shown.HasVert);
    EXPECT_FALSE(shown.HasHorz);
    QWidget plain;
    const TScrollBarsShown none = DrawWindowScrollBars(&plain, painter);
    EXPECT_FALSE(none.HasVert || none.HasHorz);
}

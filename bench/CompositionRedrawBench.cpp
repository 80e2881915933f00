// A map view redrawing a composition of 100,000 polylines to completion through its progressive
// redraw, against a plain loop that draws the same polylines with QPainter into an image of the
// same size. The layer hands the polylines of a step to the view's surface together. Prints the
// ratio of the plain loop's time to ours, each side's best of alternating rounds (target at least
// 0.8x), and the time of a three-pixel pan of the complete view as a share of the full redraw.

#include "library/map/tests/redraw/PolylineComposition.h"
#include "library/map/view/Container.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <vector>

namespace {

constexpr int Width = 1920;
constexpr int Height = 1080;
constexpr int PolylineCount = 100000;
constexpr int PointsPerPolyline = 8;
constexpr int Rounds = 5;

double FullRedraw(TCustomContainer &view)
{
    QElapsedTimer timer;
    timer.start();
    view.RefreshContent(true, true);
    DrawToCompletion(view);
    return double(timer.nsecsElapsed()) / 1e9;
}

double Pan(TCustomContainer &view, double pixels)
{
    QElapsedTimer timer;
    timer.start();
    view.ScrollBy(nullptr, 0, 0, pixels / view.ViewScale());
    DrawToCompletion(view);
    return double(timer.nsecsElapsed()) / 1e9;
}

// Pixels that are not white: shows that both sides really drew the lines.
int InkedPixels(const QImage &image)
{
    int inked = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            inked += (image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
    return inked;
}

int plainInked = 0;

double PlainLoop(const Polylines &lines)
{
    QElapsedTimer timer;
    timer.start();
    QImage image(Width, Height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(QPen(Qt::black, 1));
    std::vector<QPoint> points(PointsPerPolyline);
    for (const auto &line : lines) {
        for (std::size_t n = 0; n < line.size(); ++n)
            points[n] = QPoint(qRound(line[n].X), qRound(Height - line[n].Y));
        painter.drawPolyline(points.data(), int(line.size()));
    }
    painter.end();
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    plainInked = InkedPixels(image);
    return seconds;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const Polylines lines = MakePolylines(PolylineCount, Width, Height);
    PolylineComposition composition(lines, true);
    TCustomContainer view;
    ShowComposition(view, composition, Width, Height);

    // Each side's best round; the sides take turns, and which goes first alternates so that
    // neither profits from a warm cache.
    double ours = std::numeric_limits<double>::max();
    double plain = std::numeric_limits<double>::max();
    double pan = std::numeric_limits<double>::max();
    for (int round = 0; round < Rounds; ++round) {
        if (round % 2 == 0) {
            ours = std::min(ours, FullRedraw(view));
            plain = std::min(plain, PlainLoop(lines));
        } else {
            plain = std::min(plain, PlainLoop(lines));
            ours = std::min(ours, FullRedraw(view));
        }
        pan = std::min(pan, Pan(view, round % 2 == 0 ? 3 : -3));
    }
    FullRedraw(view);
    std::printf("inked pixels: view %d, QPainter loop %d\n",
                InkedPixels(view.GetContentBitmap()->Image()), plainInked);
    std::printf("composition redraw, %d polylines, %dx%d, best of %d rounds: view %.3f s, QPainter loop "
                "%.3f s, ratio %.2fx (target >= 0.8x); 3-pixel pan %.1f%% of a full redraw\n",
                PolylineCount, Width, Height, Rounds, ours, plain, plain / ours, 100.0 * pan / ours);
    view.SetComposition(nullptr);
    return 0;
}

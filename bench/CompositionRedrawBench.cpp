// A map view redrawing a composition of 100,000 polylines to completion through its progressive
// redraw, against a plain loop that draws the same polylines with QPainter into an image of the
// same size. Prints the ratio of the plain loop's time to ours (target at least 0.8x) and the
// time of a three-pixel pan of the complete view as a share of the full redraw.

#include "library/map/layers/CompositionLayer.h"
#include "library/map/layers/LayeredComposition.h"
#include "library/map/redraw/Refresher.h"
#include "library/map/surfaces/ContainerSurfaces.h"
#include "library/map/view/Container.h"
#include "platform/ui/TickClock.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>

#include <cstdio>
#include <vector>

namespace {

constexpr int Width = 1920;
constexpr int Height = 1080;
constexpr int PolylineCount = 100000;
constexpr int PointsPerPolyline = 8;
constexpr int Rounds = 3;

using Polylines = std::vector<std::vector<TSurfacePoint>>;

// Short random walks spread over the view, in flat units of one pixel.
Polylines MakePolylines()
{
    QRandomGenerator random(46);
    Polylines lines(PolylineCount);
    for (auto &line : lines) {
        TSurfacePoint at{random.bounded(double(Width)), random.bounded(double(Height))};
        for (int n = 0; n < PointsPerPolyline; ++n) {
            line.push_back(at);
            at.X += random.bounded(20.0) - 10;
            at.Y += random.bounded(20.0) - 10;
        }
    }
    return lines;
}

// Where the layer's drawing has got to.
struct PolylineProgress : TContentProgress
{
    std::size_t Next = 0;
};

// The bench's layer kind: polylines drawn through the view's content model surface, as many
// per step as the deadline allows.
class PolylineLayer : public TCompositionLayer
{
public:
    PolylineLayer(TLayeredComposition &composition, TFolderLayer *parent)
        : TCompositionLayer(composition, parent) {}
    QString GetLayerClassName() const override { return QStringLiteral("TBenchPolylineLayer"); }
    TGUID GetLayerClassID() const override { return {}; }

    void DrawStep(TCustomContainer &view, PolylineProgress &progress, std::uint32_t deadline,
                  bool &finished)
    {
        TContainerSurface *surface = view.GetContentModelSurface();
        while (progress.Next < Lines.size()) {
            const auto &line = Lines[progress.Next++];
            surface->DrawPolyline(line.data(), int(line.size()) - 1);
            if (progress.Next % 1024 == 0 && TickReached(GetTickCount(), deadline))
                break;
        }
        finished = progress.Next >= Lines.size();
    }

    Polylines Lines;
};

class BenchComposition : public TLayeredComposition
{
public:
    explicit BenchComposition(const Polylines &lines)
    {
        layer = AddOwner().AddNew<PolylineLayer>();
        layer->Lines = lines;
        OnUpdateContent = [this](TComposition &, TCanvas &, TCoordinateTransformator &,
                                 TDrawPhase phase, std::uint32_t deadline,
                                 std::unique_ptr<TContentProgress> &progress, bool &finished) {
            if (phase == dpStarting)
                progress = std::make_unique<PolylineProgress>();
            else if (phase == dpDrawing && PaintingContainer)
                layer->DrawStep(*PaintingContainer, static_cast<PolylineProgress &>(*progress),
                                deadline, finished);
        };
    }

private:
    PolylineLayer *layer;
};

void RunUntilComplete(TCustomContainer &view)
{
    while (!view.ContentComplete() || GetRefresher().IsActive())
        GetRefresher().Tick();
}

double FullRedraw(TCustomContainer &view)
{
    QElapsedTimer timer;
    timer.start();
    view.RefreshContent(true, true);
    RunUntilComplete(view);
    return double(timer.nsecsElapsed()) / 1e9;
}

double Pan(TCustomContainer &view, double pixels)
{
    QElapsedTimer timer;
    timer.start();
    view.ScrollBy(nullptr, 0, 0, pixels / view.ViewScale());
    RunUntilComplete(view);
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
    const Polylines lines = MakePolylines();
    BenchComposition composition(lines);
    TCustomContainer view;
    view.resize(Width, Height);
    view.UpdateLayout();
    view.show();
    view.SetComposition(&composition);
    view.SetFlatOrigin({0, double(Height)});
    RunUntilComplete(view);

    double oursTotal = 0;
    double plainTotal = 0;
    double panTotal = 0;
    for (int round = 0; round < Rounds; ++round) {
        // Alternate which goes first so that neither profits from a warm cache.
        if (round % 2 == 0) {
            oursTotal += FullRedraw(view);
            plainTotal += PlainLoop(lines);
        } else {
            plainTotal += PlainLoop(lines);
            oursTotal += FullRedraw(view);
        }
        panTotal += Pan(view, round % 2 == 0 ? 3 : -3);
    }
    FullRedraw(view);
    std::printf("inked pixels: view %d, QPainter loop %d\n",
                InkedPixels(view.GetContentBitmap()->Image()), plainInked);
    std::printf("composition redraw, %d polylines, %dx%d, %d rounds: view %.3f s, QPainter loop %.3f s, "
                "ratio %.2fx (target >= 0.8x); 3-pixel pan %.1f%% of a full redraw\n",
                PolylineCount, Width, Height, Rounds, oursTotal, plainTotal, plainTotal / oursTotal,
                100.0 * panTotal / oursTotal);
    view.SetComposition(nullptr);
    return 0;
}

/*
 * Makes repeatable random polylines and a composition that draws them in slices, and pumps the
 * redraw driver until a view shows them. The composition's constructor fills one layer and wires
 * OnUpdateContent to it: the starting phase creates a progress object, and each drawing phase
 * resumes the layer at the index kept there. Because that position lives in the progress object
 * and not in the layer, a fresh start begins at the first line again.
 */
#include "library/map/tests/redraw/PolylineComposition.h"

#include "library/map/layers/CompositionLayer.h"
#include "library/map/redraw/Refresher.h"
#include "library/map/surfaces/ContainerSurfaces.h"
#include "library/map/view/Container.h"
#include "platform/ui/events/TickClock.h"

#include <QRandomGenerator>

namespace {

constexpr int PointsPerPolyline = 8;
// Polylines drawn between two looks at the deadline.
constexpr std::size_t StepSize = 1024;

// Where the layer's drawing has got to.
struct PolylineProgress : TContentProgress
{
    std::size_t Next = 0;
};

} // namespace

Polylines MakePolylines(int count, int width, int height)
{
    // The fixed seed gives the same lines for the same arguments, so runs can be compared with
    // each other.
    QRandomGenerator random(46);
    Polylines lines(static_cast<std::size_t>(count));
    for (auto &line : lines) {
        TSurfacePoint at{random.bounded(double(width)), random.bounded(double(height))};
        for (int n = 0; n < PointsPerPolyline; ++n) {
            line.push_back(at);
            // Each coordinate moves by at least -10 and less than 10. Nothing clamps the walk, so
            // it may leave the view.
            at.X += random.bounded(20.0) - 10;
            at.Y += random.bounded(20.0) - 10;
        }
    }
    return lines;
}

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
            // The last slice is cut short: 2500 lines go as 0-1024, 1024-2048 and 2048-2500.
            const std::size_t end = std::min(progress.Next + StepSize, Lines.size());
            if (Batched)
                DrawTogether(*surface, progress.Next, end);
            else
                for (std::size_t i = progress.Next; i < end; ++i)
                    surface->DrawPolyline(Lines[i].data(), int(Lines[i].size()) - 1);
            progress.Next = end;
            // Checked after a slice rather than before it, so a call whose deadline has already
            // passed still advances and the drawing cannot stall.
            if (TickReached(GetTickCount(), deadline))
                break;
        }
        finished = progress.Next >= Lines.size();
    }

    void SetLines(const Polylines &lines)
    {
        Lines = lines;
        for (const auto &line : lines) {
            starts.push_back(points.size());
            points.insert(points.end(), line.begin(), line.end());
            counts.push_back(int(line.size()));
        }
    }

    Polylines Lines;
    bool Batched = false;

private:
    void DrawTogether(TContainerSurface &surface, std::size_t from, std::size_t to)
    {
        // Relies on from < to, which the loop in DrawStep ensures, and on the points of
        // neighbouring lines being contiguous.
        surface.DrawPolylines(&points[starts[from]], &counts[from], int(to - from));
    }

    // The lines one after the other, for handing a run of them over at once.
    std::vector<TSurfacePoint> points;
    // Index in points of each line's first point, parallel to counts: lines of eight points give
    // 0, 8, 16.
    std::vector<std::size_t> starts;
    std::vector<int> counts;
};

void ShowComposition(TCustomContainer &view, TComposition &composition, int width, int height)
{
    view.resize(width, height);
    view.UpdateLayout();
    view.show();
    view.SetComposition(&composition);
    view.SetFlatOrigin({0, double(height)});
    DrawToCompletion(view);
}

void DrawToCompletion(TCustomContainer &view)
{
    // There is no tick limit, so the view has to be visible, as ShowComposition makes it; the
    // driver passes over hidden views.
    while (!view.ContentComplete() || GetRefresher().IsActive())
        GetRefresher().Tick();
}

PolylineComposition::PolylineComposition(const Polylines &lines, bool batched)
{
    layer = AddOwner().AddNew<PolylineLayer>();
    layer->SetLines(lines);
    layer->Batched = batched;
    OnUpdateContent = [this](TComposition &, TCanvas &, TCoordinateTransformator &,
                             TDrawPhase phase, std::uint32_t deadline,
                             std::unique_ptr<TContentProgress> &progress, bool &finished) {
        // The cast in the drawing phase depends on this object having been created first.
        if (phase == dpStarting)
            progress = std::make_unique<PolylineProgress>();
        else if (phase == dpDrawing && PaintingContainer)
            layer->DrawStep(*PaintingContainer, static_cast<PolylineProgress &>(*progress),
                            deadline, finished);
    };
}

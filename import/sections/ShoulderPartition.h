#pragma once

#include <vector>

// The shoulder of one side of a road as strengthening layers over a partition of the road.
// A layer is a strengthening type with a width; rows of the same type whose widths differ by
// less than 0.05 m are one layer. The partition is a list of breakpoints by ascending km,
// never closer than 0.001 km, each with the layers of the stretch that begins there in the
// order they were added; the last breakpoint begins no stretch.
class TShoulderPartition
{
public:
    struct Layer
    {
        int Key = 0;
        double Width = 0;
    };

    // A shoulder object to write: a stretch with its layers.
    struct Stretch
    {
        double StartKm = 0;
        double EndKm = 0;
        std::vector<Layer> Layers;
    };

    // The layer of the type and width (rounded to 0.01) lies on the road from start to end.
    void AddLayer(int key, double width, double startKm, double endKm);

    // The stretches to write, neighbours with the same set of layers merged into one. A
    // stretch without layers that a stretch with layers follows is written (a shoulder with
    // no strengthening); the last stretch is written only when it has layers.
    std::vector<Stretch> Stretches() const;

private:
    struct Breakpoint
    {
        double Km = 0;
        std::vector<int> Layers;
    };

    int LayerIndex(int key, double width);
    void InsertBreakpoint(double km);
    void AddInterval(int layerIndex, double startKm, double endKm);

    // Index 0 is the placeholder layer of no type and no width.
    std::vector<Layer> layers{{0, 0.0}};
    std::vector<Breakpoint> breakpoints;
};

#pragma once

#include "library/core/geometry/GeometryTypes.h"
#include "library/geometry/transform/SystemAxes.h"
#include "library/map/view/ContainerTypes.h"

#include "platform/base/Color.h"

#include <QString>
#include <cstdint>
#include <vector>

class TCanvas;
class TCompositionLayer;
class TCoordinateTransformator;
class TCustomContainer;
class TTransformationStep;

// The map document as the map view sees it: scale limits, the full extent, units and axes,
// the back colour, the views that show it (the one drawing it is the painting container) and
// the progressive drawing of its content. The layer tree, storage and printing come with the
// composition document; until then the content is empty and the answers neutral.
class TComposition
{
public:
    TComposition();
    virtual ~TComposition();
    TComposition(const TComposition &) = delete;
    TComposition &operator=(const TComposition &) = delete;

    double MinScale = 1e-33;
    double MaxScale = 1e33;
    TColor BackColor = Colors::clWhite;
    std::uint8_t SourceUnit = 0;
    std::uint8_t DistanceUnit = 0;
    std::uint8_t SquareUnit = 0;
    TSystemAxes SystemAxes = saXright_Yup;

    virtual TFlatRect GetFullExtent();
    // Appends the model-to-flat steps of layer (nil: the composition's own).
    virtual void GetTransformationSteps(TCompositionLayer *layer,
                                        std::vector<TTransformationStep *> &steps);
    // One step of the progressive drawing (see TCustomContainer::UpdateContent).
    virtual void UpdateContent(TCustomContainer *container, TCanvas &canvas,
                               TCoordinateTransformator &transformator, TDrawPhase phase,
                               std::uint32_t deadline, std::unique_ptr<TContentProgress> &progress,
                               bool &finished);

    // Prints the flat area rect with title as the print job's title.
    virtual void Print(const TFlatRect &rect, const QString &title);

    // The views that show the composition, in the order they joined.
    const std::vector<TCustomContainer *> &Containers() const { return containers; }
    void AddContainer(TCustomContainer *container);
    void RemoveContainer(TCustomContainer *container);

    // The view whose content drawing is running, nil between drawings.
    TCustomContainer *PaintingContainer = nullptr;

private:
    std::vector<TCustomContainer *> containers;
};

#include "library/map/composition/Composition.h"

#include "library/map/view/Container.h"

#include <algorithm>

TComposition::TComposition() = default;

TComposition::~TComposition()
{
    // Each view clears its link and leaves the list.
    const std::vector<TCustomContainer *> views = containers;
    for (TCustomContainer *container : views)
        container->CompositionFreed(this);
}

TFlatRect TComposition::GetFullExtent()
{
    return EmptyFlatRect();
}

void TComposition::GetTransformationSteps(TCompositionLayer *, std::vector<TTransformationStep *> &)
{
}

void TComposition::UpdateContent(TCustomContainer *, TCanvas &, TCoordinateTransformator &,
                                 TDrawPhase, std::uint32_t, std::unique_ptr<TContentProgress> &,
                                 bool &)
{
}

void TComposition::Print(const TFlatRect &, const QString &)
{
}

void TComposition::AddContainer(TCustomContainer *container)
{
    if (std::find(containers.begin(), containers.end(), container) == containers.end())
        containers.push_back(container);
}

void TComposition::RemoveContainer(TCustomContainer *container)
{
    std::erase(containers, container);
}

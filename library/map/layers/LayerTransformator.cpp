/*
 * Passes each question on to the composition at the moment it is asked, so changed units or axes
 * need no update here; a null layer is handed on as it is.
 */
#include "library/map/layers/LayerTransformator.h"

#include "library/map/composition/Composition.h"

void TLayerTransformator::CollectSteps(std::vector<TTransformationStep *> &steps)
{
    composition.GetTransformationSteps(layer, steps);
}

std::uint8_t TLayerTransformator::GetSourceUnit()
{
    return composition.SourceUnit;
}

std::uint8_t TLayerTransformator::GetDistanceUnit()
{
    return composition.DistanceUnit;
}

std::uint8_t TLayerTransformator::GetSquareUnit()
{
    return composition.SquareUnit;
}

TSystemAxes TLayerTransformator::GetSystemAxes()
{
    return composition.SystemAxes;
}

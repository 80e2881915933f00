/*
 * Answers each question of a coordinate conversion by asking the view at that moment. The one
 * thing kept is the container pointer, which is not owned here and must outlive the transformator.
 * Origin, scale and size factor come straight from the view, while source, distance and square
 * units and the axes come from its composition when it has one. The layer variant adds only the
 * transformation steps of the active layer and inherits the rest.
 */
#include "library/map/view/ContainerTransformators.h"

#include "library/core/geometry/DeviceRects.h"
#include "library/map/composition/Composition.h"
#include "library/map/view/Container.h"

#include "platform/base/Exception.h"

TContainerOutputTransformator::TContainerOutputTransformator(TCustomContainer *container)
    : container(container)
{
    if (!container)
        throw Exception(QStringLiteral("Неверные параметры при создании TContainerLayerTransformator"));
}

TFlatPoint TContainerOutputTransformator::GetFlatOrigin()
{
    return container->FlatOrigin();
}

double TContainerOutputTransformator::GetScale()
{
    return container->ViewScale();
}

TRect TContainerOutputTransformator::GetDeviceRect()
{
    const TRect &dirty = container->DirtyRect();
    // Both tests mean that no part is being redrawn, so the whole client counts: a client of 800
    // by 600 gives {0, 0, 800, 600}.
    if (IsRectZero(dirty) || RectIsEmpty(dirty))
        return {0, 0, container->ClientWidth(), container->ClientHeight()};
    return dirty;
}

double TContainerOutputTransformator::GetSizeFactor()
{
    return container->SizeFactor();
}

std::uint8_t TContainerOutputTransformator::GetSourceUnit()
{
    TComposition *composition = container->Composition();
    // Without a composition this equals GetFlatUnit, so source and flat units are the same.
    return composition ? composition->SourceUnit : container->GetViewUnit();
}

std::uint8_t TContainerOutputTransformator::GetFlatUnit()
{
    return container->GetViewUnit();
}

std::uint8_t TContainerOutputTransformator::GetDistanceUnit()
{
    TComposition *composition = container->Composition();
    return composition ? composition->DistanceUnit : container->GetViewUnit();
}

std::uint8_t TContainerOutputTransformator::GetSquareUnit()
{
    TComposition *composition = container->Composition();
    return composition ? composition->SquareUnit : container->GetViewUnit();
}

TSystemAxes TContainerOutputTransformator::GetSystemAxes()
{
    TComposition *composition = container->Composition();
    return composition ? composition->SystemAxes : saXright_Yup;
}

void TContainerLayerTransformator::CollectSteps(std::vector<TTransformationStep *> &steps)
{
    // Without a composition steps is left untouched, not cleared.
    if (TComposition *composition = container->Composition())
        composition->GetTransformationSteps(container->GetActiveLayer(), steps);
}

/*
 * Connects a layer's affine transformation and projection to the chain of coordinate steps. The
 * steps keep only a reference to the layer and ask it for its current settings at each call, so a
 * changed projection applies to the next points without rebuilding the step. The layer must
 * outlive them.
 */
#include "library/map/layers/LayerTransformationSteps.h"

#include "library/geometry/projections/Projection.h"
#include "library/map/layers/CompositionLayer.h"
#include "library/map/layers/LayeredComposition.h"

void TCompositionLayerAffine::Changed()
{
    // Goes straight to the composition and does not set the layer's own data flag.
    layer.Composition().SetModified(true);
}

void TLayerAffineTransformationStep::Forward(int count, const TDoublePoint *source,
                                             TDoublePoint *destination)
{
    Layer().Affine().Transform(count, source, destination);
}

void TLayerAffineTransformationStep::Inverse(int count, const TDoublePoint *source,
                                             TDoublePoint *destination)
{
    Layer().Affine().InverseTransform(count, source, destination);
}

void TLayerProjectionTransformationStep::Forward(int count, const TDoublePoint *source,
                                                 TDoublePoint *destination)
{
    // Having no projection is a normal state. The base step still has to be called, since the
    // results are expected in destination, not in source.
    if (const TProjection *projection = Layer().GetActualProjection())
        projection->Project(count, source, destination);
    else
        TTransformationStep::Forward(count, source, destination);
}

void TLayerProjectionTransformationStep::Inverse(int count, const TDoublePoint *source,
                                                 TDoublePoint *destination)
{
    if (const TProjection *projection = Layer().GetActualProjection())
        projection->Unproject(count, source, destination);
    else
        TTransformationStep::Inverse(count, source, destination);
}

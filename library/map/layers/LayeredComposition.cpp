/*
 * Owns the root folders of the layer trees and saves and loads them as numbered sections. It also
 * puts a layer's own coordinate steps in front of those of the base composition. Each root is made
 * with a null parent, which is how layers recognise a root, and it is removed through DeleteOwner.
 */
#include "library/map/layers/LayeredComposition.h"

#include "library/core/streams/PropertyStream.h"
#include "library/map/layers/CompositionLayer.h"

#include <algorithm>

TLayeredComposition::TLayeredComposition() = default;

TLayeredComposition::~TLayeredComposition()
{
    // The trees go while the rest of the composition is still whole.
    roots.clear();
}

void TLayeredComposition::DeleteOwner(TFolderLayer &Root)
{
    // Compared by address; a folder that is not a root here is left alone.
    const auto found = std::find_if(roots.begin(), roots.end(),
                                    [&](const auto &root) { return root.get() == &Root; });
    if (found != roots.end())
        roots.erase(found);
}

void TLayeredComposition::GetTransformationSteps(TCompositionLayer *Layer,
                                                 std::vector<TTransformationStep *> &Steps)
{
    if (Layer) {
        // The order matters: points are projected first and the affine step works on the projected
        // result, before the steps of the base composition.
        Steps.push_back(&Layer->ProjectionStep());
        Steps.push_back(&Layer->AffineStep());
    }
    TComposition::GetTransformationSteps(Layer, Steps);
}

TFolderLayer &TLayeredComposition::AddOwner()
{
    return *roots.emplace_back(std::make_unique<TFolderLayer>(*this, nullptr));
}

void TLayeredComposition::SaveLayers(TPropertyStream &Stream)
{
    Stream.WriteInteger(QStringLiteral("OwnerCount"), OwnerCount(), 0);
    for (int n = 0; n < OwnerCount(); ++n) {
        Stream.BeginSection(QStringLiteral("Owner_") + QString::number(n));
        roots[n]->SaveToStream(Stream);
        Stream.CloseSection();
    }
}

// Replaces all present roots. ErrorAction is a local copy shared by all roots, so a change made
// while reading one carries over to the next but does not reach the caller.
void TLayeredComposition::LoadLayers(TPropertyStream &Stream, int ErrorAction)
{
    roots.clear();
    // Stops folders from reporting each layer as newly added; it must be reset on both ways out,
    // or later additions would go unreported.
    loading = true;
    try {
        const int count = std::clamp(Stream.ReadInteger(QStringLiteral("OwnerCount"), 0), 0,
                                     Stream.GetCount());
        for (int n = 0; n < count; ++n) {
            // Added before its section is opened, so a missing section leaves an empty root and
            // the following roots keep their numbers.
            TFolderLayer &root = AddOwner();
            if (!Stream.OpenSection(QStringLiteral("Owner_") + QString::number(n)))
                continue;
            try {
                root.LoadFromStream(Stream, ErrorAction);
            } catch (...) {
                // Closed before rethrowing, to leave the stream at the level where it was. Roots
                // read so far stay in place.
                Stream.CloseSection();
                throw;
            }
            Stream.CloseSection();
        }
    } catch (...) {
        loading = false;
        throw;
    }
    loading = false;
}

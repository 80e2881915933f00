/*
 * Connects shared files with the map layers that use them: a search over the open compositions
 * wraps each matching layer in a container, which passes its calls on to that layer.
 */
#include "library/map/FileClientContainers.h"

#include "library/map/layers/CompositionLayer.h"
#include "library/map/layers/LayeredComposition.h"

QString TLayerFileClientContainer::DisplayName() const
{
    return layer.Caption;
}

QString TLayerFileClientContainer::CompositionTitle() const
{
    return layer.Composition().GetTitle();
}

void TLayerFileClientContainer::ReceiveFileData(const std::shared_ptr<TObject> &Data)
{
    layer.ReceiveFileData(Data);
}

TFileClientContainerList GetFileClientContainers(const TFileClient *Client)
{
    TFileClientContainerList containers;
    // A null client gives an empty list.
    if (!Client)
        return containers;
    for (TComposition *composition : AllCompositions()) {
        auto *layered = dynamic_cast<TLayeredComposition *>(composition);
        if (!layered)
            continue;
        for (int i = 0; i < layered->OwnerCount(); ++i)
            ForEachLayer(layered->Root(i), [&](TCompositionLayer &layer) {
                // One container per matching layer, so a file used by several layers is listed
                // several times. Containers hold plain references and must not outlive their
                // layers.
                if (layer.FindFileClient(Client) == Client)
                    containers.push_back(std::make_shared<TLayerFileClientContainer>(layer));
            });
    }
    return containers;
}

#pragma once

#include "library/core/files/FileDocument.h"

class TCompositionLayer;
class TFileClient;

// A layer that uses a shared file, as the file manager sees it: named by its caption, with
// its composition's title beside it, and handed the reloaded data object.
class TLayerFileClientContainer : public TFileClientContainer, public IFileDataReceiver
{
public:
    explicit TLayerFileClientContainer(TCompositionLayer &Layer) : layer(Layer) {}
    QString DisplayName() const override;
    QString CompositionTitle() const;
    TCompositionLayer &Layer() const { return layer; }
    void ReceiveFileData(const std::shared_ptr<TObject> &Data) override;

private:
    TCompositionLayer &layer;
};

// The layers that use the client, over every layered composition of the process, tree by
// tree, each tree depth first.
TFileClientContainerList GetFileClientContainers(const TFileClient *Client);

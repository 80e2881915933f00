#include "library/core/files/FileManagerHooks.h"
#include "library/map/FileClientContainers.h"
#include "library/map/RasterFileDialogs.h"
#include "library/map/layers/CompositionLayer.h"
#include "library/map/layers/LayeredComposition.h"
#include "platform/testing/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

class DataLayer : public TCompositionLayer
{
public:
    using TCompositionLayer::TCompositionLayer;
    std::shared_ptr<TObject> Data;
    QString GetLayerClassName() const override { return "TDataLayer"; }
    TGUID GetLayerClassID() const override { return {}; }
    void ReceiveFileData(const std::shared_ptr<TObject> &data) override { Data = data; }
};

TEST(FileClientContainersTest, LayersOfTheClientComeTreeByTreeDepthFirst)
{
    // The clients are only compared, never used: any two distinct addresses serve.
    const int storage[2] = {};
    const auto *client = reinterpret_cast<const TFileClient *>(&storage[0]);
    const auto *other = reinterpret_cast<const TFileClient *>(&storage[1]);

    TLayeredComposition first;
    first.SetCaption("Первая");
    TFolderLayer &root = first.AddOwner();
    auto *folder = root.AddNew<TFolderLayer>();
    auto *inner = folder->AddNew<DataLayer>();
    inner->Caption = "Вложенный";
    inner->FileClient = const_cast<TFileClient *>(client);
    auto *after = root.AddNew<DataLayer>();
    after->Caption = "После папки";
    after->FileClient = const_cast<TFileClient *>(client);
    root.AddNew<DataLayer>()->FileClient = const_cast<TFileClient *>(other);
    TLayeredComposition second;
    second.SetCaption("Вторая");
    auto *last = second.AddOwner().AddNew<DataLayer>();
    last->Caption = "Во второй";
    last->FileClient = const_cast<TFileClient *>(client);

    InstallMapFileManagerHooks();
    const TFileClientContainerList containers = ClientContainers(client);
    ASSERT_EQ(containers.size(), 3u);
    EXPECT_EQ(containers[0]->DisplayName(), "Вложенный");
    EXPECT_EQ(containers[1]->DisplayName(), "После папки");
    EXPECT_EQ(containers[2]->DisplayName(), "Во второй");
    auto *layerContainer = dynamic_cast<TLayerFileClientContainer *>(containers[2].get());
    ASSERT_NE(layerContainer, nullptr);
    EXPECT_EQ(layerContainer->CompositionTitle(), "Вторая");

    auto data = std::make_shared<TObject>();
    dynamic_cast<IFileDataReceiver &>(*containers[0]).ReceiveFileData(data);
    EXPECT_EQ(inner->Data, data);
    EXPECT_TRUE(GetFileClientContainers(nullptr).empty());
    FileClientContainersHook = nullptr;
}

} // namespace

/*
 * Checks how map layers work with the files their data come from: finding the layers that use a
 * file client, locking and unlocking the file, reloading it, embedding it and letting it go. A
 * tiny document and creator stand in for a real format, so the file manager can hold a file
 * without parsing it. The manager and the hook that finds the layers are global, so the tests that
 * use them clear them when done. Layers must be gone before the manager is freed.
 */
#include "library/core/files/FileClient.h"
#include "library/core/files/FileManager.h"
#include "library/core/files/FileManagerHooks.h"
#include "library/map/FileClientContainers.h"
#include "library/map/MapFileManagerHooks.h"
#include "library/map/layers/CompositionLayer.h"
#include "library/map/layers/LayeredComposition.h"
#include "platform/testing/QtPrinters.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Keeps whatever data it is handed, so a test can check which object reached the layer.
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
    // These pointers must not be dereferenced; they serve as identities for matching layers to a
    // client.
    const auto *client = reinterpret_cast<const TFileClient *>(&storage[0]);
    const auto *other = reinterpret_cast<const TFileClient *>(&storage[1]);

    TLayeredComposition first;
    first.SetCaption("Первая");
    TFolderLayer &root = first.AddOwner();
    // The folder comes first in the root and holds a layer of its own. Depth first order therefore
    // lists the nested layer before the one that follows the folder.
    auto *folder = root.AddNew<TFolderLayer>();
    auto *inner = folder->AddNew<DataLayer>();
    inner->Caption = "Вложенный";
    inner->FileClient = const_cast<TFileClient *>(client);
    auto *after = root.AddNew<DataLayer>();
    after->Caption = "После папки";
    after->FileClient = const_cast<TFileClient *>(client);
    // A layer of the other client, which the search has to leave out.
    root.AddNew<DataLayer>()->FileClient = const_cast<TFileClient *>(other);
    TLayeredComposition second;
    second.SetCaption("Вторая");
    auto *last = second.AddOwner().AddNew<DataLayer>();
    last->Caption = "Во второй";
    last->FileClient = const_cast<TFileClient *>(client);

    // Installs the hook through which the search reaches the layers, so it has to come before the
    // query.
    InstallMapFileManagerHooks();
    const TFileClientContainerList containers = ClientContainers(client);
    // Three of the four data layers belong to this client: two in the first composition and one in
    // the second.
    ASSERT_EQ(containers.size(), 3u);
    EXPECT_EQ(containers[0]->DisplayName(), "Вложенный");
    EXPECT_EQ(containers[1]->DisplayName(), "После папки");
    EXPECT_EQ(containers[2]->DisplayName(), "Во второй");
    auto *layerContainer = dynamic_cast<TLayerFileClientContainer *>(containers[2].get());
    ASSERT_NE(layerContainer, nullptr);
    EXPECT_EQ(layerContainer->CompositionTitle(), "Вторая");

    auto data = std::make_shared<TObject>();
    // The container passes the data on to its layer, so the nested layer must end up with this
    // very object and not a copy.
    dynamic_cast<IFileDataReceiver &>(*containers[0]).ReceiveFileData(data);
    EXPECT_EQ(inner->Data, data);
    EXPECT_TRUE(GetFileClientContainers(nullptr).empty());
    FileClientContainersHook = nullptr;
    // The stand-in clients must not be released with the layers.
    for (DataLayer *layer : {inner, after, last})
        layer->FileClient = nullptr;
    // Index 2 is the layer of the other client, after the folder at 0 and the plain layer at 1.
    dynamic_cast<DataLayer &>(*root.GetLayer(2)).FileClient = nullptr;
}


// Unchanged data of a file, enough for the file manager to hold it.
class PlainDocument : public TObject, public virtual IFileDocument
{
public:
    explicit PlainDocument(QString name) : fileName(std::move(name)) {}
    void Save() override {}
    void SaveAs(const QString &) override {}
    void SaveToFile(const QString &) override {}
    void SaveToStream(TStream &) override {}
    int GetImageIndex() override { return 0; }
    QString GetFileName() override { return fileName; }
    // The document is never modified, so closing it leaves no changes to save.
    bool GetModified() override { return false; }
    void SetModified(bool) override {}

private:
    QString fileName;
};

class PlainCreator : public TFileClientCreator
{
public:
    std::shared_ptr<TObject> FromFile(const QString &name, const QString &) override
    {
        // The file's content is not read; the document only remembers the name.
        return std::make_shared<PlainDocument>(name);
    }
    std::shared_ptr<TObject> FromStream(TStream &, const QString &) override
    {
        return std::make_shared<PlainDocument>(QString());
    }
    std::shared_ptr<TObject> NewFile(const QString &name, const QString &) override
    {
        return std::make_shared<PlainDocument>(name);
    }
    std::shared_ptr<TObject> Empty(const QString &) override
    {
        return std::make_shared<PlainDocument>(QString());
    }
    std::shared_ptr<TObject> Copy(const std::shared_ptr<TObject> &source, const QString &) override
    {
        // Returns the same shared object instead of a duplicate, which is enough here since the
        // document never changes.
        return source;
    }
};

TEST(FileClientContainersTest, TheLayerLocksAndUnlocksItsFileAndReleasesItWhenItGoes)
{
    QTemporaryDir dir;
    const QString name = dir.filePath("roads.txd");
    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("data");
    // Closing writes the buffered bytes out, so the file is complete before the manager opens it.
    file.close();
    // Starts from a fresh manager, without file types or clients that earlier tests may have left.
    FreeFileManager();
    const int type = FileManager().RegisterFileType("Данные", "Данные", ".txd", "Data", "Выбор");
    {
        // The inner block ends the life of the composition and its layers, so the check behind it
        // sees what their destruction did.
        TLayeredComposition composition;
        auto *layer = composition.AddOwner().AddNew<DataLayer>();
        EXPECT_FALSE(layer->IsFileActive());
        layer->SetFileActive(true);  // no file: nothing happens
        EXPECT_EQ(layer->GetFileName(), "");
        layer->FileClient = FileManager().OpenClient(name, type, false, {}, std::make_shared<PlainCreator>());
        ASSERT_NE(layer->FileClient, nullptr);
        EXPECT_EQ(layer->GetFileName(), name);
        layer->SetFileActive(true);
        EXPECT_TRUE(layer->IsFileActive());
        layer->SetFileActive(false);
        EXPECT_FALSE(layer->IsFileActive());
        // Locked again on purpose: the layer goes away with its file still active and must release
        // it all the same.
        layer->SetFileActive(true);
        EXPECT_TRUE(layer->IsFileActive());
        EXPECT_NE(FileManager().FindClient(name), nullptr);
    }
    // The layer held the client, so with the layer gone the manager no longer knows the file.
    EXPECT_EQ(FileManager().FindClient(name), nullptr);
    FreeFileManager();
}

TEST(FileClientContainersTest, StorageTextNamesTheFileUntilTheDataMoveIntoTheMap)
{
    QTemporaryDir dir;
    const QString name = dir.filePath("roads.txd");
    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("data");
    file.close();
    FreeFileManager();
    InstallMapFileManagerHooks();
    const int type = FileManager().RegisterFileType("Данные", "Данные", ".txd", "Data", "Выбор");
    {
        TLayeredComposition composition;
        TFolderLayer &root = composition.AddOwner();
        auto *layer = root.AddNew<DataLayer>();
        // The text expected when the data live in the map: before a file is attached and again
        // after embedding.
        const QString inMap = "(данные сохраняются в файле карты)";
        EXPECT_EQ(layer->GetStorageText(), inMap);
        layer->ReloadData();  // no file: nothing happens
        EXPECT_EQ(layer->GetFileClientCount(), 0);

        layer->FileClient = FileManager().OpenClient(name, type, false, {}, std::make_shared<PlainCreator>());
        ASSERT_NE(layer->FileClient, nullptr);
        EXPECT_EQ(layer->GetFileClientCount(), 1);
        EXPECT_EQ(layer->FindFileClient(layer->FileClient), layer->FileClient);
        // Looking for a null client gives null even though the layer has a client.
        EXPECT_EQ(layer->FindFileClient(nullptr), nullptr);
        EXPECT_EQ(layer->GetStorageText(), name);

        // Reloading hands every user of the file the new data object.
        layer->ReloadData();
        // Checked before the comparison, since two null pointers would also be equal.
        ASSERT_NE(layer->Data, nullptr);
        EXPECT_EQ(layer->Data, layer->FileClient->Data());

        // Embedding moves the data into the map, so the file name gives way to the first text.
        layer->FileClient->Embed();
        EXPECT_EQ(layer->GetStorageText(), inMap);
    }
    // The hook is global and is cleared before the manager goes, so later tests start without it.
    FileClientContainersHook = nullptr;
    FreeFileManager();
}

} // namespace

#include "library/core/streams/PropertyStreamBinary.h"
#include "library/core/streams/PropertyStreamFactories.h"
#include "library/map/layers/CompositionLayer.h"
#include "library/map/layers/LayerClasses.h"
#include "library/map/layers/LayeredComposition.h"
#include "platform/com/streams/MemoryStream.h"
#include "platform/testing/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

// A layer kind of the tests: holds one number; fails to read when told to.
class NumberLayer : public TCompositionLayer
{
public:
    using TCompositionLayer::TCompositionLayer;
    static inline bool failReading = false;
    int Number = 0;
    QString GetLayerClassName() const override { return "TGisDrawingLayer"; }
    TGUID GetLayerClassID() const override { return GUIDLiteral("{0A1B2C3D-0000-4000-8000-000000000001}"); }
    void SaveToStream(TPropertyStream &stream) override
    {
        TCompositionLayer::SaveToStream(stream);
        stream.WriteInteger("Number", Number, 0);
    }
    void LoadFromStream(TPropertyStream &stream, int &errorAction) override
    {
        TCompositionLayer::LoadFromStream(stream, errorAction);
        if (failReading)
            throw Exception("broken");
        Number = stream.ReadInteger("Number", 0);
    }
};

class LayerTreeTest : public testing::Test
{
protected:
    void SetUp() override
    {
        RegisterPropertyStreamClass(TPropertyStreamBinary::Class());
        RegisterFolderLayerClass();
        RegisterLayerClass({"TGisDrawingLayer", NumberLayer(composition, nullptr).GetLayerClassID(),
                            [](TLayeredComposition &c, TFolderLayer *parent) {
                                return std::make_unique<NumberLayer>(c, parent);
                            }});
    }
    void TearDown() override
    {
        ClearLayerClasses();
        UnregisterPropertyStreamClasses();
        NumberLayer::failReading = false;
    }

    QByteArray Saved(TLayeredComposition &source)
    {
        TMemoryStream memory;
        {
            auto stream = CreatePropertyStreamFromStream(memory, "Layers", false,
                                                         &TPropertyStreamBinary::Class());
            source.SaveLayers(*stream);
            stream->Complete();
        }
        return memory.Bytes();
    }
    void Load(TLayeredComposition &target, const QByteArray &bytes, int errorAction)
    {
        TMemoryStream memory(bytes);
        auto stream = CreatePropertyStreamFromStream(memory, "Layers", false);
        target.LoadLayers(*stream, errorAction);
    }

    TLayeredComposition composition;
};

// Root: folder "Дороги" { number 5, folder { number 7 (hidden) } }, number 9.
void Build(TFolderLayer &root)
{
    auto *roads = root.AddNew<TFolderLayer>();
    roads->Caption = "Дороги";
    roads->Transparency = 128;
    roads->AddNew<NumberLayer>()->Number = 5;
    auto *inner = roads->AddNew<TFolderLayer>();
    auto *hidden = inner->AddNew<NumberLayer>();
    hidden->Number = 7;
    hidden->Visible = false;
    auto *last = root.AddNew<NumberLayer>();
    last->Number = 9;
    last->ScaleCheck = true;
    last->MinDrawScale = 0.5;
}

std::vector<QString> Describe(const TFolderLayer &root)
{
    std::vector<QString> lines;
    ForEachLayer(root, [&](TCompositionLayer &layer) {
        auto *number = dynamic_cast<NumberLayer *>(&layer);
        lines.push_back(QString("%1|%2|%3|%4|%5|%6|%7")
                            .arg(layer.Caption)
                            .arg(layer.SeqID())
                            .arg(layer.Visible)
                            .arg(layer.Transparency)
                            .arg(layer.ScaleCheck)
                            .arg(layer.MinDrawScale)
                            .arg(number ? number->Number : -1));
    });
    return lines;
}

TEST_F(LayerTreeTest, ATreeSavesAndReloadsIdenticallyWithStableSeqIds)
{
    Build(composition.AddOwner());
    const QByteArray bytes = Saved(composition);
    const std::vector<QString> before = Describe(composition.Root(0));
    EXPECT_EQ(composition.Root(0).GetLayer(0)->SeqID(), 2);  // the root took 1
    TLayeredComposition reloaded;
    Load(reloaded, bytes, 0);
    ASSERT_EQ(reloaded.OwnerCount(), 1);
    EXPECT_EQ(Describe(reloaded.Root(0)), before);
    EXPECT_EQ(Saved(reloaded), bytes);
}

TEST_F(LayerTreeTest, FoldersAreNumberedWhenTheirNameIsTaken)
{
    TFolderLayer &root = composition.AddOwner();
    EXPECT_EQ(root.AddNew<TFolderLayer>()->Caption, "Папка");
    EXPECT_EQ(root.AddNew<TFolderLayer>()->Caption, "Папка 1");
    EXPECT_EQ(root.AddNew<TFolderLayer>()->Caption, "Папка 2");
}

TEST_F(LayerTreeTest, VisibilityAndTransparencyFollowTheFolders)
{
    TFolderLayer &root = composition.AddOwner();
    auto *folder = root.AddNew<TFolderLayer>();
    EXPECT_EQ(folder->GetVisibleState(), 0);  // no children
    auto *layer = folder->AddNew<NumberLayer>();
    EXPECT_EQ(folder->GetVisibleState(), 1);
    auto *second = folder->AddNew<NumberLayer>();
    second->Visible = false;
    EXPECT_EQ(folder->GetVisibleState(), 2);
    folder->Transparency = 128;
    layer->Transparency = 128;
    EXPECT_EQ(layer->GetResultTransparency(), 192);
    EXPECT_TRUE(layer->IsVisibleIn(nullptr, false));
    folder->Visible = false;
    EXPECT_EQ(layer->GetResultTransparency(), 255);
    EXPECT_FALSE(layer->IsVisibleIn(nullptr, true));
}

TEST_F(LayerTreeTest, OldClassNamesMapInAnyCase)
{
    const TGUID none{};
    ASSERT_NE(FindLayerClassEntry(none, "TGraphicLayer"), nullptr);
    EXPECT_EQ(FindLayerClassEntry(none, "tgraphiclayer")->ClassName, "TGisDrawingLayer");
    EXPECT_EQ(FindLayerClassEntry(none, "TSomethingElse"), nullptr);
    EXPECT_EQ(FindLayerClassEntry(TFolderLayer::ClassID(), "")->ClassName, "TFolderLayer");
}

TEST_F(LayerTreeTest, UnreadableChildrenAreSkippedOrRaisedAndNeverHalfBuilt)
{
    Build(composition.AddOwner());
    const QByteArray bytes = Saved(composition);

    NumberLayer::failReading = true;
    TLayeredComposition skipping;
    Load(skipping, bytes, 0);
    // Only the folders are left.
    EXPECT_EQ(Describe(skipping.Root(0)).size(), 2u);

    TLayeredComposition raising;
    EXPECT_THROW(Load(raising, bytes, LayerErrorRaise), Exception);
    NumberLayer::failReading = false;

    ClearLayerClasses();
    RegisterFolderLayerClass();
    TLayeredComposition unknown;
    Load(unknown, bytes, 0);
    EXPECT_EQ(Describe(unknown.Root(0)).size(), 2u);
    TLayeredComposition strict;
    try {
        Load(strict, bytes, LayerErrorRaise);
        ADD_FAILURE() << "an unregistered class must raise";
    } catch (const ELayerClass &error) {
        EXPECT_EQ(error.Message(), "Тип слоя TGisDrawingLayer не зарегистрирован в системе");
    }
}

} // namespace

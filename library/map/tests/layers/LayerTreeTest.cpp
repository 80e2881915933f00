/*
 * Covers the layer tree as data: saving and reloading it, naming, visibility, class lookup,
 * damaged input, projections, affines and extents. NumberLayer stands in for a real layer kind,
 * and its static switches let a test change how layers made by the loader behave. Saved writes a
 * composition to binary bytes and Load reads such bytes into another one, so most storage tests
 * build a tree, pass it through both and compare texts or bytes. SetUp registers the stream and
 * layer classes this needs, and TearDown empties the registries and resets the switches.
 */
#include "library/core/streams/PropertyStreamBinary.h"
#include "library/core/streams/PropertyStreamFactories.h"
#include "library/geometry/figures/multiparts/ShapeMultipart.h"
#include "library/geometry/projections/ProjectionRegistry.h"
#include "library/geometry/projections/matrix/RotateProjection.h"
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
    // Both switches are static because the loader creates its layers through the registry, where a
    // test has no object to set them on. They outlast a test, so TearDown puts them back.
    static inline bool failReading = false;
    static inline bool projectable = false;
    bool SupportsProjection() const override { return projectable; }
    TModelRect Extent = EmptyDoubleRect;
    TModelRect GetExtent() override { return Extent; }
    int Number = 0;
    // Uses this name so that the lookup of old class names has a registered entry to lead to.
    QString GetLayerClassName() const override { return "TGisDrawingLayer"; }
    TGUID GetLayerClassID() const override { return GUIDLiteral("{0A1B2C3D-0000-4000-8000-000000000001}"); }
    void SaveToStream(TPropertyStream &stream) override
    {
        TCompositionLayer::SaveToStream(stream);
        // Keep the default equal to the one in LoadFromStream, which is what a number absent from
        // the stream is read as.
        stream.WriteInteger("Number", Number, 0);
    }
    void LoadFromStream(TPropertyStream &stream, int &errorAction) override
    {
        TCompositionLayer::LoadFromStream(stream, errorAction);
        // Throws after the base part has been read, so the failing layer is already partly filled.
        // That makes it a real trial of whether half-built layers are kept out of the tree.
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
        // The class ID comes from a virtual method, so a temporary layer without a parent is built
        // just to ask for it.
        RegisterLayerClass({"TGisDrawingLayer", NumberLayer(composition, nullptr).GetLayerClassID(),
                            [](TLayeredComposition &c, TFolderLayer *parent) {
                                return std::make_unique<NumberLayer>(c, parent);
                            }});
    }
    void TearDown() override
    {
        ClearLayerClasses();
        UnregisterPropertyStreamClasses();
        // SetUp registers no projections, but one test does, so they are cleared here for all.
        UnregisterProjectionClasses();
        NumberLayer::failReading = false;
        NumberLayer::projectable = false;
    }

    QByteArray Saved(TLayeredComposition &source)
    {
        TMemoryStream memory;
        {
            // The stream writes into memory, so it is completed and destroyed at the end of this
            // block before the bytes are taken.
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
        // No stream class is named here, unlike in Saved; the factory picks it, and binary is the
        // only one these tests register.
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
    // Visits the layers at every depth below root but not root itself, so the tree made by Build
    // gives five lines. A folder shows -1 in the place of the number.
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
    // Stops here if the tree is missing, since the next lines use Root(0).
    ASSERT_EQ(reloaded.OwnerCount(), 1);
    EXPECT_EQ(Describe(reloaded.Root(0)), before);
    // Saving again compares whatever Describe does not print.
    EXPECT_EQ(Saved(reloaded), bytes);
}

TEST_F(LayerTreeTest, FoldersAreNumberedWhenTheirNameIsTaken)
{
    TFolderLayer &root = composition.AddOwner();
    EXPECT_EQ(root.ClipRegion().GetName(), "Зона отсечения карты");
    EXPECT_EQ(root.AddNew<TFolderLayer>()->Caption, "Папка");
    EXPECT_EQ(root.AddNew<TFolderLayer>()->Caption, "Папка 1");
    EXPECT_EQ(root.AddNew<TFolderLayer>()->Caption, "Папка 2");
    // Unless a name was set, it is derived from the owner: the root speaks of the map, other
    // layers quote their current caption. SetName then replaces the derived text.
    EXPECT_EQ(root.GetLayer(2)->ClipRegion().GetName(), "Зона отсечения слоя \"Папка 2\"");
    root.GetLayer(2)->ClipRegion().SetName("Своя");
    EXPECT_EQ(root.GetLayer(2)->ClipRegion().GetName(), "Своя");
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
    // The state is 0 without children, 1 when those present are shown, and 2 for a mixture of
    // shown and hidden ones.
    EXPECT_EQ(folder->GetVisibleState(), 2);
    folder->Transparency = 128;
    layer->Transparency = 128;
    // Transparencies combine by what each lets remain: 255 - 128 is 127, 127 * 127 / 255 is about
    // 63, and 255 - 63 gives 192. Adding them would have passed the limit of 255.
    EXPECT_EQ(layer->GetResultTransparency(), 192);
    EXPECT_TRUE(layer->IsVisibleIn(nullptr, false));
    folder->Visible = false;
    // A hidden folder makes the layer count as fully transparent, whatever its own value is.
    EXPECT_EQ(layer->GetResultTransparency(), 255);
    EXPECT_FALSE(layer->IsVisibleIn(nullptr, true));
}

TEST_F(LayerTreeTest, OldClassNamesMapInAnyCase)
{
    const TGUID none{};
    ASSERT_NE(FindLayerClassEntry(none, "TGraphicLayer"), nullptr);
    // The old name, in lower case, leads to the entry registered under the current one. The check
    // before it keeps a failed lookup from being dereferenced.
    EXPECT_EQ(FindLayerClassEntry(none, "tgraphiclayer")->ClassName, "TGisDrawingLayer");
    EXPECT_EQ(FindLayerClassEntry(none, "TSomethingElse"), nullptr);
    EXPECT_EQ(FindLayerClassEntry(TFolderLayer::ClassID(), "")->ClassName, "TFolderLayer");
}

TEST_F(LayerTreeTest, UnreadableChildrenAreSkippedOrRaisedAndNeverHalfBuilt)
{
    Build(composition.AddOwner());
    const QByteArray bytes = Saved(composition);

    // Set after saving, so the bytes are sound and only the reading fails.
    NumberLayer::failReading = true;
    TLayeredComposition skipping;
    Load(skipping, bytes, 0);
    // Only the folders are left.
    EXPECT_EQ(Describe(skipping.Root(0)).size(), 2u);

    TLayeredComposition raising;
    EXPECT_THROW(Load(raising, bytes, LayerErrorRaise), Exception);
    // Switched off again, so the failures below come from the missing registration alone.
    NumberLayer::failReading = false;

    // There is no removal of a single class here: all are cleared and the folder class is put
    // back, leaving NumberLayer unknown.
    ClearLayerClasses();
    RegisterFolderLayerClass();
    TLayeredComposition unknown;
    Load(unknown, bytes, 0);
    EXPECT_EQ(Describe(unknown.Root(0)).size(), 2u);
    TLayeredComposition strict;
    // Written as try and catch because the message is compared too. ADD_FAILURE covers the case in
    // which nothing is thrown.
    try {
        Load(strict, bytes, LayerErrorRaise);
        ADD_FAILURE() << "an unregistered class must raise";
    } catch (const ELayerClass &error) {
        EXPECT_EQ(error.Message(), "Тип слоя TGisDrawingLayer не зарегистрирован в системе");
    }
}


// The points of every part as "x,y" texts, for comparisons.
std::vector<std::vector<QString>> PointTexts(const TModelPointDynMatrix &parts)
{
    // One inner list per part, so a comparison also notices points that moved from one part to
    // another.
    std::vector<std::vector<QString>> texts;
    for (const auto &part : parts) {
        auto &line = texts.emplace_back();
        for (const TModelPoint &point : part)
            line.push_back(QString("%1,%2").arg(point.X).arg(point.Y));
    }
    return texts;
}

QString PointText(const TDoublePoint &point)
{
    // Numbers come out with six significant digits, so smaller differences do not show in the
    // text.
    return QString("%1,%2").arg(point.X).arg(point.Y);
}

std::unique_ptr<TRotateProjection> QuarterTurn()
{
    auto projection = std::make_unique<TRotateProjection>();
    // The angle is in radians.
    projection->SetAngle(M_PI / 2);
    return projection;
}

TEST_F(LayerTreeTest, ClipRegionsProjectionsAffinesAndGridsSaveAndReload)
{
    // Reading a projection back needs its class registered, which only this test does.
    RegisterProjectionClass(TRotateProjection::Class());
    NumberLayer::projectable = true;
    TFolderLayer &root = composition.AddOwner();
    auto *folder = root.AddNew<TFolderLayer>();
    folder->ClipRegion().Border().SetParts({{{0, 0}, {10, 0}, {10, 10}}});
    auto *layer = folder->AddNew<NumberLayer>();
    // Two parts with different point counts, so that both the order and the borders of the parts
    // are checked.
    layer->ClipRegion().Border().SetParts({{{1, 1}, {5, 1}, {5, 5}, {1, 5}}, {{2, 2}, {3, 2}, {3, 3}}});
    layer->ClipRegion().SetSmoothMode(2);
    layer->IndividualProjection = true;
    const auto projection = QuarterTurn();
    layer->SetProjection(projection.get());
    layer->Affine().SetScale(2);
    layer->Affine().SetOffsetX(3);
    layer->IndividualGrid = true;
    layer->IndividualGridSizeX = 25;
    layer->IndividualGridColor = 0x123456;
    layer->IndividualGridType = 1;
    folder->Projected = false;
    const QByteArray bytes = Saved(composition);

    TLayeredComposition reloaded;
    // Raising makes a read error fail the test at once instead of showing up later as a missing
    // layer.
    Load(reloaded, bytes, LayerErrorRaise);
    auto *folderBack = static_cast<TFolderLayer *>(reloaded.Root(0).GetLayer(0));
    auto *layerBack = folderBack->GetLayer(0);
    EXPECT_EQ(PointTexts(folderBack->ClipRegion().Border().Parts()), PointTexts(folder->ClipRegion().Border().Parts()));
    // The folder's mode was never set and has to come back as 0, not as the 2 of its child.
    EXPECT_EQ(folderBack->ClipRegion().SmoothMode(), 0);
    EXPECT_EQ(PointTexts(layerBack->ClipRegion().Border().Parts()), PointTexts(layer->ClipRegion().Border().Parts()));
    EXPECT_EQ(layerBack->ClipRegion().SmoothMode(), 2);
    EXPECT_FALSE(folderBack->Projected);
    EXPECT_TRUE(layerBack->Projected);
    // The lines below dereference the projection, so a missing one has to stop the test.
    ASSERT_NE(layerBack->Projection(), nullptr);
    EXPECT_EQ(layerBack->Projection()->ClassType().ClassName(), "TRotateProjection");
    EXPECT_DOUBLE_EQ(static_cast<const TRotateProjection *>(layerBack->Projection())->GetAngleValue(), M_PI / 2);
    EXPECT_DOUBLE_EQ(layerBack->Affine().Scale(), 2);
    EXPECT_DOUBLE_EQ(layerBack->Affine().OffsetX(), 3);
    EXPECT_TRUE(layerBack->IndividualGrid);
    EXPECT_DOUBLE_EQ(layerBack->IndividualGridSizeX, 25);
    EXPECT_EQ(layerBack->IndividualGridColor, 0x123456);
    EXPECT_EQ(layerBack->IndividualGridType, 1);
    // Also covers what is not compared one by one above, such as IndividualProjection.
    EXPECT_EQ(Saved(reloaded), bytes);

    // A projection class that is not registered leaves the layer without one.
    UnregisterProjectionClasses();
    TLayeredComposition unknown;
    // Even in raising mode an unknown projection class is no error, in contrast to an unknown
    // layer class, which throws.
    Load(unknown, bytes, LayerErrorRaise);
    EXPECT_EQ(static_cast<TFolderLayer &>(*unknown.Root(0).GetLayer(0)).GetLayer(0)->Projection(), nullptr);
}

TEST_F(LayerTreeTest, ProjectionsFollowTheFoldersAndDriveTheSteps)
{
    NumberLayer::projectable = true;
    TFolderLayer &root = composition.AddOwner();
    auto *folder = root.AddNew<TFolderLayer>();
    auto *layer = folder->AddNew<NumberLayer>();
    const auto projection = QuarterTurn();
    root.SetProjection(projection.get());
    EXPECT_NE(root.Projection(), projection.get());  // a copy

    // The layer takes its folders' projection unless it has its own.
    EXPECT_EQ(layer->GetActualProjection(), root.Projection());
    TDoublePoint point{1, 0};
    TDoublePoint expected;
    // The expected point comes from the projection itself, so the test does not depend on which
    // way it turns.
    root.Projection()->Project(1, &point, &expected);
    // A quarter turn moves the whole length of (1, 0) into Y, so this fails if the projection does
    // nothing and the comparison below would prove little.
    ASSERT_GT(std::abs(expected.Y), 0.5);  // the quarter turn
    // Source and target are the same point, so the step has to work in place. Inverse then starts
    // from the turned point and leads back to (1, 0).
    layer->ProjectionStep().Forward(1, &point, &point);
    EXPECT_NEAR(point.X, expected.X, 1e-9);
    EXPECT_NEAR(point.Y, expected.Y, 1e-9);
    layer->ProjectionStep().Inverse(1, &point, &point);
    EXPECT_NEAR(point.X, 1, 1e-9);
    EXPECT_NEAR(point.Y, 0, 1e-9);
    EXPECT_FALSE(layer->ProjectionStep().IsLinear());

    layer->IndividualProjection = true;
    // Asking for an own projection without having one gives none; the root's is not used as a
    // substitute.
    EXPECT_EQ(layer->GetActualProjection(), nullptr);
    layer->IndividualProjection = false;
    // Switching off the folder is enough to cut the layer off, although the layer's own flag is
    // untouched.
    folder->Projected = false;
    EXPECT_FALSE(layer->IsProjected());
    EXPECT_EQ(layer->GetActualProjection(), nullptr);
    // Without an actual projection the step leaves points as they are.
    layer->ProjectionStep().Forward(1, &point, &point);
    EXPECT_EQ(PointText(point), "1,0");

    NumberLayer::projectable = false;
    // Turned on again, so that the refusal below is due only to the layer kind not supporting
    // projections.
    folder->Projected = true;
    EXPECT_FALSE(layer->CanProject());

    // The affine step maps through the layer's affine, whose changes mark the map modified.
    composition.SetModified(false);
    layer->Affine().SetScale(2);
    EXPECT_TRUE(composition.GetModified());
    // A scale of 2 takes X from 1 to 2, and Inverse brings it back to 1.
    layer->AffineStep().Forward(1, &point, &point);
    EXPECT_EQ(PointText(point), "2,0");
    layer->AffineStep().Inverse(1, &point, &point);
    EXPECT_EQ(PointText(point), "1,0");
}

TEST_F(LayerTreeTest, FlatExtentsGoThroughEachLayersChainAndSkipHiddenChildren)
{
    TFolderLayer &root = composition.AddOwner();
    auto *folder = root.AddNew<TFolderLayer>();
    EXPECT_TRUE(IsFlatRectEmpty(folder->GetFlatExtent()));
    auto *scaled = folder->AddNew<NumberLayer>();
    scaled->Extent = DoubleRect(0, 0, 10, 10);
    scaled->Affine().SetScale(2);
    auto *plain = folder->AddNew<NumberLayer>();
    plain->Extent = DoubleRect(-5, -5, 1, 1);
    auto *hidden = folder->AddNew<NumberLayer>();
    // Lies far outside the others, so counting it by mistake would push the right edge to 200.
    hidden->Extent = DoubleRect(100, 100, 200, 200);
    hidden->Visible = false;

    const TFlatRect flat = folder->GetFlatExtent();
    EXPECT_DOUBLE_EQ(flat.Left, -5);
    EXPECT_DOUBLE_EQ(flat.Bottom, -5);
    // The scaled layer reaches 10 * 2 = 20, and the plain one supplies the -5 on the other side.
    EXPECT_DOUBLE_EQ(flat.Right, 20);
    EXPECT_DOUBLE_EQ(flat.Top, 20);
    const TModelRect model = folder->GetExtent();
    // The model extent is taken before the affine, so the right edge is 10 here and not 20.
    EXPECT_DOUBLE_EQ(model.Right, 10);
    // The composition's transformator is shared, so computing an extent must not leave it bound to
    // a layer.
    EXPECT_EQ(composition.LayerTransformator().Layer(), nullptr);  // given back
}

} // namespace

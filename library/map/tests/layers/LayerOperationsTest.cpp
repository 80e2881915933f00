/*
 * Pins down what layers and folders do beyond storage: default answers, image indexes, creation by
 * command, edit permission, modified flags, change notices, tree indexes, deletion and new
 * folders. The fixture holds one composition with one root folder, and most tests add PlainLayer
 * objects below it and question them directly. PlainLayer counts content changes and
 * WatchedComposition logs arrivals and departures, so notices can be compared as plain numbers and
 * texts. A test that needs a class or companion registered does so itself, and TearDown clears
 * those registries and the properties hook.
 */
#include "library/map/layers/CompositionLayer.h"
#include "library/map/layers/LayerClasses.h"
#include "library/map/layers/LayerGui.h"
#include "library/map/layers/LayeredComposition.h"

#include <gtest/gtest.h>

#include <array>

namespace {

class PlainLayer : public TCompositionLayer
{
public:
    using TCompositionLayer::TCompositionLayer;
    static TGUID ClassID() { return GUIDLiteral("{0A1B2C3D-0000-4000-8000-0000000000A1}"); }
    QString GetLayerClassName() const override { return "TPlainLayer"; }
    TGUID GetLayerClassID() const override { return ClassID(); }
    int contentChanges = 0;
    void ContentChanged() override { ++contentChanges; }
};

// Hears which layers come and go.
class WatchedComposition : public TLayeredComposition
{
public:
    // Stays null until a test attaches its own list, and Note is silent until then. The list
    // belongs to the test and must outlive the composition.
    std::vector<QString> *events = nullptr;
    void LayerAdded(TCompositionLayer &layer) override { Note("+", layer); }
    void LayerGoing(TCompositionLayer &layer) override { Note("-", layer); }

private:
    void Note(const char *sign, TCompositionLayer &layer)
    {
        if (events)
            events->push_back(sign + layer.Caption);
    }
};

struct LayerOperationsTest : testing::Test
{
    void TearDown() override
    {
        ClearLayerClasses();
        ClearCompositionLayerGuis();
        LayerPropertiesHook = nullptr;
    }
    TLayeredComposition composition;
    // Refers into composition, so it has to be declared after it: members are initialised in order
    // of declaration.
    TFolderLayer &root = composition.AddOwner();
};

TEST_F(LayerOperationsTest, LayersAndFoldersAnswerTheBaseOperations)
{
    auto *layer = root.AddNew<PlainLayer>();
    auto *folder = root.AddNew<TFolderLayer>();
    // The columns are the answers in which the two kinds differ; the remaining checks in the loop
    // hold for both alike.
    struct Case
    {
        TCompositionLayer *layer;
        int kind;
        bool projection;
        int image;
        int openImage;
    };
    // Unregistered, the plain layer has no image.
    for (const Case &c : {Case{layer, 0, false, -1, -1}, Case{folder, 1, true, 476, 477}}) {
        SCOPED_TRACE(c.layer->GetLayerClassName().toStdString());
        EXPECT_EQ(c.layer->GetLayerKind(), c.kind);
        EXPECT_EQ(c.layer->SupportsProjection(), c.projection);
        EXPECT_EQ(c.layer->GetImageIndex(false), c.image);
        EXPECT_EQ(c.layer->GetImageIndex(true), c.openImage);
        EXPECT_FALSE(c.layer->IsDataLoaded());
        EXPECT_TRUE(c.layer->CanDelete());
        EXPECT_EQ(c.layer->GetQuickInfo({1, 2}, 0, 0), "");
        EXPECT_TRUE(c.layer->GetData().isEmpty());
        EXPECT_FALSE(c.layer->ID().IsNull());
    }
    EXPECT_NE(layer->ID(), folder->ID());

    std::vector<QString> legend;
    // The first argument, 7, comes back as the first value of the callback, and the base class
    // reports exactly one entry.
    layer->EnumLegend(7, [&](int a, const QString &text, int p1, int p2, int p3, int p4) {
        legend.push_back(QString("%1 %2 %3 %4 %5 %6").arg(a).arg(text).arg(p1).arg(p2).arg(p3).arg(p4));
    });
    EXPECT_EQ(legend, (std::vector<QString>{"7 Legend 0 1 0 1"}));
}

TEST_F(LayerOperationsTest, TheImageIndexIsTheNumberBeforeThePercentOfTheRegistration)
{
    auto *layer = root.AddNew<PlainLayer>();
    // The text up to the first percent must be a number: "3%4%" gives 3, "12" without a percent
    // still gives 12, and "x1" or nothing at all gives -1.
    const std::pair<QString, int> cases[] = {
        {"12%Рисунок", 12}, {"12", 12}, {"%Рисунок", -1}, {"", -1}, {"x1%Рисунок", -1}, {"3%4%", 3}};
    for (const auto &[text, image] : cases) {
        SCOPED_TRACE(text.toStdString());
        // Drops the entry of the previous case, so that each text is looked up alone.
        ClearLayerClasses();
        RegisterLayerClass({"TPlainLayer", PlainLayer::ClassID(), {}, text});
        EXPECT_EQ(layer->GetImageIndex(false), image);
    }
}

TEST_F(LayerOperationsTest, CommandsMakeNewLayersThroughTheClassesOwnCreationElseItsConstructor)
{
    const TLayerConstructor plain = [](TLayeredComposition &c, TFolderLayer *parent) {
        return std::make_unique<PlainLayer>(c, parent);
    };
    const TLayerConstructor asking = [](TLayeredComposition &c, TFolderLayer *parent) {
        auto layer = std::make_unique<PlainLayer>(c, parent);
        layer->Caption = "Выбранный файл";
        return layer;
    };
    const TLayerClassEntry withoutOwn{"TPlainLayer", PlainLayer::ClassID(), plain, {}, {}};
    const TLayerClassEntry withOwn{"TPlainLayer", PlainLayer::ClassID(), plain, {}, asking};
    // NewLayer only makes the layer, and root.Add puts it into the tree. With the last field empty
    // the plain constructor runs and the caption stays "Слой"; with it filled, that function takes
    // precedence.
    EXPECT_EQ(root.Add(withoutOwn.NewLayer(composition, &root))->Caption, "Слой");
    EXPECT_EQ(root.Add(withOwn.NewLayer(composition, &root))->Caption, "Выбранный файл");
    EXPECT_EQ(root.GetLayerCount(), 2);
}

TEST_F(LayerOperationsTest, EditingHooksAnswerAsALayerWithoutFigures)
{
    auto *layer = root.AddNew<PlainLayer>();
    // Starting values other than zero prove that the call writes both.
    int first = 5, last = 6;
    layer->GetEditRange(first, last);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(last, 0);
    bool changed = true;
    layer->TakeEditSelection(0, changed);
    EXPECT_FALSE(changed);
    EXPECT_TRUE(layer->AcceptsEditing());
    EXPECT_TRUE(layer->AcceptsDrawing());
    EXPECT_TRUE(layer->IsDataValid());
    EXPECT_EQ(layer->GetEditHandleCount(), 0);
    EXPECT_EQ(layer->GetDataValue(), 0.0);

    // The third element takes the value of the first, so 9 becomes 7 and the rest stay. Four
    // different numbers show which one was copied.
    std::array<std::int32_t, 4> record{7, 8, 9, 10};
    layer->AdjustEditRecord(record);
    EXPECT_EQ(record, (std::array<std::int32_t, 4>{7, 8, 7, 10}));
    // A record too short for a third element stays as it is.
    std::array<std::int32_t, 2> shortRecord{1, 2};
    layer->NormalizeEditRecord(shortRecord);
    EXPECT_EQ(shortRecord, (std::array<std::int32_t, 2>{1, 2}));
}

TEST_F(LayerOperationsTest, EditingIsOpenWhileTheFoldersAboveAreShown)
{
    auto *folder = root.AddNew<TFolderLayer>();
    auto *layer = folder->AddNew<PlainLayer>();
    struct Case
    {
        const char *name;
        std::function<void()> change;
        bool canEdit;
    };
    const Case cases[] = {
        {"shown", [] {}, true},
        // The layer's own state does not count.
        {"layer hidden", [&] { layer->Visible = false; }, true},
        {"layer transparent", [&] { layer->Transparency = 255; }, true},
        // Without a transformator the folder's scale range does not count either.
        {"folder scale-checked", [&] { folder->ScaleCheck = true, folder->MinDrawScale = 1e9; }, true},
        {"folder hidden", [&] { folder->Visible = false; }, false},
        {"folder transparent", [&] { folder->Transparency = 255; }, false},
        {"root hidden", [&] { root.Visible = false; }, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Resets all three levels, so that a case does not inherit the changes of the one before.
        // MinDrawScale keeps its 1e9, which has no effect once ScaleCheck is off.
        for (TCompositionLayer *at : {static_cast<TCompositionLayer *>(&root), static_cast<TCompositionLayer *>(folder), static_cast<TCompositionLayer *>(layer)}) {
            at->Visible = true;
            at->Transparency = 0;
            at->ScaleCheck = false;
        }
        c.change();
        // Without a transformator, both values of the flag have to give the same answer.
        EXPECT_EQ(layer->CanEdit(nullptr, false), c.canEdit);
        EXPECT_EQ(layer->CanEdit(nullptr, true), c.canEdit);
    }
    // The last case left root itself hidden, and it can still be edited, since only the folders
    // above a layer are asked.
    EXPECT_TRUE(root.CanEdit(nullptr, false));  // no folder above
}

TEST_F(LayerOperationsTest, ModifiedDataMarkTheCompositionAndStayAfterItsSave)
{
    auto *layer = root.AddNew<PlainLayer>();
    // Clears any mark left by adding the layer, so the next checks see only the effect of
    // SetModified.
    composition.SetModified(false);
    layer->SetModified(true);
    EXPECT_TRUE(layer->GetModified());
    EXPECT_TRUE(composition.GetModified());

    // The same value again changes nothing.
    composition.SetModified(false);
    // Clearing the composition left the layer's own flag set, so this call finds true already
    // there and passes nothing upwards.
    layer->SetModified(true);
    EXPECT_FALSE(composition.GetModified());
    EXPECT_TRUE(layer->GetModified());

    // Drops the layer's flag without marking the composition, unlike SetModified(true).
    layer->ClearModified();
    EXPECT_FALSE(layer->GetModified());
    EXPECT_FALSE(composition.GetModified());
}

TEST_F(LayerOperationsTest, OnlyContentChangesReachContentChanged)
{
    auto *layer = root.AddNew<PlainLayer>();
    // Content is the lowest bit of the mask: 2 lacks it and is not passed on, while 3 is 2 plus 1
    // and is.
    layer->Changed(2u);
    EXPECT_EQ(layer->contentChanges, 0);
    layer->Changed(3u);
    EXPECT_EQ(layer->contentChanges, 1);
    // Until EndUpdate the changes are held back, and the two calls then arrive as one, taking the
    // count from 1 to 2.
    layer->BeginUpdate("Правка");
    layer->Changed(1u);
    layer->Changed(1u);
    EXPECT_EQ(layer->contentChanges, 1);
    layer->EndUpdate();
    EXPECT_EQ(layer->contentChanges, 2);
}

TEST_F(LayerOperationsTest, IndexesAndWhetherAFolderHoldsLayers)
{
    auto *empty = root.AddNew<TFolderLayer>();
    auto *nested = root.AddNew<TFolderLayer>();
    auto *inner = nested->AddNew<TFolderLayer>();
    // Three folders are in the tree by now, yet folders alone do not count as layers.
    EXPECT_FALSE(root.HasLayers());
    auto *deep = inner->AddNew<PlainLayer>();
    struct Case
    {
        TCompositionLayer *layer;
        int index;
        bool hasLayers;
    };
    // The index is the place within the direct parent, and -1 for a root. One plain layer at the
    // bottom makes every folder above it answer true, while its empty neighbour stays false.
    for (const Case &c : {Case{&root, -1, true}, Case{empty, 0, false}, Case{nested, 1, true},
                          Case{inner, 0, true}, Case{deep, 0, false}}) {
        SCOPED_TRACE(c.layer->Caption.toStdString());
        EXPECT_EQ(c.layer->GetIndex(), c.index);
        if (auto *folder = dynamic_cast<TFolderLayer *>(c.layer))
            EXPECT_EQ(folder->HasLayers(), c.hasLayers);
    }
    // IndexOf looks at direct children only, and deep sits two folders further down.
    EXPECT_EQ(root.IndexOf(deep), -1);
}

TEST_F(LayerOperationsTest, DeletedLayersLeaveTheirFolderAndTellTheComposition)
{
    // Declared outside the block, so it can still be read once the composition is gone.
    std::vector<QString> events;
    {
        WatchedComposition watched;
        watched.events = &events;
        TFolderLayer &first = watched.AddOwner();
        auto *folder = first.AddNew<TFolderLayer>();
        auto *layer = folder->AddNew<PlainLayer>();
        // Set after the layer was added, which is why its arrival is logged as "Слой" and its
        // departure as "Дороги".
        layer->Caption = "Дороги";
        folder->AddNew<PlainLayer>()->Caption = "Реки";
        layer->Delete();
        ASSERT_EQ(folder->GetLayerCount(), 1);
        EXPECT_EQ(folder->GetLayer(0)->Caption, "Реки");

        // Adding a tree is not logged, but deleting one is: the expected list has "-Второе дерево"
        // and no matching plus.
        TFolderLayer &second = watched.AddOwner();
        second.Caption = "Второе дерево";
        second.Delete();
        EXPECT_EQ(watched.OwnerCount(), 1);
        EXPECT_EQ(&watched.Root(0), &first);
        // Marks the end of the block; a notice sent during destruction would land behind it.
        events.push_back("end");
    }
    // A layer constructed with its folder is named when added; the going composition frees
    // its layers silently.
    EXPECT_EQ(events, (std::vector<QString>{"+Папка", "+Слой", "+Слой", "-Дороги", "-Второе дерево", "end"}));
}

TEST_F(LayerOperationsTest, NewFoldersTakeTheGivenCaptionAndMayShowTheirProperties)
{
    // The fixture starts without companions, so this test registers the standard ones before
    // properties are shown.
    RegisterStandardLayerGuis();
    std::vector<QString> shown;
    LayerPropertiesHook = [&](TCompositionLayer &layer, int mode) {
        shown.push_back(QString("%1 %2 %3").arg(layer.Caption).arg(mode).arg(layer.GetIndex()));
    };
    EXPECT_EQ(root.AddFolder(std::nullopt, false).Caption, "Папка");
    EXPECT_EQ(root.AddFolder(std::nullopt, true).Caption, "Папка 1");
    // A given caption is taken as it is, even though "Папка" is already in use; only the default
    // one gets a number.
    EXPECT_EQ(root.AddFolder(QString("Папка"), true).Caption, "Папка");
    // The first folder was added without showing properties. The other two report mode 0 with
    // their final caption and index, so they were already in the tree when the hook ran.
    EXPECT_EQ(shown, (std::vector<QString>{"Папка 1 0 1", "Папка 0 2"}));
}

} // namespace

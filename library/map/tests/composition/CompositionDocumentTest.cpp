/*
 * Checks how a composition is stored, loaded and shown. The storage tests write it through a
 * property stream into memory or a file, then read it into another composition or look at the raw
 * entries, so an entry lost on either side shows up. The other tests work on a live composition
 * and look at bookmarks, scale texts, change events, the axes transformation and attached views. A
 * view is joined with SetComposition and detached with a null one before the test ends. Extender
 * factories are registered outside the compositions, so the test that adds one also clears them.
 */
#include "library/map/tests/composition/CompositionTesting.h"

#include "library/map/composition/CompositionStep.h"
#include "library/map/tests/MapViewFixture.h"
#include "platform/base/FormatSettings.h"
#include "platform/testing/QtPrinters.h"

#include <QTemporaryDir>
#include <cmath>
#include <numbers>

namespace {

using CompositionDocumentTest = CompositionStreamTest;

// Looks at the raw entries instead of loading the document back, because a second composition
// would fill missing entries from its defaults and hide whether they had been written.
TEST_F(CompositionDocumentTest, ANewCompositionWritesOnlyWhatDiffersFromTheDefaults)
{
    TComposition composition;
    TMemoryStream memory(Written(composition, TPropertyStreamOld::Class()));
    auto stream = CreatePropertyStreamFromStream(memory, TComposition::Signature, false);
    EXPECT_FALSE(stream->ValueExists("Caption"));
    EXPECT_FALSE(stream->ValueExists("AutoPreview"));
    EXPECT_FALSE(stream->ValueExists("Bookmarks"));
    ASSERT_TRUE(stream->OpenSection("StandardScales"));
    EXPECT_EQ(stream->ReadInteger("Count", 0), 1);
    // The one scale of a new composition is 1:1. Its Scale_0 entry is left out while KeyIndex_0 is
    // stored as 1, so a reader must take a missing scale as the default and not as a broken entry.
    EXPECT_FALSE(stream->ValueExists("Scale_0"));
    EXPECT_EQ(stream->ReadInteger("KeyIndex_0", 0), 1);
}

// Gives the stored properties values a new composition does not have, since entries equal to their
// defaults may be left out and would prove nothing. A property added to the document belongs both
// here and in the checks of the round trip below.
void Fill(TComposition &composition)
{
    composition.SetCaption("Дороги района");
    composition.Author = "Автор";
    composition.Company = "Компания";
    composition.Description = "Описание";
    composition.SetBackColor(0x123456);
    composition.AutoPreview = false;
    composition.SourceUnit = 4;
    composition.DistanceUnit = 5;
    composition.SquareUnit = 2;
    // The key index comes first here and the scale second, the reverse of the order in which
    // TStandardScale is initialised. The new scale follows the default one, so it ends up at index
    // 1.
    composition.AddStandardScale(3, 0.0005);
    composition.MinScale = 1e-6;
    composition.MaxScale = 1e6;
    composition.SetShowScrollBars(false);
    // AddBookmark returns a reference to the stored bookmark, so the assignment below replaces its
    // contents in place, including the Id it was given. No view is needed at this level.
    TContainerBookmark &bookmark = composition.AddBookmark(nullptr);
    bookmark = {{10.5, -20.25}, 3.5, "Мост", 7};
    composition.SetSystemAxes(saXup_Yright);
    composition.SetSystemAxesRotation(0.25);
}

// Holds a function and not the class itself, so the stream class is fetched only when the test
// body runs and not while the parameter list is being built.
struct FormCase
{
    const char *name;
    const TPropertyStreamClass &(*form)();
};

class CompositionFormsTest : public CompositionStreamTest,
                             public testing::WithParamInterface<FormCase>
{
};

// Runs once for each stored form. Only the writing side names the form; Read passes none, so the
// stream factory has to recognise it from the bytes.
TEST_P(CompositionFormsTest, AFullCompositionRoundTrips)
{
    TComposition source;
    Fill(source);
    // The handlers put an extra entry of their own into the same stream. Reading falls back to 0,
    // so getting 42 shows that both OnSave and OnLoad ran and met at the same place.
    source.OnSave = [](TComposition &, TPropertyStream &stream) {
        stream.WriteInteger("Mine", 42, 0);
    };
    const QByteArray bytes = Written(source, GetParam().form());

    TComposition target;
    int custom = 0;
    target.OnLoad = [&](TComposition &, TPropertyStream &stream) {
        custom = stream.ReadInteger("Mine", 0);
    };
    Read(target, bytes);
    EXPECT_EQ(custom, 42);
    EXPECT_EQ(target.Caption(), "Дороги района");
    EXPECT_EQ(target.Author, "Автор");
    EXPECT_EQ(target.Company, "Компания");
    EXPECT_EQ(target.Description, "Описание");
    EXPECT_EQ(target.BackColor(), 0x123456);
    EXPECT_FALSE(target.AutoPreview);
    EXPECT_EQ(target.SourceUnit, 4);
    EXPECT_EQ(target.DistanceUnit, 5);
    EXPECT_EQ(target.SquareUnit, 2);
    // The target starts with its own default scale, so a size of two also shows that loading
    // replaces the list. Appending to it would give three.
    ASSERT_EQ(target.StandardScales.size(), 2u);
    // The comparison is exact on purpose: a form that stores numbers as text must write enough
    // digits for 0.0005 to come back as the same double.
    EXPECT_EQ(target.StandardScales[1].Scale, 0.0005);
    EXPECT_EQ(target.StandardScales[1].KeyIndex, 3);
    EXPECT_EQ(target.MinScale, 1e-6);
    EXPECT_EQ(target.MaxScale, 1e6);
    EXPECT_FALSE(target.ShowScrollBars());
    ASSERT_EQ(target.Bookmarks().size(), 1u);
    EXPECT_EQ(target.Bookmarks()[0].FlatCenter.X, 10.5);
    EXPECT_EQ(target.Bookmarks()[0].FlatCenter.Y, -20.25);
    EXPECT_EQ(target.Bookmarks()[0].FlatDeviceScale, 3.5);
    EXPECT_EQ(target.Bookmarks()[0].Description, "Мост");
    EXPECT_EQ(target.Bookmarks()[0].Id, 7);
    EXPECT_EQ(target.SystemAxes, saXup_Yright);
    EXPECT_EQ(target.SystemAxesRotation(), 0.25);
    // Axes, rotation and scroll bars go through the property writers.
    EXPECT_TRUE(target.GetModified());
}

// The generator turns the case name into the test's suffix. GoogleTest accepts only letters,
// digits and underscores there, and the names must be unique.
INSTANTIATE_TEST_SUITE_P(AllForms, CompositionFormsTest,
                         testing::Values(FormCase{"Old", &TPropertyStreamOld::Class},
                                         FormCase{"Binary", &TPropertyStreamBinary::Class},
                                         FormCase{"Xml", &TPropertyStreamXML::Class}),
                         [](const auto &info) { return std::string(info.param.name); });

// Writes a document by hand with nothing but a caption. The composition begins with its default
// 1:1 scale, and the missing section has to empty the list, not leave that default standing.
TEST_F(CompositionDocumentTest, LoadingWithoutStandardScalesLeavesNone)
{
    TMemoryStream memory;
    {
        auto stream = CreatePropertyStreamFromStream(memory, TComposition::Signature, false,
                                                     &TPropertyStreamOld::Class());
        // The entry goes in under the same name the composition uses, and Complete must follow
        // before the bytes are taken. The block then destroys the stream ahead of the read.
        stream->WriteString("Caption", "Без масштабов", {});
        stream->Complete();
    }
    TComposition composition;
    Read(composition, memory.Bytes());
    EXPECT_TRUE(composition.StandardScales.empty());
    EXPECT_EQ(composition.Caption(), "Без масштабов");
}

// Numbers are filled from the lowest gap and not counted on from the highest. Bookmarks 1, 2 and 3
// exist, index 1 is deleted, which leaves 1 and 3, and the next one becomes number 2 with Id 2.
TEST(CompositionBookmarksTest, BookmarksReuseTheLowestFreeNumberAndId)
{
    TComposition composition;
    auto view = MakeView(200, 100);
    view->SetComposition(&composition);
    for (int i = 0; i < 3; ++i)
        composition.AddBookmark(view.get());
    EXPECT_EQ(composition.Bookmarks()[2].Description, "Закладка 3");
    EXPECT_EQ(composition.Bookmarks()[2].Id, 3);
    composition.DeleteBookmark(1);
    const TContainerBookmark &added = composition.AddBookmark(view.get());
    EXPECT_EQ(added.Description, "Закладка 2");
    EXPECT_EQ(added.Id, 2);
    // Given a view, AddBookmark takes the scale from it, so going back to the bookmark can restore
    // what was on screen.
    EXPECT_EQ(added.FlatDeviceScale, view->ViewScale());
    view->SetComposition(nullptr);
}

// The bookmark is made without a view and filled by hand, so the centre and scale found afterwards
// can only come from GotoBookmark. The centre gets a tolerance because it is worked out from the
// view's transformation, while the scale must match exactly.
TEST(CompositionBookmarksTest, GotoBookmarkCentresTheViewAtTheSavedScale)
{
    TComposition composition;
    auto view = MakeView(200, 100);
    view->SetComposition(&composition);
    TContainerBookmark &bookmark = composition.AddBookmark(nullptr);
    bookmark.FlatCenter = {500, 300};
    bookmark.FlatDeviceScale = 2;
    composition.GotoBookmark(view.get(), 0);
    TFlatPoint center;
    view->GetViewCenter(center);
    EXPECT_NEAR(center.X, 500, 1e-9);
    EXPECT_NEAR(center.Y, 300, 1e-9);
    EXPECT_EQ(view->ViewScale(), 2);
    view->SetComposition(nullptr);
}

// The larger side of the ratio carries the number: 0.0005 gives 1:2000 because 1 / 0.0005 = 2000,
// and 2.5 gives 2,5:1. Key index 10 stands for the 0 key, while 0 and 11 add no shortcut. A zero
// scale gives an empty text, as it has no ratio to show.
TEST(StandardScaleTest, TextHasTheScaleAndTheShortcut)
{
    FormatSettings comma;
    comma.DecimalSeparator = QLatin1Char(',');
    // The decimal comma holds only while this scope object lives, so the expected texts do not
    // depend on the machine's locale and later tests are not affected.
    FormatSettingsScope scope(comma);
    const struct
    {
        double scale;
        int keyIndex;
        const char *text;
    } cases[] = {
        {0.0005, 3, "1:2000 (Ctrl+3)"}, {2.5, 0, "2,5:1"}, {1, 1, "1:1 (Ctrl+1)"},
        {1, 10, "1:1 (Ctrl+0)"},        {1, 11, "1:1"},    {0, 0, ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TStandardScale({c.scale, c.keyIndex}).GetText(), c.text) << c.text;
    EXPECT_EQ(TComposition().StandardScales.front().GetText(), "1:1 (Ctrl+1)");
}

// Counts the events of one composition. The handlers capture this, so the object must not be moved
// or copied after Attach and has to exist as long as events can fire.
struct Events
{
    int modified = 0;
    int title = 0;
    void Attach(TComposition &composition)
    {
        composition.OnModified = [this](TComposition &) { ++modified; };
        composition.OnTitleChange = [this](TComposition &) { ++title; };
    }
};

// OnModified fires when the flag changes, not on each edit. The first caption raises both counts
// to 1, the same caption again does nothing, and a different one raises only the title count to 2,
// because the composition is already modified.
TEST(CompositionTitleTest, CaptionChangesFireOnlyWhatTheyMust)
{
    TComposition composition;
    Events events;
    events.Attach(composition);
    composition.SetCaption("Схема");
    EXPECT_EQ(events.modified, 1);
    EXPECT_EQ(events.title, 1);
    composition.SetCaption("Схема");
    EXPECT_EQ(events.modified, 1);
    EXPECT_EQ(events.title, 1);
    composition.SetCaption("Другая схема");
    EXPECT_EQ(events.modified, 1);
    EXPECT_EQ(events.title, 2);
}

TEST_F(CompositionDocumentTest, SaveAsStoresTheNameAndClearsModified)
{
    QTemporaryDir dir;
    const QString name = dir.filePath("Схема улиц.cmp");
    TComposition composition;
    EXPECT_EQ(composition.GetTitle(), "Безымянный");
    Events events;
    events.Attach(composition);
    // The composition is unmodified here, so the single title event comes from the new name. The
    // title is the file name without its folder and extension.
    composition.SaveAs(name);
    EXPECT_EQ(events.title, 1);
    EXPECT_EQ(composition.GetTitle(), "Схема улиц");
    EXPECT_TRUE(composition.DataFolder().isEmpty());

    // Saving again under the same name while unmodified leaves the title as it was, so no event is
    // due.
    composition.SaveAs(name);
    EXPECT_EQ(events.title, 1);
    // Setting the flag and clearing it by saving give two title events together, which takes the
    // count from 1 to 3. The title event therefore follows the modified state as well as the name.
    composition.SetModified(true);
    composition.SaveAs(name);
    EXPECT_EQ(events.title, 3);
    EXPECT_FALSE(composition.GetModified());

    TComposition reread;
    auto stream = CreatePropertyStreamFromFile(name, 0, TComposition::Signature);
    reread.ReadDocument(*stream);
    EXPECT_EQ(reread.StandardScales.size(), 1u);
}

// With default axes and no rotation the composition adds no step, so points are not sent through a
// transformation that changes nothing. The steps are plain pointers and are not deleted here.
TEST(CompositionStepTest, TheStepIsAddedOnlyForTurnedAxesAndCarriesPointsBothWays)
{
    TComposition composition;
    std::vector<TTransformationStep *> steps;
    composition.GetTransformationSteps(nullptr, steps);
    EXPECT_TRUE(steps.empty());

    composition.SetSystemAxes(saXright_Ydown);
    composition.SetSystemAxesRotation(std::numbers::pi / 2);
    composition.GetTransformationSteps(nullptr, steps);
    ASSERT_EQ(steps.size(), 1u);
    TTransformationStep &step = *steps.front();
    TDoublePoint points[] = {{3, 4}, {-1, 2}};
    const TDoublePoint original[] = {{3, 4}, {-1, 2}};
    // Input and output are the same array, so the step must read both coordinates of a point
    // before it writes either. Inverse is called in place in the same way.
    step.Forward(2, points, points);
    // y down gives (3, -4), the quarter turn then (4, 3).
    EXPECT_NEAR(points[0].X, 4, 1e-12);
    EXPECT_NEAR(points[0].Y, 3, 1e-12);
    step.Inverse(2, points, points);
    for (int i = 0; i < 2; ++i) {
        EXPECT_NEAR(points[i].X, original[i].X, 1e-12);
        EXPECT_NEAR(points[i].Y, original[i].Y, 1e-12);
    }
    // Turning just one axis round changes the handedness of the system, and the rotation added to
    // it does not undo that.
    EXPECT_TRUE(step.IsMirror());
}

// The rotation of 0.7 makes sure a step exists even for the default orientation, which would
// otherwise add none and fail the size check.
TEST(CompositionStepTest, InverseAngleUndoesForwardAngleInEveryOrientation)
{
    for (int axes = 0; axes < SystemAxesCount; ++axes) {
        TComposition composition;
        composition.SetSystemAxes(static_cast<TSystemAxes>(axes));
        composition.SetSystemAxesRotation(0.7);
        std::vector<TTransformationStep *> steps;
        composition.GetTransformationSteps(nullptr, steps);
        ASSERT_EQ(steps.size(), 1u);
        const double back = steps.front()->InverseAngle({0, 0}, steps.front()->ForwardAngle({0, 0}, 0.3));
        // Angles that differ by a whole turn are equal, so the difference is reduced to the range
        // from -pi to pi first. A result of 0.3 + 2 pi would pass as well.
        EXPECT_NEAR(std::remainder(back - 0.3, 2 * std::numbers::pi), 0, 1e-12) << axes;
    }
}

// The first view attached becomes the main container, but a colour change has to reach the others
// too.
TEST(CompositionViewsTest, BackColourGoesToEveryView)
{
    TComposition composition;
    auto first = MakeView(10, 10);
    auto second = MakeView(10, 10);
    first->SetComposition(&composition);
    second->SetComposition(&composition);
    EXPECT_EQ(composition.GetMainContainer(), first.get());
    composition.SetBackColor(0x00FF00);
    EXPECT_EQ(first->Color(), 0x00FF00);
    EXPECT_EQ(second->Color(), 0x00FF00);
    EXPECT_TRUE(composition.GetModified());
    first->SetComposition(nullptr);
    second->SetComposition(nullptr);
}

} // namespace

namespace {

// Lives in the composition and not in the extender, so a test can read the result without getting
// hold of the extender.
struct Mark
{
    int value = 0;
    int prepared = 0;
};

// Stores one number; made only for compositions of the derived kind below.
class MarkExtender : public TCompositionExtender
{
public:
    // Keeps only a reference, so the Mark has to outlive every use of the extender.
    explicit MarkExtender(Mark &mark) : mark(mark) {}
    QString Name() const override { return "Mark"; }
    void WriteTo(TPropertyStream &stream) override { stream.WriteInteger("Value", mark.value, 0); }
    void ReadFrom(TPropertyStream &stream) override { mark.value = stream.ReadInteger("Value", 0); }
    void PrepareToRead(TPropertyStream &) override { ++mark.prepared; }

private:
    Mark &mark;
};

// The type itself is what the factory looks for; a plain TComposition gets no extender from it.
struct MarkedComposition : TComposition
{
    Mark mark;
};

TEST_F(CompositionDocumentTest, ExtendersOfTheCompositionsKindStoreThemselves)
{
    // Returning null means that the factory does not serve this composition. The cast succeeds
    // only on a fully constructed object: run from the TComposition constructor it would give null
    // for a MarkedComposition too, so extenders cannot be made that early.
    RegisterCompositionExtenderFactory([](TComposition &composition) {
        auto *marked = dynamic_cast<MarkedComposition *>(&composition);
        return marked ? std::make_unique<MarkExtender>(marked->mark) : nullptr;
    });
    TComposition plain;
    EXPECT_EQ(plain.GetExtenderCount(), 0);
    MarkedComposition source;
    source.mark.value = 17;
    ASSERT_EQ(source.GetExtenderCount(), 1);
    const QByteArray bytes = Written(source, TPropertyStreamBinary::Class());
    MarkedComposition target;
    Read(target, bytes);
    EXPECT_EQ(target.mark.value, 17);
    // One load prepares the extender exactly once, whether or not the stream has data for it. An
    // extender can therefore use PrepareToRead to reset its state.
    EXPECT_EQ(target.mark.prepared, 1);
    // A stream without extender data still prepares them.
    MarkedComposition other;
    Read(other, Written(plain, TPropertyStreamOld::Class()));
    EXPECT_EQ(other.mark.prepared, 1);
    EXPECT_EQ(other.mark.value, 0);
    // The factories outlast the compositions of this test, so leaving them registered would affect
    // tests that run later.
    ClearCompositionExtenderFactories();
}

} // namespace

namespace {

// The preview is drawn as part of writing, so a composition that had no picture holds one
// afterwards. It is 256 by 256 whatever the size of the view, here 200 by 100.
TEST_F(CompositionDocumentTest, SavingRebuildsThePreviewAndStoresIt)
{
    TComposition composition;
    composition.SetBackColor(0x0000FF);
    // The composition has no contents of its own to measure, so the handler supplies the extent
    // that the preview is to cover.
    composition.OnGetFullExtent = [](TComposition &, TFlatRect &extent) {
        extent = {0, 1000, 1000, 0};
    };
    auto view = MakeView(200, 100);
    view->SetComposition(&composition);
    ASSERT_TRUE(composition.Preview().isNull());
    const QByteArray bytes = Written(composition, TPropertyStreamBinary::Class());
    view->SetComposition(nullptr);
    ASSERT_EQ(composition.Preview().size(), QSize(256, 256));

    TMemoryStream memory(bytes);
    auto stream = CreatePropertyStreamFromStream(memory, TComposition::Signature, false);
    // The summary takes the picture straight from the stream, with no composition being loaded.
    const TCompositionSummary summary = ReadDocumentSummary(*stream);
    ASSERT_EQ(summary.Preview.size(), QSize(256, 256));
    // The low byte of a colour value is red, so 0x0000FF must give a strong red and little blue.
    // Swapped channels would fail both checks.
    EXPECT_GT(summary.Preview.pixelColor(10, 10).red(), 200);  // the background colour
    EXPECT_LT(summary.Preview.pixelColor(10, 10).blue(), 50);

    TComposition reloaded;
    Read(reloaded, bytes);
    EXPECT_EQ(reloaded.Preview().size(), QSize(256, 256));

    // Without AutoPreview the kept picture is stored as it is; without one nothing is.
    TComposition plain;
    plain.AutoPreview = false;
    TMemoryStream none(Written(plain, TPropertyStreamBinary::Class()));
    EXPECT_FALSE(CreatePropertyStreamFromStream(none, TComposition::Signature, false)
                     ->ValueExists("Preview"));
    Read(plain, bytes);
    EXPECT_FALSE(plain.Preview().isNull());
    TComposition empty;
    empty.AutoPreview = false;
    // The picture from the earlier load must go when the next document has none, otherwise the
    // composition would show the preview of another document.
    Read(plain, Written(empty, TPropertyStreamBinary::Class()));
    EXPECT_TRUE(plain.Preview().isNull());
}

} // namespace

/*
 * Exercises the automation twin of a figure in both of its roles: wrapping a figure that lives
 * elsewhere, and owning a figure of its own. The fixture places a point shape at (3, 4) and
 * fetches its twin; the tests then act on one side and read the other. The figure sits in a unique
 * pointer, so a test can destroy it while still holding the twin. Errors do not arrive as
 * exceptions: a test asks Failed and ErrorMessage after the call, and they speak for the latest
 * call.
 */
#include "library/geometry/automation/FigureTwin.h"
#include "library/geometry/automation/FigureCollectionObject.h"
#include "library/geometry/automation/InterfaceReaders.h"
#include "library/geometry/figures/points/ShapePoint.h"
#include "library/geometry/tests/figures/FigureTesting.h"

#include <QVariant>

#include <gtest/gtest.h>

namespace {

// A client's coordinate transformer: doubles X, adds 1 to Y, or fails with Code.
class ScriptTransformer : public QObject
{
    Q_OBJECT

public:
    // Zero counts as success; the test sets -1 to make the twin report a failure.
    int Code = 0;
    // Q_INVOKABLE registers the method with Qt's meta-object, which lets it be called by name on a
    // plain QObject. The results are written even when Code signals a failure, so the test can see
    // whether the twin discards them.
    Q_INVOKABLE int Transform(double X, double Y, double *ResultX, double *ResultY)
    {
        *ResultX = 2 * X;
        *ResultY = Y + 1;
        return Code;
    }
};

// A client-created twin of point shapes.
class TTestPointTwin : public TCFigure
{
protected:
    // Determines which kind of figure a twin has when no figure is handed to it; with this class
    // it is a point at (0, 0) after Initialize.
    const TFigureClass &GetFigureClass() const override { return TShapePoint::Class; }
};

struct FigureTwin : ::testing::Test
{
    // Declared before the figure, which receives its address: members are destroyed in reverse
    // order, so the owner outlives the figure.
    RecordingFigureOwner owner;
    std::unique_ptr<TShapePoint> figure = std::make_unique<TShapePoint>(&owner);
    std::shared_ptr<TCFigure> twin;

    void SetUp() override
    {
        // With X 3 and Y 4 the distance to the origin is a whole 5, which the forwarding table
        // relies on.
        figure->SetPoint({3, 4});
        figure->Tag = 12;
        figure->Index = 5;
        twin = figure->GetAutomationObject();
    }
};

TEST_F(FigureTwin, TheFigureKeepsOneTwinThatWrapsIt)
{
    EXPECT_EQ(figure->GetAutomationObject(), twin);
    EXPECT_TRUE(twin->Wrapping());
    EXPECT_EQ(twin->Figure(), figure.get());
}

TEST_F(FigureTwin, ForwardsAndAnswersNeutralValuesOnceTheFigureIsGone)
{
    struct Case
    {
        const char *name;
        // A deferred call, so that the same table can run twice, once with the figure alive and
        // once after its destruction.
        std::function<QVariant()> call;
        QVariant forwarded;
        // The answer without a figure. Where 0 could be a real answer another value is used: -1
        // for the index and 1.7e308 for the distance.
        QVariant neutral;
    };
    // The lambdas use the twin only, so they stay valid after the figure is destroyed. The
    // expected type name is read from the figure while the table is built, before the reset. True
    // is answered as -1 by the twin's flags, as Get_Visible shows.
    const std::vector<Case> cases{
        {"Get_Index", [&] { return QVariant(twin->Get_Index()); }, 5, -1},
        {"Get_Tag", [&] { return QVariant(twin->Get_Tag()); }, 12, 0},
        {"Get_Visible", [&] { return QVariant(twin->Get_Visible()); }, -1, 0},
        {"Get_Selected", [&] { return QVariant(twin->Get_Selected()); }, 0, 0},
        {"Get_Protected", [&] { return QVariant(twin->Get_Protected()); }, 0, 0},
        {"Get_TypeName", [&] { return QVariant(twin->Get_TypeName()); }, figure->GetTypeName(), QString()},
        {"GetDistance", [&] { return QVariant(twin->GetDistance(0, 0, -1)); }, 5.0, 1.7e308},
        {"Get_AdjustPointCount", [&] { return QVariant(twin->Get_AdjustPointCount()); }, 1, 0},
        {"Get_PointCount", [&] { return QVariant(twin->Get_PointCount()); }, 1, 0},
        {"Get_Updating", [&] { return QVariant(twin->Get_Updating()); }, 0, 0},
        {"Get_Bounds is nil", [&] { return QVariant(twin->Get_Bounds() == nullptr); }, false, true},
        {"Get_Point is nil", [&] { return QVariant(twin->Get_Point(0) == nullptr); }, false, true},
        {"Clone is nil", [&] { return QVariant(twin->Clone(false) == nullptr); }, false, true},
        {"Get_FigureObject", [&] { return QVariant(twin->Get_FigureObject() != 0); }, true, false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.call(), c.forwarded) << c.name;
        EXPECT_FALSE(twin->Failed()) << c.name;
    }
    // From here the twin outlives its figure, because the fixture's shared pointer still holds it.
    figure.reset();
    EXPECT_EQ(twin->Figure(), nullptr);
    for (const Case &c : cases) {
        EXPECT_EQ(c.call(), c.neutral) << c.name;
        EXPECT_FALSE(twin->Failed()) << c.name;
    }
    // These two have no answer to compare, so the test can only check that they do nothing without
    // reporting an error.
    twin->Offset(1, 1);
    twin->Set_Tag(3);
    EXPECT_FALSE(twin->Failed());
}

TEST_F(FigureTwin, SettersAndSnapshotsReachTheFigure)
{
    twin->Set_Tag(-7);
    twin->Set_Selected(-1);
    EXPECT_EQ(figure->Tag, -7);
    EXPECT_TRUE(figure->GetSelected());
    // The temporary shared pointer lasts until the end of the full expression, long enough for the
    // reader to copy the coordinates out.
    const TModelPoint point = ModelPointFromInterface(twin->Get_Point(0).get());
    EXPECT_EQ(point.X, 3);
    EXPECT_EQ(point.Y, 4);
    const TFlatRect bounds = FlatRectFromInterface(twin->Get_Bounds().get());
    EXPECT_EQ(bounds.Left, 3);
    EXPECT_EQ(bounds.Top, 4);
    // The cursor is delivered twice, as the return value and through the pointer, and both have to
    // agree.
    int cursor = 0;
    EXPECT_EQ(twin->Get_AdjustPointCursor(0, &cursor), 104);
    EXPECT_EQ(cursor, 104);
}

TEST_F(FigureTwin, OffsetOfAProtectedFigureFailsWithTheMessage)
{
    twin->Set_Protected(-1);
    twin->Offset(1, 1);
    EXPECT_TRUE(twin->Failed());
    EXPECT_EQ(twin->ErrorMessage(), QStringLiteral("Фигура защищена от изменений"));
    // X is still 3, so the refused offset did not move the point before failing.
    EXPECT_EQ(figure->Point().X, 3);
    twin->Set_Protected(0);
    twin->Offset(1, 1);
    // The error of the refused offset does not stick: a later successful call leaves Failed false.
    EXPECT_FALSE(twin->Failed());
    EXPECT_EQ(figure->Point().X, 4);
}

TEST_F(FigureTwin, ASavedStateRestoresOnce)
{
    const int state = twin->SaveState();
    ASSERT_NE(state, 0);
    figure->SetPoint({10, 20});
    twin->RestoreState(state);
    EXPECT_FALSE(twin->Failed()) << twin->ErrorMessage().toStdString();
    EXPECT_EQ(figure->Point().X, 3);
    // Moved away again so that a wrongly repeated restore would show up as X 3 instead of 10.
    figure->SetPoint({10, 20});
    // Three ids that must be refused: one already used up by the restore above, zero, which
    // SaveState must not return, and one that was not handed out.
    for (int id : {state, 0, state + 1000}) {
        twin->RestoreState(id);
        EXPECT_TRUE(twin->Failed()) << id;
        EXPECT_EQ(figure->Point().X, 10);
    }
}

TEST_F(FigureTwin, TheFigureObjectIdReachesTheTwinWhileItLives)
{
    const int id = twin->Get_FigureObject();
    EXPECT_EQ(TCFigure::FromFigureObject(id), twin);
    EXPECT_EQ(TCFigure::FromFigureObject(id + 1000), nullptr);
    // The figure is still alive at this point, so the id follows the life of the twin and not that
    // of the figure.
    twin.reset();
    EXPECT_EQ(TCFigure::FromFigureObject(id), nullptr);
}

TEST_F(FigureTwin, CloneWithoutCollectionIsOwnedByItsTwin)
{
    const std::shared_ptr<QObject> clone = twin->Clone(true);
    // A plain pointer to a figure that the clone's twin owns, so clone has to stay in scope for as
    // long as copy is used.
    TFigure *copy = FigureOfTwin(clone.get());
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy, figure.get());
    EXPECT_EQ(static_cast<TShapePoint *>(copy)->Point().Y, 4);
}

// The automation object of a collection: it answers the collection first.
class TestCollectionObject : public QObject, public IFigureCollectionObject
{
public:
    explicit TestCollectionObject(TFigureCollection *Collection) : collection(Collection) {}
    TFigureCollection *GetCollectionObject() override { return collection; }

private:
    // Borrowed, so the collection has to outlive the calls made through this object.
    TFigureCollection *collection;
};

TEST_F(FigureTwin, CreateSiblingJoinsTheCollectionBehindItsArgument)
{
    RecordingCollection collection;
    RecordingFigureOwner members;
    collection.owner = &members;
    auto collectionObject = std::make_shared<TestCollectionObject>(&collection);
    collection.automation = collectionObject;

    const std::shared_ptr<QObject> sibling = twin->CreateSibling(collectionObject.get());
    ASSERT_EQ(collection.figures.size(), 1u);
    // The collection lists plain pointers, so the test takes over the new figure to have it
    // deleted. It is declared after members, its owner, and is therefore destroyed first.
    std::unique_ptr<TFigure> member(collection.figures[0]);
    EXPECT_EQ(FigureOfTwin(sibling.get()), member.get());
    EXPECT_EQ(member->Owner(), &members);
    EXPECT_EQ(sibling, member->GetAutomationObject());
    EXPECT_NE(dynamic_cast<TShapePoint *>(member.get()), nullptr);

    // Without a collection (or with an object that is none) the sibling is free, owned by its
    // twin.
    QObject notACollection;
    for (QObject *argument : {static_cast<QObject *>(nullptr), &notACollection}) {
        const std::shared_ptr<QObject> free = twin->CreateSibling(argument);
        TFigure *figureOfFree = FigureOfTwin(free.get());
        ASSERT_NE(figureOfFree, nullptr);
        EXPECT_EQ(figureOfFree->Owner(), nullptr);
        EXPECT_FALSE(static_cast<TCFigure *>(free.get())->Wrapping());
    }
    // The count is unchanged, so the free siblings did not slip into the earlier collection.
    EXPECT_EQ(collection.figures.size(), 1u);
}

TEST(ClientCreatedFigureTwin, MakesAndOwnsItsDefaultFigure)
{
    auto twin = std::make_shared<TTestPointTwin>();
    // Nothing passes a figure to this twin; the default one is expected once Initialize has run.
    twin->Initialize();
    ASSERT_NE(twin->Figure(), nullptr);
    EXPECT_FALSE(twin->Wrapping());
    EXPECT_EQ(twin->Get_Index(), -1);
    const TModelPoint point = ModelPointFromInterface(twin->Get_Point(0).get());
    EXPECT_EQ(point.X, 0);
    EXPECT_EQ(point.Y, 0);
    twin->Offset(2, 3);
    EXPECT_EQ(ModelPointFromInterface(twin->Get_Point(0).get()).Y, 3);
}

TEST_F(FigureTwin, AssignTakesTheFigureBehindAnotherTwin)
{
    TShapePoint other(TModelPoint{8, 9});
    twin->Assign(other.GetAutomationObject().get());
    EXPECT_FALSE(twin->Failed());
    EXPECT_EQ(figure->Point().X, 8);
    // A null source is accepted without an error.
    twin->Assign(nullptr);
    EXPECT_FALSE(twin->Failed());
}

TEST_F(FigureTwin, TransformRunsTheClientsTransformerOverThePoints)
{
    ScriptTransformer transformer;
    twin->Transform(&transformer);
    EXPECT_FALSE(twin->Failed()) << twin->ErrorMessage().toStdString();
    // Doubling X turns 3 into 6 and adding 1 to Y turns 4 into 5.
    EXPECT_EQ(figure->Point().X, 6);
    EXPECT_EQ(figure->Point().Y, 5);

    transformer.Code = -1;
    twin->Transform(&transformer);
    EXPECT_TRUE(twin->Failed());
    // The transformer had already written 12 for X when it returned -1; the figure keeps 6, so the
    // results of a failed call are dropped.
    EXPECT_EQ(figure->Point().X, 6);

    // An object that lacks a Transform method is an error, whereas a null transformer is accepted
    // and leaves the points alone.
    QObject notATransformer;
    twin->Transform(&notATransformer);
    EXPECT_EQ(twin->ErrorMessage(), QStringLiteral("COM-объект недоступен"));
    twin->Transform(nullptr);
    EXPECT_FALSE(twin->Failed());
    EXPECT_EQ(figure->Point().X, 6);

    figure.reset();
    // Set back to success so that a failure could come only from the missing figure.
    transformer.Code = 0;
    twin->Transform(&transformer);
    EXPECT_FALSE(twin->Failed());
}

TEST_F(FigureTwin, TheCollectionAnswersItsAutomationObject)
{
    EXPECT_EQ(twin->Get_Collection(), nullptr);
    RecordingCollection collection;
    collection.automation = std::make_shared<QObject>();
    owner.collection = &collection;
    EXPECT_EQ(twin->Get_Collection(), collection.automation);
    // The owner belongs to the fixture and outlives the local collection, so the pointer has to be
    // cleared before the collection is destroyed.
    owner.collection = nullptr;
}

} // namespace

#include "FigureTwinTest.moc"

/*
 * Builds a small set of native map, toolbar, figure and projection objects, hands their twins to
 * TwinWalk as roots and checks which classes the walk reached. The walk runs twice: once with the
 * natives alive, then again after they are destroyed while the script still holds the twins.
 * Natives owns the objects and releases them in a fixed order, allowing for figures that a script
 * call has already freed.
 */
#include "library/core/automation/TwinMembers.h"
#include "library/geometry/automation/FigureTwin.h"
#include "library/geometry/automation/PointObjects.h"
#include "library/geometry/automation/ProjectionTwin.h"
#include "library/geometry/automation/RectObjects.h"
#include "library/geometry/figures/multiparts/ShapeMultipart.h"
#include "library/geometry/figures/multiparts/ShapeMultipartValues.h"
#include "library/geometry/figures/multipoints/ShapeMultipoint.h"
#include "library/geometry/figures/points/ShapePoint.h"
#include "library/geometry/projections/Projection.h"
#include "library/geometry/projections/ProjectionClass.h"
#include "library/geometry/projections/ProjectionRegistry.h"
#include "library/geometry/projections/ProjectionUnit.h"
#include "library/map/composition/automation/CompositionTwin.h"
#include "library/map/composition/automation/ValueTwins.h"
#include "library/map/layers/CompositionLayer.h"
#include "library/map/layers/automation/LayerTwins.h"
#include "library/map/layers/LayeredComposition.h"
#include "library/map/tests/MapViewFixture.h"
#include "library/map/view/automation/ContainerTwin.h"
#include "library/toolbars/config/DocToolbars.h"
#include "library/toolbars/config/automation/ToolbarTwins.h"
#include "library/toolbars/tests/macros/TwinWalk.h"
#include "library/toolbars/macros/ScriptConversions.h"
#include "library/toolbars/macros/ScriptProject.h"
#include "library/toolbars/macros/ScriptTwinHandle.h"
#include "library/toolbars/macros/ScriptTwins.h"
#include "platform/com/SafeArray.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMetaMethod>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <gtest/gtest.h>

#include <deque>
#include <map>

namespace {

// The native libraries of a map document, a view of it, toolbars, figures of every kind and a
// projection; the roots of the walk are their twins.
struct Natives
{
    // Fills the composition and the toolbars with what Twins asks for later: a bookmark, a folder,
    // and two toolbars, the first with one item. The projection unit is initialized first because
    // the projection is created from the first registered class.
    Natives()
    {
        InitializeProjectionUnit();
        view->SetComposition(&composition);
        composition.AddBookmark(view.get());
        folder = &composition.AddOwner().AddFolder(QStringLiteral("Папка"), false);
        TUserToolbar &user = toolbars.AddUserToolbar();
        user.AddItem(0, 0, 1, QStringLiteral("Подсказка"), QStringLiteral("Кнопка"), QStringLiteral("Макрос.Запуск"));
        toolbars.AddFixedToolbar();
        projection = RegisteredProjectionClasses().front()->Create();
    }
    // Members are destroyed after this body, so without the explicit Release the projection would
    // still exist when its unit is finalized.
    ~Natives()
    {
        Release();
        FinalizeProjectionUnit();
    }
    // May run more than once: the test calls it and the destructor calls it again, when the view
    // is null and the list of figures is empty. The view lets go of the composition before it is
    // destroyed.
    void Release()
    {
        if (view)
            view->SetComposition(nullptr);
        view.reset();
        // A figure that a script deleted (Delete frees a figure outside a collection) is gone.
        for (std::size_t i = 0; i < figures.size(); ++i)
            if (!figureTwins[i]->Figure())
                (void)figures[i].release();
        figures.clear();
        projection.reset();
    }

    std::vector<std::shared_ptr<QObject>> Twins()
    {
        // Parts first: walking their owners may delete them (DeleteBookmark, LoadDefault).
        std::vector<std::shared_ptr<QObject>> twins{BookmarkTwin(composition, 0), StandardScaleTwin(composition, 0),
                                                    toolbars.GetToolbar(1).GetAutomationObject(),
                                                    toolbars.GetToolbar(0).GetAutomationObject(),
                                                    view->GetAutomationObject(), composition.GetAutomationObject(),
                                                    folder->GetAutomationObject(), toolbars.GetAutomationObject(),
                                                    projection->GetAutomationObject()};
        // The figures' twins follow the map and toolbar objects, and the last three roots are
        // value objects made just for the walk: 9 + 12 + 3 = 24 roots in all.
        twins.insert(twins.end(), figureTwins.begin(), figureTwins.end());
        twins.push_back(CreatePointObject({1, 2}, 0));
        twins.push_back(CreateModelPointObject({1, 2}, 0));
        twins.push_back(CreateModelRectObject({0, 1, 1, 0}, 0));
        return twins;
    }

    // The order of these members matters. The composition is declared before the view and so
    // outlives it, and figures must be built before figureTwins, whose initializer reads them.
    TLayeredComposition composition;
    std::unique_ptr<TCustomContainer> view = MakeView(120, 80, true);
    TFolderLayer *folder = nullptr;
    TDocToolbars toolbars;
    std::unique_ptr<TProjection> projection;
    std::vector<std::unique_ptr<TFigure>> figures = Figures();
    std::vector<std::shared_ptr<TCFigure>> figureTwins = TwinsOf(figures);

    // Keeps the order of the figures, since Release matches a figure and its twin by index. The
    // static cast relies on each figure's automation object being a TCFigure.
    static std::vector<std::shared_ptr<TCFigure>> TwinsOf(const std::vector<std::unique_ptr<TFigure>> &figures)
    {
        std::vector<std::shared_ptr<TCFigure>> twins;
        for (const auto &figure : figures)
            twins.push_back(std::static_pointer_cast<TCFigure>(figure->GetAutomationObject()));
        return twins;
    }

    // Four kinds of figure, each plain, with M and with Z, make the twelve figures.
    static std::vector<std::unique_ptr<TFigure>> Figures()
    {
        std::vector<std::unique_ptr<TFigure>> made;
        made.push_back(std::make_unique<TShapePoint>(nullptr));
        made.push_back(std::make_unique<TShapePointM>(nullptr));
        made.push_back(std::make_unique<TShapePointZ>(nullptr));
        made.push_back(std::make_unique<TShapeMultipoint>(nullptr));
        made.push_back(std::make_unique<TShapeMultipointM>(nullptr));
        made.push_back(std::make_unique<TShapeMultipointZ>(nullptr));
        made.push_back(std::make_unique<TShapePolyline>(nullptr));
        made.push_back(std::make_unique<TShapePolylineM>(nullptr));
        made.push_back(std::make_unique<TShapePolylineZ>(nullptr));
        made.push_back(std::make_unique<TShapePolygon>(nullptr));
        made.push_back(std::make_unique<TShapePolygonM>(nullptr));
        made.push_back(std::make_unique<TShapePolygonZ>(nullptr));
        return made;
    }
};

} // namespace

// Every twin class of the figures, projections, map views and documents and toolbars, reached
// from a few roots, answers every member called from a script with well-formed, missing and
// wrong arguments, and again once its native object is gone: never a crash, never a hang,
// never an opaque value, and a TypeError for every argument that is not of the member's kind.
TEST(TwinWalk, EveryMemberOfEveryTwinAnswersAScriptAliveAndDead)
{
    // The project is declared first so that it is destroyed last: the walk keeps a reference to
    // its engine and script values that belong to it.
    TScriptProject project;
    auto natives = std::make_unique<Natives>();
    TwinWalk walk(project);
    {
        UserStandIn user(natives->view.get());
        walk.Live(project, natives->Twins());
        // The destructor behind reset releases again, finds nothing left and then finalizes the
        // projection unit.
        natives->Release();
        natives.reset();
        // The twins that the script holds now have no native object behind them, and their members
        // must still answer without a TypeError or an opaque value.
        walk.Again();
    }
    const QSet<QString> reached = walk.ClassesReached();
    // The list has 32 names and there are 24 roots, so at least 8 of these classes have to be
    // found through the answers of other twins. A member that stops returning its twin shows up
    // here by the missing class name.
    for (const char *name :
         {"TCPoint", "TCFlatPoint", "TCModelPoint", "TCFlatRect", "TCModelRect", "TCShapePoint", "TCShapePointM",
          "TCShapePointZ", "TCShapeMultipoint", "TCShapeMultipointM", "TCShapeMultipointZ", "TCShapePolyline",
          "TCShapePolylineM", "TCShapePolylineZ", "TCShapePolygon", "TCShapePolygonM", "TCShapePolygonZ",
          "TCProjection", "TCCustomContainer", "TCContainerSurface", "TCContainerModeHandler", "TCComposition",
          "TCContainerBookmark", "TCStandardScale", "TCFolderLayer", "TCClipRegion", "TCClipRegionShape",
          "TCMenuVerb", "TCDocToolbars", "TCDocToolbar", "TCUserToolbar", "TCUserItem"})
        EXPECT_TRUE(reached.contains(QString::fromLatin1(name))) << name << " was not reached";
    // Events that the calls left posted are handled here, while the project and the walk still
    // exist.
    QCoreApplication::processEvents();
}

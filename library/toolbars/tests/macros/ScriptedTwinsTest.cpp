/*
 * Runs one macro from a module file through the whole chain: manager, script project, twins, and
 * the C++ view, composition and toolbars behind them. The twins and a result object are put among
 * the script's globals before the run. The outcome is then checked from both sides, by what the
 * macro read and by the state of the C++ objects.
 */
#include "library/map/composition/Composition.h"
#include "library/map/composition/automation/CompositionTwin.h"
#include "library/map/tests/MapViewFixture.h"
#include "library/map/view/automation/ContainerTwin.h"
#include "library/toolbars/config/DocToolbars.h"
#include "library/toolbars/config/automation/ToolbarTwins.h"
#include "library/toolbars/macros/ScriptProject.h"
#include "library/toolbars/macros/VbaManager.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

// A macro run through the host reaches the twins it is given: it names the composition shown
// in a view, zooms the view, reads the scale back and adds a user toolbar.
TEST(ScriptedTwins, AMacroDrivesAViewItsCompositionAndTheToolbars)
{
    TComposition composition;
    std::unique_ptr<TCustomContainer> view = MakeView(200, 100);
    view->SetComposition(&composition);
    TDocToolbars toolbars;

    QTemporaryDir folder;
    QFile module(folder.filePath(QStringLiteral("Map.mjs")));
    ASSERT_TRUE(module.open(QIODevice::WriteOnly));
    // The macro returns nothing, so it hands its readings over in the global result.
    module.write("export function Zoom() {\n"
                 "  composition.Set_Caption('Дороги района');\n"
                 "  view.SetScaleKeepCenter(4, 0);\n"
                 "  result.scale = view.Get_ViewScale();\n"
                 "  result.modified = composition.Get_Modified();\n"
                 "  toolbars.AddUserToolbar();\n"
                 "  result.toolbars = toolbars.Count();\n"
                 "}\n");
    // Closing flushes the text to disk before the project is given the file.
    module.close();

    TScriptProject project;
    project.AddModuleFile(module.fileName());
    // The project gets raw pointers below, so these shared pointers must keep the twins alive
    // until the macro has run.
    std::shared_ptr<TCCustomContainer> viewTwin = view->GetAutomationObject();
    std::shared_ptr<TCComposition> compositionTwin = composition.GetAutomationObject();
    std::shared_ptr<TCDocToolbars> toolbarsTwin = toolbars.GetAutomationObject();
    project.AddGlobalObject(QStringLiteral("view"), viewTwin.get());
    project.AddGlobalObject(QStringLiteral("composition"), compositionTwin.get());
    project.AddGlobalObject(QStringLiteral("toolbars"), toolbarsTwin.get());
    // The macro sets properties on this object without creating it, so it must exist before the
    // run.
    project.Engine().globalObject().setProperty(QStringLiteral("result"), project.Engine().newObject());

    TVbaManager manager;
    // A manager that isn't started ignores RunMacro without an error, and result would stay empty.
    manager.Start();
    manager.RunMacro(&project, QStringLiteral("Map.Zoom"));

    const QJSValue result = project.Engine().globalObject().property(QStringLiteral("result"));
    EXPECT_DOUBLE_EQ(result.property(QStringLiteral("scale")).toNumber(), 4.0);
    EXPECT_DOUBLE_EQ(view->ViewScale(), 4.0);
    // The flag arrives as the COM value for true, which is -1, not 1.
    EXPECT_EQ(result.property(QStringLiteral("modified")).toInt(), -1);
    EXPECT_EQ(composition.Caption(), QStringLiteral("Дороги района"));
    EXPECT_EQ(result.property(QStringLiteral("toolbars")).toInt(), 1);
    EXPECT_EQ(toolbars.GetCount(), 1);
    // Detached while both are alive.
    view->SetComposition(nullptr);
}

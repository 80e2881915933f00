/*
 * Fills a start-up registry with named entries, each carrying a start step, an end step or both.
 * Most entries are a single Add call, while the projection and shape code is handed the registry
 * itself. The steps are passed as function names or as lambdas that capture nothing, so they hold
 * no reference to this function's locals and stay valid after it returns.
 */
#include "import/wizard/LibraryUnits.h"

#include "library/browsers/browser/GridClasses.h"
#include "library/browsers/dialogs/VisualCalcForm.h"
#include "library/browsers/items-dialogs/InstallItemDialogs.h"
#include "library/browsers/items/DatasetBrowserItems.h"
#include "library/browsers/items/NameCase.h"
#include "library/browsers/tree/RecordProperties.h"
#include "library/controls/drawing/FontChoice.h"
#include "library/controls/progress/ProgressAbortForm.h"
#include "library/core/files/FileManager.h"
#include "library/core/progress/Progress.h"
#include "library/core/streams/PropertyStreamBinary.h"
#include "library/core/streams/PropertyStreamClasses.h"
#include "library/core/streams/PropertyStreamOld.h"
#include "library/core/streams/PropertyStreamXml.h"
#include "library/data/automation/CComponent.h"
#include "library/data/backends/BackEndStartup.h"
#include "library/data/items/ItemNamePort.h"
#include "library/data/registry/DataLayerStartup.h"
#include "library/geometry/figures/records/ShapeUnit.h"
#include "library/geometry/projections/ProjectionUnit.h"
#include "library/map/MapFileManagerHooks.h"
#include "library/map/dialogs/RasterFileType.h"
#include "library/map/dialogs/RasterLoadProgress.h"
#include "library/map/editing/VectorModes.h"
#include "library/map/export/ViewMetafileClipboard.h"
#include "library/map/layers/LayerClasses.h"
#include "library/map/layers/LayerGui.h"
#include "library/map/registrations/DrawParamsPropertyIds.h"
#include "library/map/registrations/DxfFileType.h"
#include "library/map/registrations/ExFontClipboard.h"
#include "library/toolbars/config/DefaultToolbarLayouts.h"
#include "library/toolbars/docking/ToolbarMenu.h"
#include "library/toolbars/macros/VbaManager.h"
#include "library/toolbars/plugins/PluginManager.h"
#include "library/trees/cursors/CursorLoading.h"
#include "library/trees/finder/FindRequiredFile.h"
#include "library/trees/menubutton/MenuButton.h"
#include "library/trees/properties/PropertyIds.h"
#include "platform/base/UnitStartup.h"
#include "platform/ui/forms/Hints.h"
#include "platform/ui/events/PlatformHooks.h"

// Position is part of the meaning, since entries stand in start order: a new unit belongs below
// those its start step relies on. Add takes the name, then the start step, then an optional end
// step.
void AddLibraryUnits(UnitStartup &units)
{
    // The units register here, one line each, as their subsystems are added.
    units.Add(QStringLiteral("PlatformHooks"), InstallShortCutHookFilter);
    // The empty braces fill the place of the start step, so this entry only has work to do at the
    // end.
    units.Add(QStringLiteral("Progress"), {}, ResetProgress);
    // The lambda is needed because a step takes no arguments while the registration wants a class;
    // Class() is evaluated when the step runs, not when the list is built. The two stream entries
    // below pass no end step, so this one carries the only property-stream release in the list.
    units.Add(QStringLiteral("PropertyStreamOld"),
              [] { RegisterPropertyStreamClass(TPropertyStreamOld::Class()); },
              UnregisterPropertyStreamClasses);
    units.Add(QStringLiteral("PropertyStreamBinary"),
              [] { RegisterPropertyStreamClass(TPropertyStreamBinary::Class()); });
    units.Add(QStringLiteral("PropertyStreamXML"),
              [] { RegisterPropertyStreamClass(TPropertyStreamXML::Class()); });
    // Takes the registry instead of a step, so whatever it adds gets its place in the order from
    // where this call stands.
    AddProjectionUnit(units);
    units.Add(QStringLiteral("TextDrawing"), InitializeDefaultFont);
    units.Add(QStringLiteral("ColorSelectCursor"), QueueColorSelectCursorLoader);
    units.Add(QStringLiteral("ComponentAutomation"), InitializeComponentAutomation, FinalizeComponentAutomation);
    units.Add(QStringLiteral("FileFinder"), InitializeFileFinder, FinalizeFileFinder);
    units.Add(QStringLiteral("DatabaseBackEnds"), RegisterDataBackEnds);
    // The call is made for its effect alone; the lambda drops any result.
    units.Add(QStringLiteral("DBPropertyTree"), [] { DBFieldPropertyId(); });
    units.Add(QStringLiteral("DatabaseInterface"), InitializeDataLayer, FinalizeDataLayer);
    units.Add(QStringLiteral("MenuButton"), InitializeMenuButtonUnit);
    units.Add(QStringLiteral("BrowserItems"), RegisterDatasetBrowserItems,
              UnregisterDatasetBrowserItems);
    units.Add(QStringLiteral("BrowserGrids"), RegisterBrowserGridClasses, UnregisterGridClasses);
    units.Add(QStringLiteral("BrowserItemsDialogs"), InstallBrowserItemsDialogs, UninstallBrowserItemsDialogs);
    // The end step registers an empty normalizer in place of NormalizeNameCase, so the function is
    // no longer referred to after that.
    units.Add(QStringLiteral("ItemNameCase"),
              [] { RegisterItemNameNormalizer(NormalizeNameCase); },
              [] { RegisterItemNameNormalizer({}); });
    AddShapeUnit(units);
    units.Add(QStringLiteral("PropertyIdTable"), InitPropertyIdTable);
    units.Add(QStringLiteral("Cursors"), QueueCursorLoader, FinalizeCursors);
    units.Add(QStringLiteral("VisualCalc"), InitializeVisualCalculator);
    units.Add(QStringLiteral("ProgressAbortForm"), InstallProgressAbortHandler);
    units.Add(QStringLiteral("MapFileManagerHooks"), InstallMapFileManagerHooks);
    units.Add(QStringLiteral("DxfFileType"), RegisterDxfFileType);
    units.Add(QStringLiteral("RasterFileType"), RegisterRasterFileType);
    units.Add(QStringLiteral("RasterLoadProgress"), InstallRasterLoadProgress);
    units.Add(QStringLiteral("ViewMetafileClipboard"), InstallViewMetafileRenderer);
    units.Add(QStringLiteral("DrawParams"), InitDrawParamsPropertyIds);
    units.Add(QStringLiteral("ExFonts"), RegisterExFontClipboardFormats);
    units.Add(QStringLiteral("CompositionLayers"), RegisterFolderLayerClass, ClearLayerClasses);
    units.Add(QStringLiteral("CompositionLayerGuis"), RegisterStandardLayerGuis, ClearCompositionLayerGuis);
    units.Add(QStringLiteral("VectorModes"), RegisterVectorModes, UnregisterVectorModes);
    // Only an end step is given here, as for PluginManager below: this list starts nothing for
    // either and just frees them.
    units.Add(QStringLiteral("FileManager"), {}, FreeFileManager);
    units.Add(QStringLiteral("VbaManager"), InitializeVbaManager, FinalizeVbaManager);
    units.Add(QStringLiteral("PluginManager"), {}, FreePluginManager);
    // One entry has a single end step, so the lambda joins two releases and fixes their order: the
    // popup menu goes first, then the default layouts.
    units.Add(QStringLiteral("DocToolbars"), InitializeDefaultToolbarLayouts,
              [] { FreeToolbarPopupMenu(); FinalizeDefaultToolbarLayouts(); });
    units.Add(QStringLiteral("HintTiming"), InstallHintTimingStyle);
}

#include "import/wizard/LibraryUnits.h"

#include "library/browsers/dialogs/VisualCalcForm.h"
#include "library/controls/drawing/FontChoice.h"
#include "library/trees/properties/PropertyIds.h"
#include "platform/base/UnitStartup.h"

void AddLibraryUnits(UnitStartup &units)
{
    // The units register here, one line each, as their subsystems are added.
    units.Add(QStringLiteral("TextDrawing"), InitializeDefaultFont);
    units.Add(QStringLiteral("PropertyIdTable"), InitPropertyIdTable);
    units.Add(QStringLiteral("VisualCalc"), InitializeVisualCalculator);
}

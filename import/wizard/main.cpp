// The import wizard's program: the library's units start, the data module and the wizard form
// are created, and the message loop runs until the wizard closes.
#include "import/wizard/GravelogImportForm.h"
#include "import/wizard/ImportDBModule.h"
#include "import/wizard/LibraryUnits.h"
#include "platform/base/Application.h"
#include "platform/base/UnitStartup.h"
#include "platform/ui/events/MessageLoop.h"

#include <memory>

int main(int argc, char **argv)
{
    // Forms are laid out at their design size whatever the screen's text size.
    TApplication::FixPixelsPerInch();
    TApplication application(argc, argv);
    application.setApplicationDisplayName(QStringLiteral("ImportGravelog"));

    UnitStartup units;
    AddLibraryUnits(units);
    UnitsRunning running(units);

    TImportDBModule dataModule(&application);
    auto form = std::make_unique<TGravelogImportForm>();
    SetMainForm(form.get());
    form->show();
    const int result = RunMessageLoop();
    form.reset();
    return result;
}

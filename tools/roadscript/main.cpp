// roadscript MODULE.mjs [PROCEDURE]: runs a procedure (main by default) of a JavaScript module
// against the library, with the library's units started as the import wizard starts them and
// the global `Library`. The script's console output goes to standard output; an uncaught
// error is written with its file and line to standard error and the exit code is 1.
#include "import/wizard/LibraryUnits.h"
#include "platform/base/Application.h"
#include "platform/base/UnitStartup.h"
#include "tools/roadscript/RoadScript.h"

#include <QTextStream>

#include <cstdio>

int main(int argc, char **argv)
{
    // A macro run needs no screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication application(argc, argv);
    QTextStream output(stdout);
    QTextStream errors(stderr);
    const QStringList arguments = application.arguments();
    if (arguments.size() < 2 || arguments.size() > 3) {
        errors << "roadscript MODULE.mjs [PROCEDURE]" << Qt::endl;
        return 2;
    }
    application.OnException = [&errors](QObject *, const Exception &error) { errors << error.Message() << Qt::endl; };

    UnitStartup units;
    AddLibraryUnits(units);
    UnitsRunning running(units);
    TConsoleToStream console(output);
    TRoadScript script(arguments.at(1));
    return script.Run(arguments.size() == 3 ? arguments.at(2) : QStringLiteral("main"), errors);
}

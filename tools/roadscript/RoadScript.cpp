/*
 * Loads a script module into a project that can see the library as a global object, runs one of
 * its procedures, and turns failures into text and an exit code. A separate guard redirects script
 * console messages to a stream through Qt's message handler for as long as it exists.
 */
#include "tools/roadscript/RoadScript.h"

#include "library/toolbars/macros/ScriptProject.h"
#include "library/toolbars/macros/VbaManager.h"
#include "platform/base/Exception.h"
#include "tools/roadscript/ScriptLibrary.h"

#include <QFileInfo>
#include <QTextStream>

TRoadScript::TRoadScript(const QString &ModuleFile)
    : moduleFile(ModuleFile), library(std::make_shared<TScriptLibrary>()), project(std::make_unique<TScriptProject>())
{
    project->AddGlobalObject(QStringLiteral("Library"), std::shared_ptr<QObject>(library));
    try {
        project->AddModuleFile(ModuleFile);
    } catch (const Exception &error) {
        // Kept instead of thrown, so that a module that does not load is reported by Run like any
        // other failure.
        loadError = error.Message();
    }
}

TRoadScript::~TRoadScript()
{
    // The scripts' objects go first: the views and documents they reach belong to the library.
    project.reset();
}

int TRoadScript::Run(const QString &Procedure, QTextStream &Errors)
{
    try {
        if (!loadError.isEmpty())
            throw Exception(loadError);
        if (!VbaManager)
            throw Exception(QStringLiteral("Макросы недоступны"));
        VbaManager->Start();
        // The macro is named by module and procedure: "first.run.js" with "Main" gives
        // "first.run.Main", since only the last suffix is dropped.
        VbaManager->RunMacro(project.get(), QFileInfo(moduleFile).completeBaseName() + QLatin1Char('.') + Procedure);
        return 0;
    } catch (const std::exception &error) {
        Errors << QString::fromUtf8(error.what()) << Qt::endl;
        return 1;
    }
}

namespace {
// Qt's message handler is a plain function with no user data, so its state lives here. That allows
// one redirection at a time.
QTextStream *console = nullptr;
QtMessageHandler previousHandler = nullptr;

void ConsoleHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (console && context.category && qstrcmp(context.category, "js") == 0) {
        *console << message << Qt::endl;
        return;
    }
    if (previousHandler)
        previousHandler(type, context, message);
}
} // namespace

TConsoleToStream::TConsoleToStream(QTextStream &Output)
{
    console = &Output;
    previousHandler = qInstallMessageHandler(ConsoleHandler);
}

TConsoleToStream::~TConsoleToStream()
{
    // The handler is taken out before the stream pointer is cleared, the reverse of the
    // constructor's order.
    qInstallMessageHandler(previousHandler);
    console = nullptr;
}

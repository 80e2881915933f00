/*
 * Runs the roadscript program as a child process inside a test's folder and gathers its exit code
 * and both output streams.
 */
#include "tools/roadscript/tests/RoadScriptRun.h"

#include <QProcess>
#include <gtest/gtest.h>

Outcome RoadScript(const QString &module, const QString &procedure, const QTemporaryDir &folder)
{
    QProcess process;
    process.setWorkingDirectory(folder.path());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), folder.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), folder.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(environment);
    QStringList arguments{QStringLiteral(FIXTURES_DIR "/") + module};
    // Without a second argument the program runs main.
    if (!procedure.isEmpty())
        arguments << procedure;
    process.start(QStringLiteral(ROADSCRIPT_PATH), arguments);
    EXPECT_TRUE(process.waitForFinished(60000)) << module.toStdString();
    // A crashed child is reported as -1, so it can't pass for an exit code of 0 or 1.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
}

std::string Shown(const Outcome &outcome)
{
    // Output and errors go in with one arg call, so a %3 inside the output stays as text.
    return (QStringLiteral("code %1\nout: %2\nerr: %3").arg(outcome.Code).arg(outcome.Output, outcome.Errors)).toStdString();
}

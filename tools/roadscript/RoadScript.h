#pragma once

#include <QString>

#include <memory>

class QObject;
class QTextStream;
class TScriptLibrary;
class TScriptProject;

// One macro run of roadscript: a script project made through the macro host with the module
// and the global `Library`. The library's units must be running.
class TRoadScript
{
public:
    explicit TRoadScript(const QString &ModuleFile);
    ~TRoadScript();

    TScriptProject &Project() { return *project; }
    // Runs the module's procedure: 0 when it ends, 1 when it fails, its text with file and
    // line written to Errors. A module that does not load fails the same way.
    int Run(const QString &Procedure, QTextStream &Errors);

private:
    QString moduleFile;
    std::shared_ptr<TScriptLibrary> library;
    std::unique_ptr<TScriptProject> project;
    QString loadError;
};

// Sends the scripts' console output (console.log and its kin) to Output while it lives.
class TConsoleToStream
{
public:
    explicit TConsoleToStream(QTextStream &Output);
    ~TConsoleToStream();
};

#pragma once

#include <QString>
#include <memory>

class IDictionaryLookup;
class IRoadInfoSystem;
class QObject;
class TImportDBModule;
class TImportLog;
struct TImportOptions;

// One import run: for every checked road it creates a new title (or opens the chosen one),
// lays out the title's segments between intersections and imports the road's objects into
// it, logging the run's first and last lines. The log file is opened by the caller's choice
// of name and closed at the end of the run.
class TImportEngine
{
public:
    // Without a target system every road is skipped. Row errors and the error that ends a
    // run are reported to the application's exception handler with the sender.
    TImportEngine(TImportDBModule &module, std::shared_ptr<IRoadInfoSystem> system, IDictionaryLookup &lookup,
                  TImportLog &log, QObject *sender = nullptr);

    // An error that ends the run is reported, then "Ошибок: " and "Время экспорта: " are
    // written and the log file is closed, as after the last road.
    void RunImport(const TImportOptions &options, const QString &logFileName);

private:
    TImportDBModule &module;
    std::shared_ptr<IRoadInfoSystem> system;
    IDictionaryLookup &lookup;
    TImportLog &log;
    QObject *sender;
};

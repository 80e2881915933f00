#pragma once

#include <QString>
#include <functional>
#include <memory>

class IDictionaryLookup;
class IRoadInfoSaveGroup;
class QObject;
class TImportDBModule;
class TImportLog;
struct TImportOptions;

// What every part of an import run works with: the data module's connections and queries,
// the dictionary lookup, the log, the operator's choices, the sender that row errors are
// reported with, and the target system's grouping of saves (see TTargetSaveGroup), when it
// offers one.
struct TImportEngineContext
{
    TImportDBModule &Module;
    IDictionaryLookup &Lookup;
    TImportLog &Log;
    const TImportOptions &Options;
    QObject *Sender = nullptr;
    std::shared_ptr<IRoadInfoSaveGroup> SaveGroup = nullptr;
};

// Runs the work of one source row. An error is handed to the application's exception
// handler (a silent abort is dropped there) and the caller goes on; gives whether the row
// was done without error.
bool RunRowGuarded(const TImportEngineContext &context, const std::function<void()> &row);

// The filter that narrows a settlement to its district. Filters are written as the import
// always wrote them, because a filter becomes part of the text of a stored substitution; the
// dictionary resolution spells their columns as the target database does.
QString DistrictFilter(int districtKey);

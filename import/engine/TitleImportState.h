#pragma once

#include "import/dictionaries/DictionaryLookup.h"
#include "import/engine/InsertCallbacks.h"
#include "import/engine/RoadObjectPlacement.h"
#include "platform/data/firebird/IBQuery.h"

#include <QHash>
#include <functional>
#include <memory>

class IRoadObject;
class IRoadTitle;
class TMeasurementWorkSite;
struct TImportEngineContext;

// The working state of the import of one title, which its sections share: the title, the
// source road, the object creation, the dictionary callbacks and a second source query for
// detail rows read while the source query stands on a row.
class TTitleImportState
{
public:
    TTitleImportState(const TImportEngineContext &context, std::shared_ptr<IRoadTitle> title, int roadKey);

    const TImportEngineContext &Context;
    const std::shared_ptr<IRoadTitle> Title;
    const int RoadKey;
    TRoadObjectPlacement Placement;
    const TInsertCallbacks Callbacks;
    TIBQuery DetailQuery;
    // The work site of the measurement part while it runs.
    TMeasurementWorkSite *WorkSite = nullptr;
    // The names of the source's organisations by code, each read once per title: the source
    // does not change while it is imported.
    QHash<int, QString> OrganizationNames;

    // Opens a section's statement on the data module's source query, the road key bound to
    // :ROAD_KEY, and runs every row in its own guard; gives the number of rows done without
    // error. A statement that cannot be opened raises.
    int ForEachRow(const QString &sql, const std::function<void(TCustomQuery &row)> &handleRow);

    // The key of a value in a target dictionary.
    int Lookup(const QString &value, const QString &table, const QString &keyField, const QString &nameField,
               const TInsertFieldsCallback &insertCallback = {}, const QString &filter = {},
               const QString &sourceCondition = {});
    // The same for a value of an object: the object goes to the insert callback and its name
    // to the substitution dialog's caption.
    int LookupForObject(const QString &value, const QString &table, const QString &keyField,
                        const QString &nameField, const TInsertFieldsCallback &insertCallback,
                        const QString &filter, const std::shared_ptr<IRoadObject> &object);
};

/*
 * Gives the sections of a title their access to source rows and target dictionaries. ForEachRow
 * walks the module's shared source query, while DetailQuery, set on the same database and
 * transaction, stays free for reads made from within a row.
 */
#include "import/engine/TitleImportState.h"

#include "import/wizard/ImportDBModule.h"
#include "import/engine/ImportEngineContext.h"
#include "platform/roadinfo/RoadInfoSystem.h"

// Placement is built from the member Title, since the parameter has been moved from; Title must
// therefore stay declared before Placement.
TTitleImportState::TTitleImportState(const TImportEngineContext &context, std::shared_ptr<IRoadTitle> title,
                                     int roadKey)
    : Context(context), Title(std::move(title)), RoadKey(roadKey), Placement(*Title, context.Log),
      Callbacks(context)
{
    DetailQuery.SetDatabase(&context.Module.IBDatabase);
    DetailQuery.SetTransaction(&context.Module.IBTransaction);
}

int TTitleImportState::ForEachRow(const QString &sql, const std::function<void(TCustomQuery &row)> &handleRow)
{
    // The same query serves each call, so a row handler must not call ForEachRow: that would close
    // the rows being walked. The Close before SetSQL also drops a result left open by an error
    // that ended an earlier walk.
    TIBQuery &query = Context.Module.SourceQuery;
    query.Close();
    query.SetSQL(sql);
    query.ParamByName(QStringLiteral("ROAD_KEY")).SetValue(RoadKey);
    query.Open();
    int count = 0;
    for (query.First(); !query.Eof(); query.Next()) {
        // A failed row is not counted: 10 rows with 2 failures give 8.
        if (RunRowGuarded(Context, [&] { handleRow(query); }))
            ++count;
    }
    query.Close();
    return count;
}

int TTitleImportState::Lookup(const QString &value, const QString &table, const QString &keyField,
                              const QString &nameField, const TInsertFieldsCallback &insertCallback,
                              const QString &filter, const QString &sourceCondition)
{
    return Context.Lookup.LookupDictionaryKey(value, table, keyField, nameField, insertCallback, filter, {},
                                              sourceCondition);
}

int TTitleImportState::LookupForObject(const QString &value, const QString &table, const QString &keyField,
                                       const QString &nameField, const TInsertFieldsCallback &insertCallback,
                                       const QString &filter, const std::shared_ptr<IRoadObject> &object)
{
    return Context.Lookup.LookupDictionaryKey(value, table, keyField, nameField, insertCallback, filter, object, {},
                                              GetRoadObjectName(object));
}

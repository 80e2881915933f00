/*
 * Shared last step for a roadside object's row: a dictionary key is found by description, and the
 * object is saved with the optional parts of its row placed before and after the save.
 */
#include "import/sections/RoadsideObjectRows.h"

#include "import/engine/ObjectAttributes.h"
#include "import/engine/TitleImportState.h"
#include "platform/data/dataset/DataSet.h"
#include "platform/roadinfo/RoadObjects.h"

int DescriptionKey(TTitleImportState &state, const QString &value, const QString &table, const QString &keyField)
{
    return state.Lookup(value, table, keyField, QStringLiteral("Описание"));
}

void SaveRoadsideObject(TObjectAttributes &attributes, const std::shared_ptr<IRoadObject> &object, TCustomQuery &row,
                        TRoadsideTail tail)
{
    if (tail.Attributes)
        attributes.GetSettlementKey(*object, row);
    // The save does not depend on the tail: conditionOnlyTail still stores the object before its
    // condition is imported.
    object->Save();
    if (tail.Passport)
        attributes.ImportObjectPassport(*object, TextOf(row, "NAME_DOC"), TextOf(row, "NUM_DOC"),
                                        row.FieldByName(QStringLiteral("DATE_DOC")).Value());
    if (tail.Condition)
        attributes.ImportConditionMeasurement(row, object);
}

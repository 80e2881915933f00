#pragma once

#include "platform/data/dataset/DataSetBase.h"

#include <QStringList>

// What the parts of the dataset share.

inline bool IsEditing(TDataSetState state)
{
    return state == dsEdit || state == dsInsert;
}

// Names separated by ";", each trimmed.
inline QStringList SplitNames(const QString &names)
{
    QStringList list = names.split(QLatin1Char(';'));
    for (QString &name : list)
        name = name.trimmed();
    return list;
}

// Sets a state for a scope and puts the former one back at its end, whatever happens.
class TDataSet::StateScope
{
public:
    StateScope(TDataSet &dataSet, TDataSetState temporary, TDataRecord *record)
        : dataSet(dataSet), savedState(dataSet.state), savedRecord(dataSet.readingRecord)
    {
        dataSet.state = temporary;
        dataSet.readingRecord = record;
    }
    ~StateScope()
    {
        dataSet.state = savedState;
        dataSet.readingRecord = savedRecord;
    }

private:
    TDataSet &dataSet;
    TDataSetState savedState;
    TDataRecord *savedRecord;
};

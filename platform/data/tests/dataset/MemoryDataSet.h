#pragma once

#include "platform/data/clientdataset/ClientDataSet.h"

#include <QDate>
#include <QStringList>

// A client dataset of a few road records: ID, NAME, BORN (date), PRICE (float).
//   1 Москва    01.05.2024  2.5
//   2 москва-2  02.05.2024  null
//   3 Tver      null        10
//   4 null      15.06.2023  0
class RoadsDataSet : public TClientDataSet
{
public:
    RoadsDataSet();
    void AddRoad(int id, const QVariant &name, const QVariant &born, const QVariant &price);
    // The IDs of the records in view order, joined with ",".
    QString Ids();

    // Raises on the next Post or Delete as a database would, once.
    QString failNextWrite;

protected:
    void ApplyRecordChange(TRecordChange &change) override;
};

// The message of the EDatabaseError that the action raises; empty (and a failure) when none.
template <typename Action>
QString DatabaseErrorOf(Action action)
{
    try {
        action();
    } catch (const EDatabaseError &error) {
        return error.Message();
    }
    return QString();
}

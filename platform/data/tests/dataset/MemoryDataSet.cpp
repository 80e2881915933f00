/*
 * Builds an in-memory dataset of four records that the dataset and filter tests share, and lets a
 * test make one write fail. The constructor defines the fields, creates the dataset and posts the
 * rows through AddRoad, in that order, because records can be appended only once the fields exist
 * and the dataset is open.
 */
#include "MemoryDataSet.h"

RoadsDataSet::RoadsDataSet()
{
    FieldDefs().Add(QStringLiteral("ID"), ftInteger, 0, true);
    FieldDefs().Add(QStringLiteral("NAME"), ftWideString, 40);
    FieldDefs().Add(QStringLiteral("BORN"), ftDate);
    FieldDefs().Add(QStringLiteral("PRICE"), ftFloat);
    CreateDataSet();
    AddRoad(1, QStringLiteral("Москва"), QDate(2024, 5, 1), 2.5);
    AddRoad(2, QStringLiteral("москва-2"), QDate(2024, 5, 2), QVariant());
    AddRoad(3, QStringLiteral("Tver"), QVariant(), 10.0);
    AddRoad(4, QVariant(), QDate(2023, 6, 15), 0.0);
    First();
}

void RoadsDataSet::AddRoad(int id, const QVariant &name, const QVariant &born, const QVariant &price)
{
    Append();
    FieldByName(QStringLiteral("ID")).SetValue(id);
    FieldByName(QStringLiteral("NAME")).SetValue(name);
    FieldByName(QStringLiteral("BORN")).SetValue(born);
    FieldByName(QStringLiteral("PRICE")).SetValue(price);
    Post();
}

QString RoadsDataSet::Ids()
{
    // Reads by view index instead of stepping with Next, so a test can list the records and then
    // still check the current one.
    QStringList ids;
    for (int i = 0; i < ViewRecordCount(); ++i)
        ids << RecordValue(i, FieldByName(QStringLiteral("ID"))).toString();
    return ids.join(QLatin1Char(','));
}

void RoadsDataSet::ApplyRecordChange(TRecordChange &)
{
    if (failNextWrite.isEmpty())
        return;
    // The text is copied and cleared before the throw, so the write after the failed one goes
    // through.
    const QString message = failNextWrite;
    failNextWrite.clear();
    throw EDatabaseError(message);
}

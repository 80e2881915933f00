#pragma once

#include <QString>
#include <QVariant>
#include <memory>

class IRoadEvent;
class IRoadObject;
class TCustomQuery;
class TTitleImportState;

// The attributes, documents, defects and condition that many kinds of roadside objects share,
// read from the source row or from the source tables of a structure. Source lookups run on
// the data module's source dictionary query, the defects on the title's detail query.
class TObjectAttributes
{
public:
    explicit TObjectAttributes(TTitleImportState &state);

    // The target key of a source organisation; "не известно" when the code names none.
    int GetOrganizationKey(const QVariant &organizationCode);
    // Settlement, organisation, balance cost, settlement distance, commission and
    // decommission dates, each from its column when the row has it.
    void GetSettlementKey(IRoadObject &object, TCustomQuery &row);
    // The passport document: "<name> № <number>" with the year of its date. Nothing when
    // name, number and date are all empty; a null date gives no year.
    void ImportObjectPassport(IRoadObject &object, const QString &name, const QString &number,
                              const QVariant &date);
    // The documents of a structure (ELEM_70); nothing for a key of 0 or less.
    void ImportObjectDocuments(IRoadObject &object, int structureKey);
    // A new monitoring event of the object on the date; a null date sets no date and no end.
    std::shared_ptr<IRoadEvent> CreateMonitoringEvent(const std::shared_ptr<IRoadObject> &object,
                                                      const QVariant &date);
    // The defects of a structure (ELEM_71), under one monitoring event of the first row's date.
    void ImportObjectDefects(int structureKey, const std::shared_ptr<IRoadObject> &object);
    // The row's condition (KOD_SPR36) as a measurement of the object's first event; a code
    // outside the condition table leads to no measurement.
    void ImportConditionMeasurement(TCustomQuery &row, const std::shared_ptr<IRoadObject> &object);

private:
    QString OrganizationName(const QVariant &organizationCode);
    void SetSettlement(IRoadObject &object, const QVariant &settlementCode);

    TTitleImportState &state;
};

// The condition value the target takes for a source condition code; 0 outside the table.
int TargetCondition(int sourceCode);

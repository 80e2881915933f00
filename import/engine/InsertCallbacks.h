#pragma once

#include "import/dictionaries/DictionaryLookup.h"

struct TImportEngineContext;

// The callbacks that complete a new row of a target dictionary with the columns it needs
// beside its name, from the source database (on the data module's source dictionary query)
// and the target (on its target dictionary query). Every value is bound.
class TInsertCallbacks
{
public:
    explicit TInsertCallbacks(const TImportEngineContext &context);

    // "Район": "Код_Региона" of the district's region, added to "Регион" when missing.
    TInsertFieldsCallback District() const;
    // "Населенный_пункт": "Код_Района" and "Код_типа_НП" of the settlement, found by name
    // within the source condition (the settlement's district and region codes).
    TInsertFieldsCallback Settlement() const;
    // "Организация": its address and the seven role flags.
    TInsertFieldsCallback Organization() const;
    // "Справочник_расположений": "Справа".
    TInsertFieldsCallback Location() const;
    // "Справочник_типов_знаков": "Наименование" of the sign number, marked " !?".
    TInsertFieldsCallback RoadSign() const;
    // "Справочник_типов_событий": the object's class and subtype.
    TInsertFieldsCallback ObjectSubtype() const;
    // "Справочник_типов_дефектов": the event type and the three position flags.
    TInsertFieldsCallback EventType(int eventTypeKey) const;
    // "Справочник_видов_измерений": a one-value condition score of the object's kind.
    TInsertFieldsCallback MeasurementKind() const;

    // The source condition that narrows a settlement to its district and region codes.
    static QString SettlementSourceCondition(const QVariant &districtCode, const QVariant &regionCode);

private:
    const TImportEngineContext &context;
};

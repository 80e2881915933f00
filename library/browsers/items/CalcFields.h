#pragma once

#include "library/core/automation/ComAutoObject.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

class TCCalcField;
class TCCalcFields;
class TPropertyStream;
class TStream;

// The definition of one calculated field: its name, the platform's field-type ordinal of its
// values (kept as the stored byte), the expression over the other fields, and the size of a
// string value.
class TCalcField : public TAutomationObjectHolder
{
public:
    QString FieldName;
    std::uint8_t DataType = 1;
    QString Expression;
    std::int32_t FieldSize = 0;

    void Assign(const TCalcField &source);
    void SaveToPropertyStream(TPropertyStream &stream) const;
    void LoadFromPropertyStream(TPropertyStream &stream);
    // The old binary record; a newer version raises EVersionMismatch naming "TCalcField".
    void LoadFromStream(TStream &stream);
    // The calculated-field dialog; false until the dialogs are installed.
    bool Edit();

    std::shared_ptr<TCCalcField> GetAutomationObject();

protected:
    std::shared_ptr<TComAutoObject> CreateTwin() override;
};

// The owning, ordered list of calculated-field definitions of a browser item list.
class TCalcFields : public TAutomationObjectHolder
{
public:
    TCalcFields() = default;
    ~TCalcFields() override;

    int GetCount() const { return int(items.size()); }
    // Raises ERangeError for an index outside the list.
    TCalcField &GetItem(int index) const;
    TCalcField &Add();
    // Raises ERangeError for an index outside the list.
    void Delete(int index);
    void Clear();

    // The section "CalcFields" is written by the caller around this.
    void SaveToPropertyStream(TPropertyStream &stream) const;
    // Clears, then reads the "CalcField_" sections present below the stored "Count".
    void LoadFromPropertyStream(TPropertyStream &stream);
    // Clears, then reads the old binary list; what was read before an error stays.
    void LoadFromStream(TStream &stream);

    std::shared_ptr<TCCalcFields> GetAutomationObject();

protected:
    std::shared_ptr<TComAutoObject> CreateTwin() override;

private:
    std::vector<std::unique_ptr<TCalcField>> items;
};

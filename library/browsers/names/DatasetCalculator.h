#pragma once

#include "library/browsers/calculator/ExpressionCalculator.h"
#include "library/browsers/names/CalculatorDataset.h"

#include <QPointer>
#include <optional>

struct AggregateExpression;

// A calculator whose names are first the fields of a dataset's current record, and which
// totals over all records: "#", SUM, MIN, MAX or AVG, an inner expression in parentheses and
// an optional format part (#SUM(LENGTH)%.2f км) give a text of kind erAggregate. The dataset
// is not owned; the calculator forgets it when it is destroyed.
class TCustomDatasetCalculator : public TCalculator
{
    Q_OBJECT

public:
    explicit TCustomDatasetCalculator(QObject *owner = nullptr);

    void GetVariableValue(const QString &name, TExpResult &result) override;
    void Calculate() override;
    // Asked before each record of an aggregate whether it counts.
    virtual bool IncludeRecord();

    CalculatorDataset *Dataset() const { return dataset; }
    bool NoCalcFields() const { return noCalcFields; }
    void SetNoCalcFields(bool value)
    {
        noCalcFields = value;
        DisarmExpression();
    }

protected:
    std::optional<CompiledNamesKey> CompiledNamesState() const override;
    std::optional<CompiledName> ResolveCompiledName(const QString &name) override;
    void CompiledVariableValue(const CompiledName &resolved, const QString &name, TExpResult &result) override;
    void SetDatasetValue(CalculatorDataset *value)
    {
        dataset = value;
        DisarmExpression();
    }

private:
    bool HasOpenDataset() const { return dataset && dataset->Active(); }
    // CompiledNamesState without the virtual call, for each calculation.
    std::optional<CompiledNamesKey> NamesState() const;
    // NamesState() == Key for a key that NamesState gave since the dataset and NoCalcFields
    // were last set, in fewer steps.
    bool NamesStateStill(const CompiledNamesKey &key) const;
    // Calculate for a text that does not run on reals: a total, or the text's evaluation.
    void CalculateText();
    // A field's value as a name's value.
    void FieldNameValue(const CalculatorField &field, TExpResult &result) const;
    void CalculateAggregate(const AggregateExpression &aggregate);
    // The record's value for the aggregate; nothing when it fails (LastResult then says why).
    std::optional<double> RecordValue(CalculatorField *namedField, const QString &inner);

    QPointer<CalculatorDataset> dataset;
    bool noCalcFields = false;
};

// The dataset calculator that the system creates.
class TDatasetCalculator : public TCustomDatasetCalculator
{
    Q_OBJECT
    Q_PROPERTY(CalculatorDataset *Dataset READ Dataset WRITE SetDataset)
    Q_PROPERTY(bool NoCalcFields READ NoCalcFields WRITE SetNoCalcFields)

public:
    using TCustomDatasetCalculator::TCustomDatasetCalculator;

    void SetDataset(CalculatorDataset *value) { SetDatasetValue(value); }
};

// A field's value in the current record by the field's class; a null field gives the empty
// value of its class, a field that fails to read an empty string.
TExpResult FieldValue(const CalculatorField &field);

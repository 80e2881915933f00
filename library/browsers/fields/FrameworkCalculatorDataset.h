#pragma once

#include "library/browsers/names/CalculatorDataset.h"

#include <QPointer>
#include <memory>
#include <vector>

class TDataSet;
class TField;

// The platform's dataset as the calculator reads it: its fields by name and its records. The
// fields are those of the dataset when the adapter is made; a field freed later reads as
// missing. The dataset is not owned.
class FrameworkCalculatorDataset : public CalculatorDataset
{
    Q_OBJECT

public:
    explicit FrameworkCalculatorDataset(TDataSet &dataSet);
    ~FrameworkCalculatorDataset() override;

    bool Active() const override;
    int FieldCount() const override { return int(fields.size()); }
    CalculatorField *Field(int index) const override;
    CalculatorField *FindField(const QString &name) const override;
    int RecordCount() const override;
    void First() override;
    void Next() override;
    bool Eof() const override;

private:
    QPointer<TDataSet> dataSet;
    std::vector<std::unique_ptr<CalculatorField>> fields;
};

// How the calculator reads a field of a type.
CalculatorFieldClass CalculatorClassOf(const TField &field);

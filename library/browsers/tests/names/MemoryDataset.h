#pragma once

#include "library/browsers/names/CalculatorDataset.h"

#include <QVariant>
#include <memory>
#include <vector>

// An in-memory table for the calculator: columns of values (a null QVariant is a null value),
// read by the field classes as the dataset framework reads them.
class MemoryDataset : public CalculatorDataset
{
    Q_OBJECT

public:
    struct Column
    {
        QString name;
        CalculatorFieldClass fieldClass = CalculatorFieldClass::Float;
        std::vector<QVariant> values;
        bool dataField = true;
    };

    explicit MemoryDataset(std::vector<Column> columns);
    ~MemoryDataset() override;

    bool Active() const override { return active; }
    void SetActive(bool value);
    int FieldCount() const override { return int(fields.size()); }
    CalculatorField *Field(int index) const override;
    CalculatorField *FindField(const QString &name) const override;
    int RecordCount() const override;
    void First() override { row = 0; }
    void Next() override;
    bool Eof() const override { return row >= RecordCount(); }

    // Without a stamp the calculator looks names up at every evaluation.
    void SetStamped(bool value);
    // Renames a field, with a new stamp when the table keeps one.
    void RenameColumn(int index, const QString &name);

    int Row() const { return row; }
    const Column &ColumnAt(int index) const { return columns[std::size_t(index)]; }

private:
    // A new stamp for the fields, when the table keeps one.
    void FieldSetChanged();

    std::vector<Column> columns;
    std::vector<std::unique_ptr<CalculatorField>> fields;
    int row = 0;
    bool active = true;
    bool stamped = true;
};

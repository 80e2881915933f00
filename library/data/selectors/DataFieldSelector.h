#pragma once

#include "library/controls/combos/AutoSizeComboBox.h"

#include <functional>

class TField;
class TLinkedDataset;

// Asked for every listed field; clearing accept hides it.
using TFieldFilterEvent = std::function<void(QObject *sender, TField &field, bool &accept)>;

// The last combo of the chain: the fields of a dataset definition, in the dataset's order,
// without large-object, binary and structured fields. Free text may be typed.
class TDataFieldSelector : public TAutoSizeComboBox
{
    Q_OBJECT
public:
    explicit TDataFieldSelector(QWidget *parent = nullptr);

    TFieldFilterEvent OnFieldFilterEvent;

    void SetDataset(TLinkedDataset *definition);
    TLinkedDataset *Dataset() const { return dataset; }
    // Selects the listed field of that name (else the none item or nothing); the text
    // becomes name in any case.
    void SetFieldName(const QString &name);
    QString GetFieldName() const { return currentText(); }

    // Rebuilds the list with the new none item, keeping the text.
    void SetNoneText(const QString &value);

protected:
    void FillItems() override;

private:
    void Refill();
    TLinkedDataset *dataset = nullptr;
    QString remembered;
};

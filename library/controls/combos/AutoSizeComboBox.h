#pragma once

#include "library/controls/combos/ComboEdit.h"

// A drop-down list that fills itself: descendants supply the items in FillItems, and a "none"
// entry (its own NoneText, not a placeholder) can head the list.
class TAutoSizeComboBox : public TCustomComboEdit
{
    Q_OBJECT
    Q_PROPERTY(QString NoneText READ NoneText WRITE SetNoneText)

public:
    explicit TAutoSizeComboBox(QWidget *parent = nullptr);

    QString NoneText() const { return noneEntry; }
    // Rebuilds the list with the new entry.
    void SetNoneText(const QString &value);

    // Refills the list: nothing for the base class itself or while the form is being built.
    void UpdateItems();

protected:
    // Descendants clear the items and add their entries.
    virtual void FillItems();

private:
    QString noneEntry;
};

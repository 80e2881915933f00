#pragma once

#include "library/controls/edits/ComplexEdit.h"

#include <QString>
#include <utility>
#include <vector>

// A complex edit whose value is an integer: the arrows step it by 1, 10 or 100, and the limit
// keys record what they set. Notifications are collected with the text of their moment.
class CountingEdit : public TCustomComplexEdit
{
public:
    explicit CountingEdit(QWidget *parent = nullptr) : TCustomComplexEdit(parent)
    {
        OnModify = [this](QObject *, TModifyReason reason) { modifies.emplace_back(reason, EditText()); };
        OnChange = [this](QObject *) { ++changes; };
    }
    ~CountingEdit() override { FinishPendingModify(); }

    // The value setter of a descendant: a program's write, notified as such.
    void SetValue(int value)
    {
        WriteTextByProgram(QString::number(value));
        Modify(mrManual);
    }

    std::vector<std::pair<TModifyReason, QString>> modifies;
    int changes = 0;
    std::vector<TLimitValue> limits;

protected:
    void StepValue(TUpDownDirection direction) override
    {
        static const int steps[] = {1, -1, 10, -10, 100, -100};
        WriteTextByProgram(QString::number(EditText().toInt() + steps[direction]));
    }
    void SetLimitValue(TLimitValue kind) override { limits.push_back(kind); }
};

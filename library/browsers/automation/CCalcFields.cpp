/*
 * Gives automation clients access to a list of calculated-field definitions. The methods look the
 * list up again on each call, do nothing or answer 0 or an empty pointer when it is gone, and
 * return definitions as their shared twins.
 */
#include "library/browsers/automation/CCalcFields.h"

#include "library/browsers/automation/CCalcField.h"
#include "library/browsers/items/CalcFields.h"

TCCalcFields::TCCalcFields(TCalcFields *fields) : TComAutoObject(fields) {}

TCalcFields *TCCalcFields::Fields() const
{
    return static_cast<TCalcFields *>(Object());
}

int TCCalcFields::GetCount()
{
    return SafeCall([&] {
        TCalcFields *fields = Fields();
        return fields ? fields->GetCount() : 0;
    });
}

std::shared_ptr<TCCalcField> TCCalcFields::GetItem(int Index)
{
    return SafeCall([&]() -> std::shared_ptr<TCCalcField> {
        TCalcFields *fields = Fields();
        return fields ? fields->GetItem(Index).GetAutomationObject() : nullptr;
    });
}

void TCCalcFields::Clear()
{
    SafeCall([&] {
        if (TCalcFields *fields = Fields())
            fields->Clear();
        return true;
    });
}

std::shared_ptr<TCCalcField> TCCalcFields::Add()
{
    return SafeCall([&]() -> std::shared_ptr<TCCalcField> {
        TCalcFields *fields = Fields();
        // The native list creates the entry; the caller gets its twin and fills it in through the
        // setters there.
        return fields ? fields->Add().GetAutomationObject() : nullptr;
    });
}

void TCCalcFields::Delete(int Index)
{
    SafeCall([&] {
        if (TCalcFields *fields = Fields())
            fields->Delete(Index);
        return true;
    });
}

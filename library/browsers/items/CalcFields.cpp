/*
 * Copies, edits and stores calculated-field definitions. The list owns each definition through a
 * unique_ptr, so Delete and Clear free it and end any reference from GetItem or Add. Both types
 * obtain their automation object through GetTwin, with CreateTwin building it on the plain this
 * pointer.
 */
#include "library/browsers/items/CalcFields.h"

#include "library/browsers/automation/CCalcField.h"
#include "library/browsers/automation/CCalcFields.h"
#include "library/browsers/items/BrowserItemsDialogs.h"
#include "platform/base/RangeError.h"

void TCalcField::Assign(const TCalcField &source)
{
    FieldName = source.FieldName;
    DataType = source.DataType;
    Expression = source.Expression;
    FieldSize = source.FieldSize;
}

bool TCalcField::Edit()
{
    const auto &edit = BrowserItemsDialogs().EditCalcField;
    // An uninstalled dialog is an empty std::function, which tests false, so nothing is called.
    return edit && edit(*this);
}

std::shared_ptr<TCCalcField> TCalcField::GetAutomationObject()
{
    // The unchecked cast relies on CreateTwin making exactly this type.
    return std::static_pointer_cast<TCCalcField>(GetTwin());
}

std::shared_ptr<TComAutoObject> TCalcField::CreateTwin()
{
    return std::make_shared<TCCalcField>(this);
}

TCalcFields::~TCalcFields() = default;

TCalcField &TCalcFields::GetItem(int index) const
{
    if (index < 0 || index >= GetCount())
        throw ERangeError(RangeErrorMessage());
    return *items[std::size_t(index)];
}

TCalcField &TCalcFields::Add()
{
    // Growing the vector moves only the pointers, so earlier references stay valid.
    items.push_back(std::make_unique<TCalcField>());
    return *items.back();
}

void TCalcFields::Delete(int index)
{
    if (index < 0 || index >= GetCount())
        throw ERangeError(RangeErrorMessage());
    items.erase(items.begin() + index);
}

void TCalcFields::Clear()
{
    items.clear();
}

std::shared_ptr<TCCalcFields> TCalcFields::GetAutomationObject()
{
    return std::static_pointer_cast<TCCalcFields>(GetTwin());
}

std::shared_ptr<TComAutoObject> TCalcFields::CreateTwin()
{
    return std::make_shared<TCCalcFields>(this);
}

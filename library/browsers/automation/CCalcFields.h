#pragma once

#include "library/core/automation/ComAutoObject.h"
#include "platform/com/Guid.h"

#include <memory>

class TCalcFields;
class TCCalcField;

// The automation twin of a list of calculated-field definitions, in the interface's order.
// A bad index fails the call; once the list is gone every call succeeds with a neutral answer.
class TCCalcFields : public TComAutoObject
{
    Q_OBJECT

public:
    static constexpr TGUID InterfaceId = GUIDLiteral("{60070010-170B-11D7-A13A-0050BF5A903A}");

    explicit TCCalcFields(TCalcFields *fields);

    TCalcFields *Fields() const;

    Q_INVOKABLE int GetCount();
    Q_INVOKABLE std::shared_ptr<TCCalcField> GetItem(int Index);
    Q_INVOKABLE void Clear();
    Q_INVOKABLE std::shared_ptr<TCCalcField> Add();
    Q_INVOKABLE void Delete(int Index);
};

#pragma once

#include "library/core/automation/ComAutoObject.h"
#include "platform/com/Guid.h"

class TCalcField;

// The automation twin of a calculated-field definition: the dialog, then get/set pairs in the
// interface's order; DataType is stored truncated to a byte. Once the definition is gone
// every call succeeds with a neutral answer.
class TCCalcField : public TComAutoObject
{
    Q_OBJECT

public:
    static constexpr TGUID InterfaceId = GUIDLiteral("{6007000E-170B-11D7-A13A-0050BF5A903A}");

    explicit TCCalcField(TCalcField *field);

    TCalcField *Field() const;

    // The dialog's OK.
    Q_INVOKABLE bool Edit();
    Q_INVOKABLE QString GetFieldName();
    Q_INVOKABLE void SetFieldName(const QString &Value);
    Q_INVOKABLE int GetDataType();
    Q_INVOKABLE void SetDataType(int Value);
    Q_INVOKABLE QString GetExpression();
    Q_INVOKABLE void SetExpression(const QString &Value);
    Q_INVOKABLE int GetFieldSize();
    Q_INVOKABLE void SetFieldSize(int Value);

private:
    template <typename T, typename Read> T Get(Read read)
    {
        return SafeCall([&]() -> T {
            TCalcField *field = Field();
            return field ? T(read(*field)) : T();
        });
    }
    template <typename Write> void Set(Write write)
    {
        // SafeCall needs a value: the flag is dropped.
        SafeCall([&] {
            if (TCalcField *field = Field())
                write(*field);
            return true;
        });
    }
};

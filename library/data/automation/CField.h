#pragma once

#include "library/data/automation/CComponent.h"
#include "platform/com/Guid.h"

#include <QVariant>

class TCDataset;
class TField;

// The automation twin of a live field, its methods in the interface's order. Once the field
// is freed every call succeeds with the neutral answer.
class TCField : public TCComponent
{
public:
    static constexpr TGUID InterfaceId = GUIDLiteral("{60070006-170B-11D7-A13A-0050BF5A903A}");

    using TCComponent::TCComponent;
    TField *Field() const;

    QString GetFieldName();
    QString GetDisplayName();
    int GetDataType();
    int GetAlignment();
    QString GetDefaultExpression();
    int GetDisplayWidth();
    std::shared_ptr<TCDataset> GetLookupDataSet();
    QString GetLookupKeyFields();
    QString GetLookupResultField();
    QString GetKeyFields();
    bool GetLookupCache();
    QString GetOrigin();
    bool GetReadOnly();
    bool GetRequired();
    bool GetVisible();
    QVariant GetValue();
    void SetValue(const QVariant &value);
    QString GetAsString();
    void SetAsString(const QString &value);
    int GetAsInteger();
    void SetAsInteger(int value);
    double GetAsFloat();
    void SetAsFloat(double value);
    bool GetAsBoolean();
    void SetAsBoolean(bool value);
    double GetAsDateTime();
    void SetAsDateTime(double value);
    bool GetIsNull();
    bool GetLookup();
    QString GetDisplayText();
    bool GetCalculated();
    bool GetCanModify();
    int GetSize();
    bool GetIsBlob();
    void Clear();
    void RefreshLookupList();
    void FocusControl();

private:
    // Runs read on the field, or answers detached when it is gone.
    template <typename Result, typename Read> Result Ask(Result detached, Read read)
    {
        return SafeCall([&]() -> Result { return Field() ? Result(read(*Field())) : detached; }, detached);
    }
    template <typename Write> void Tell(Write write)
    {
        SafeCall([&] {
            if (Field())
                write(*Field());
        });
    }
};

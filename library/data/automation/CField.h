/*
 * Declares the scriptable face of a dataset field. The invokable methods are thin: they pass a
 * lambda to one of two private templates, Ask for reads and Tell for writes, which look the field
 * up, test it and run the lambda inside SafeCall. No field pointer is kept in this class between
 * calls, so a field may be freed while clients still hold the twin.
 */
#pragma once

#include "library/data/automation/CComponent.h"
#include "platform/com/Guid.h"

#include <QVariant>

// A forward declaration is enough, as the dataset twin appears only in a return type; this header
// and that of the dataset twin need not include each other.
class TCDataset;
class TField;

// The automation twin of a live field, its methods in the interface's order. Once the field
// is freed every call succeeds with the neutral answer.
class TCField : public TCComponent
{
    Q_OBJECT

public:
    // COM knows an interface by its GUID, so a changed value would be a different interface to
    // clients.
    static constexpr TGUID InterfaceId = GUIDLiteral("{60070006-170B-11D7-A13A-0050BF5A903A}");

    using TCComponent::TCComponent;
    // Null once the field is freed, so a caller must test the result before using it.
    TField *Field() const;

    Q_INVOKABLE QString GetFieldName();
    Q_INVOKABLE QString GetDisplayName();
    Q_INVOKABLE int GetDataType();
    Q_INVOKABLE int GetAlignment();
    Q_INVOKABLE QString GetDefaultExpression();
    Q_INVOKABLE int GetDisplayWidth();
    // Null for a field without a lookup dataset.
    Q_INVOKABLE std::shared_ptr<TCDataset> GetLookupDataSet();
    Q_INVOKABLE QString GetLookupKeyFields();
    Q_INVOKABLE QString GetLookupResultField();
    Q_INVOKABLE QString GetKeyFields();
    Q_INVOKABLE bool GetLookupCache();
    Q_INVOKABLE QString GetOrigin();
    Q_INVOKABLE bool GetReadOnly();
    Q_INVOKABLE bool GetRequired();
    Q_INVOKABLE bool GetVisible();
    Q_INVOKABLE QVariant GetValue();
    Q_INVOKABLE void SetValue(const QVariant &value);
    Q_INVOKABLE QString GetAsString();
    Q_INVOKABLE void SetAsString(const QString &value);
    Q_INVOKABLE int GetAsInteger();
    Q_INVOKABLE void SetAsInteger(int value);
    Q_INVOKABLE double GetAsFloat();
    Q_INVOKABLE void SetAsFloat(double value);
    Q_INVOKABLE bool GetAsBoolean();
    Q_INVOKABLE void SetAsBoolean(bool value);
    Q_INVOKABLE double GetAsDateTime();
    Q_INVOKABLE void SetAsDateTime(double value);
    Q_INVOKABLE bool GetIsNull();
    Q_INVOKABLE bool GetLookup();
    Q_INVOKABLE QString GetDisplayText();
    Q_INVOKABLE bool GetCalculated();
    Q_INVOKABLE bool GetCanModify();
    Q_INVOKABLE int GetSize();
    Q_INVOKABLE bool GetIsBlob();
    Q_INVOKABLE void Clear();
    Q_INVOKABLE void RefreshLookupList();
    Q_INVOKABLE void FocusControl();

private:
    // Runs read on the field, or answers detached when it is gone.
    template <typename Result, typename Read> Result Ask(Result detached, Read read)
    {
        // The result of read is converted to Result, so both branches have one type. The fallback
        // also goes to SafeCall as its second argument.
        return SafeCall([&]() -> Result { return Field() ? Result(read(*Field())) : detached; }, detached);
    }
    // Runs write on the field; with the field gone the call ends without doing anything and
    // without an error.
    template <typename Write> void Tell(Write write)
    {
        SafeCall([&] {
            if (Field())
                write(*Field());
        });
    }
};

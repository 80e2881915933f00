#pragma once

#include "library/core/automation/ComAutoObject.h"
#include "platform/com/Guid.h"

#include <memory>

class TBrowserItems;
class TCBrowserItem;
class TCCalcFields;

// The automation twin of a browser item list, its methods in the interface's order. Items
// and the calculated fields are handed out as their own twins. Once the list is gone every
// call succeeds with a neutral answer (0, false, no twin).
class TCBrowserItems : public TComAutoObject
{
    Q_OBJECT

public:
    static constexpr TGUID InterfaceId = GUIDLiteral("{6007000C-170B-11D7-A13A-0050BF5A903A}");

    explicit TCBrowserItems(TBrowserItems *items);

    // The wrapped list, or null once it is gone.
    TBrowserItems *Items() const;

    Q_INVOKABLE std::shared_ptr<TCBrowserItem> Add();
    // Default items for the owning browser's dataset.
    Q_INVOKABLE void MakeDefault();
    Q_INVOKABLE void AddFieldsDialog();
    Q_INVOKABLE int GetCount();
    // An index outside the list fails the call.
    Q_INVOKABLE std::shared_ptr<TCBrowserItem> GetItem(int Index);
    Q_INVOKABLE bool Edit();
    Q_INVOKABLE std::shared_ptr<TCBrowserItem> FindByFieldName(const QString &Name);
    Q_INVOKABLE std::shared_ptr<TCBrowserItem> FindByDisplayName(const QString &Name);
    // The wrapped list for wrappers that receive this twin as an argument.
    Q_INVOKABLE TBrowserItems *GetNativeObject();
    Q_INVOKABLE std::shared_ptr<TCCalcFields> GetCalcFields();
};

#pragma once

#include "library/data/automation/LayerTwin.h"
#include "platform/com/Guid.h"

#include <QVariant>

class TLinkedParams;

// The automation twin of a definition's parameter list. A list replaced by its definition
// leaves this twin detached: Count 0 and null values.
class TCLinkedParams : public TLayerTwin
{
    Q_OBJECT

public:
    static constexpr TGUID InterfaceId = GUIDLiteral("{60080016-170B-11D7-A13A-0050BF5A903A}");

    explicit TCLinkedParams(TLinkedParams *params);
    TLinkedParams *Params() const;

    Q_INVOKABLE int GetCount();
    // An index outside the list or a name not in it fails the call.
    Q_INVOKABLE QVariant GetValue(int index);
    Q_INVOKABLE void SetValue(int index, const QVariant &value);
    Q_INVOKABLE QVariant GetValueByName(const QString &name);
    Q_INVOKABLE void SetValueByName(const QString &name, const QVariant &value);
};

#pragma once

#include "library/core/automation/ComAutoObject.h"
#include "library/core/system/MenuVerb.h"

#include <memory>

// A menu verb handed to automation clients: its own copy of the record, read-only, living as
// long as its clients hold it. WordBool results are -1 and 0.
class TCMenuVerb : public TComAutoObject
{
    Q_OBJECT
    Q_CLASSINFO("InterfaceId", "{600D0011-170B-11D7-A13A-0050BF5A903A}")

public:
    explicit TCMenuVerb(const TMenuVerb &Verb) : verb(Verb) {}

    const TMenuVerb &Verb() const { return verb; }

    Q_INVOKABLE QString Get_Caption() { return verb.Caption; }
    Q_INVOKABLE int Get_Checked();
    Q_INVOKABLE int Get_Default();
    Q_INVOKABLE int Get_Disabled();
    Q_INVOKABLE int Get_RadioItem();
    Q_INVOKABLE int Get_ShortCut() { return verb.ShortCut; }
    Q_INVOKABLE int Get_Visible();
    Q_INVOKABLE int Get_ExtraFlagA();
    Q_INVOKABLE int Get_ExtraFlagB();
    Q_INVOKABLE int Get_ImageIndex() { return verb.ImageIndex; }

private:
    const TMenuVerb verb;
};

std::shared_ptr<TCMenuVerb> NewMenuVerbObject(const TMenuVerb &Verb);

/*
 * Reads the flags of a menu verb's private copy as WordBool values and creates the objects that
 * carry such copies.
 */
#include "library/map/layers/automation/MenuVerbTwin.h"

#include "library/map/automation/WordBool.h"

int TCMenuVerb::Get_Checked()
{
    return ToWordBool(verb.Checked);
}

int TCMenuVerb::Get_Default()
{
    return ToWordBool(verb.Default);
}

int TCMenuVerb::Get_Disabled()
{
    return ToWordBool(verb.Disabled);
}

int TCMenuVerb::Get_RadioItem()
{
    return ToWordBool(verb.RadioItem);
}

int TCMenuVerb::Get_Visible()
{
    return ToWordBool(verb.Visible);
}

int TCMenuVerb::Get_ExtraFlagA()
{
    // The two extra flags are passed on from the record's reserved fields, without any meaning
    // added here.
    return ToWordBool(verb.Reserved1);
}

int TCMenuVerb::Get_ExtraFlagB()
{
    return ToWordBool(verb.Reserved2);
}

std::shared_ptr<TCMenuVerb> NewMenuVerbObject(const TMenuVerb &Verb)
{
    return std::make_shared<TCMenuVerb>(Verb);
}

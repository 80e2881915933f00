#pragma once

#include "library/core/system/ShortCutKeys.h"

#include <QString>
#include <cstdint>

class QAction;
class QObject;

// A menu command that objects offer to their hosts. A default-made record is the empty verb
// that parts without a command hand out: no caption, only Visible set, no shortcut, image
// index -1.
struct TMenuVerb
{
    QString Caption;
    bool Checked = false;
    bool Default = false;
    bool Disabled = false;
    bool RadioItem = false;
    TShortCut ShortCut = 0;
    bool Visible = true;
    bool Reserved1 = false; // kept in the record, read by no menu code
    bool Reserved2 = false;
    std::int32_t ImageIndex = -1;

    friend bool operator==(const TMenuVerb &, const TMenuVerb &) = default;
};

inline const TMenuVerb DefaultMenuVerb{};

// A new menu item owned by Owner with the verb's caption, check state, enabled state
// (not Disabled), shortcut and visibility. Default, RadioItem and ImageIndex are kept as the
// item's properties of those names; a default item is drawn bold, a radio item is checkable.
QAction *CreateMenuItemFromVerb(const TMenuVerb &verb, QObject *owner);

#pragma once

#include "platform/ui/events/PostedMessage.h"

#include <QRect>
#include <cstdint>
#include <functional>

class QObject;
class QPainter;

enum TModifyReason { mrExit, mrEnter, mrUpDown, mrTimeout, mrManual };
enum TModifyByReturn { mbrNone, mbrDisableDialogEnter, mbrEnableDialogEnter };
enum TUpDownDirection { uddUp, uddDown, uddLargeUp, uddLargeDown, uddSmallUp, uddSmallDown };

// What SetLimitValue sets the value to.
enum TLimitValue { lvMaximum = 0, lvMinimum = 1, lvZero = 2 };

// The state of an owner-drawn item.
using TOwnerDrawState = std::uint8_t;
constexpr TOwnerDrawState odSelected = 0x01;
constexpr TOwnerDrawState odFocused = 0x10;

using TModifyEvent = std::function<void(QObject *Sender, TModifyReason Reason)>;
// Setting Handled cancels the drop-down.
using TDropDownEvent = std::function<void(QObject *Sender, bool &Handled)>;
using TCloseUpEvent = std::function<void(QObject *Sender, bool ValueSelected)>;
using TComboDrawEvent =
    std::function<void(QObject *Sender, QPainter &Canvas, int Index, const QRect &Rect, TOwnerDrawState State)>;
using TComboSelectedEvent = std::function<void(QObject *Sender, int Index)>;
using TComboDropDownEvent = std::function<void(QObject *Sender, int &SelectedIndex)>;
using TUpDownEvent = std::function<void(QObject *Sender, TUpDownDirection Direction)>;
using TCheckValueEvent = std::function<void(QObject *Sender)>;
using TCharValidateEvent = std::function<void(QObject *Sender, QChar Key, bool &Valid)>;

// Posted to an edit by its drop-down pane: close the pane (the pick, if any, is already made).
constexpr int WM_CLOSEUP_PANE = WM_USER + 2;

#pragma once

#include "platform/base/Color.h"

#include <functional>

class QWidget;

// The selector form's background colour control (a colour selector), kept apart because the
// selector's and the numeric edits' event types share names.
QWidget *CreateBackColorSelector(QWidget *parent, TColor color, std::function<void()> onChange);
TColor BackColor(const QWidget &selector);

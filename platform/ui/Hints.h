#pragma once

// The application's ShowHint: while it is off no control shows its hint (tool tip). A
// drop-down pane switches hints off while it is open, so that no hint covers it.
bool ApplicationShowHint();
void SetApplicationShowHint(bool value);

// Takes down the hint that is shown now, if any.
void CancelHint();

// The application's HintShortCuts: whether hints name the shortcut of their command (on by
// default).
bool ApplicationHintShortCuts();
void SetApplicationHintShortCuts(bool value);

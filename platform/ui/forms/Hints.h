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

// The application's hint timing in milliseconds: the wait before a hint shows (HintPause), how
// long it stays (HintHidePause) and the wait when the pointer moves on from one hint to the
// next (HintShortPause).
int ApplicationHintPause();
void SetApplicationHintPause(int milliseconds);
int ApplicationHintHidePause();
void SetApplicationHintHidePause(int milliseconds);
int ApplicationHintShortPause();
void SetApplicationHintShortPause(int milliseconds);

// Makes the application's style take the tool-tip delays from the hint timing.
void InstallHintTimingStyle();

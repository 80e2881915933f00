#pragma once

#include <QElapsedTimer>

// Drops a press of a button that arrives within the platform's double-click interval after
// the button's caption changed: the second click of a double click must not do what the new
// caption says (close the wizard as the run ends, for one).
class TCaptionChangeGuard
{
public:
    // The caption changed, or the button became pressable again under its new caption.
    void CaptionChanged() { changed.start(); }
    bool IgnoresPress() const;

private:
    QElapsedTimer changed;
};

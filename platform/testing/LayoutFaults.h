#pragma once

#include <QStringList>

class QWidget;

// What a person sees wrong in a shown window, one line per fault naming the controls:
// a caption wider than its label (or check box, radio button, push button), two visible
// sibling controls that overlap, and a raw "&" in a visible text that shows it as it is
// (a label without a buddy, list and tree entries, headers, combo items, the title).
// Controls that draw their own parts (edits, lists, combo boxes, spin boxes, buttons) are
// checked as a whole, not by their inner parts.
QStringList LayoutFaults(const QWidget &window);

#pragma once

class QWidget;

// The colours of a combo box that follow Enabled: window text on the window colour when
// enabled, grey text on the button face when disabled.
void SetComboColors(QWidget *widget, bool enabled);

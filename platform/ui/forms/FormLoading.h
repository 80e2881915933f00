#pragma once

class QWidget;

// True while the form that holds the widget is being built (between its beginLoading and
// loaded), when rules that react to changes stay silent.
bool IsLoadingInForm(const QWidget *widget);

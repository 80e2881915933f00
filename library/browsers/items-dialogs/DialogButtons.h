#pragma once

#include <QString>

class QBoxLayout;
class QDialog;

// Adds the OK (default) and cancel buttons of an item dialog, right-aligned, to layout:
// "ButtonOK" accepts the dialog and "ButtonCancel" rejects it.
void AddDialogButtons(QDialog &dialog, QBoxLayout &layout,
                      const QString &okText = QStringLiteral("OK"),
                      const QString &cancelText = QStringLiteral("Отмена"));

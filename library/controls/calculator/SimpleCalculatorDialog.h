#pragma once

#include "library/controls/calculator/Calculator.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;

// The plain calculator dialog: an expression field with the history as its drop-down list,
// OK and Cancel. OK computes the expression; a result is accepted only when the expression
// computes (and, in integer mode, gives a whole number), otherwise the dialog stays open and
// says why.
class TSimpleCalculatorDialog : public QDialog
{
    Q_OBJECT
public:
    TSimpleCalculatorDialog(CalculatorRequest &request, QWidget *parent = nullptr);

    // The result of the accepted dialog.
    CalculatorResult Result() const { return result; }

private:
    void ButtonOKClick();

    CalculatorRequest &request;
    CalculatorResult result;
    QComboBox *EditExpression;
    QLabel *LabelResult;
    QPushButton *ButtonOK;
    QPushButton *ButtonCancel;
};

// Shows the dialog modally over the active window; nothing when it is cancelled.
std::optional<CalculatorResult> RunSimpleCalculatorDialog(CalculatorRequest &request);

/*
 * Asks for an arithmetic expression in a modal dialog and turns it into a result for the caller.
 * The dialog works directly on the caller's request: it reads the history and starting expression
 * from it and records new expressions in it. OK evaluates the text, stores the result and only
 * then accepts, so the result is meaningful only after acceptance.
 */
#include "library/controls/calculator/SimpleCalculatorDialog.h"

#include "library/controls/calculator/ArithmeticExpression.h"
#include "library/controls/calculator/CalculatorHistory.h"
#include "library/controls/edits/IntegerValueRules.h"
#include "library/core/texts/NumberTexts.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

// The request is held by reference and must outlive the dialog.
TSimpleCalculatorDialog::TSimpleCalculatorDialog(CalculatorRequest &request, QWidget *parent)
    : QDialog(parent), request(request)
{
    setObjectName(QStringLiteral("SimpleCalculatorDialog"));
    setWindowTitle(QStringLiteral("Калькулятор"));
    EditExpression = new QComboBox(this);
    EditExpression->setObjectName(QStringLiteral("EditExpression"));
    EditExpression->setEditable(true);
    // Return must not add the typed text to the list; history is recorded in ButtonOKClick
    // instead.
    EditExpression->setInsertPolicy(QComboBox::NoInsert);
    EditExpression->addItems(request.history);
    EditExpression->setEditText(request.expression);
    // The first typed character replaces the whole starting expression.
    EditExpression->lineEdit()->selectAll();
    EditExpression->setMinimumWidth(240);
    LabelResult = new QLabel(this);
    LabelResult->setObjectName(QStringLiteral("LabelResult"));
    ButtonOK = new QPushButton(QStringLiteral("OK"), this);
    ButtonOK->setObjectName(QStringLiteral("ButtonOK"));
    ButtonOK->setDefault(true);
    ButtonCancel = new QPushButton(QStringLiteral("Отмена"), this);
    ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ButtonOK);
    buttons->addWidget(ButtonCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(EditExpression);
    layout->addWidget(LabelResult);
    layout->addLayout(buttons);

    connect(ButtonOK, &QPushButton::clicked, this, [this] { ButtonOKClick(); });
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TSimpleCalculatorDialog::ButtonOKClick()
{
    const QString expression = EditExpression->currentText().trimmed();
    long double value = 0;
    try {
        value = EvaluateArithmetic(expression);
    } catch (const EExpressionError &error) {
        LabelResult->setText(QStringLiteral("Ошибка: ") + error.Message());
        return;
    }
    // Recorded before the whole-number check, so an expression that computes to a fraction is
    // handed to the history even though the dialog stays open.
    AddToCalculatorHistory(request.history, expression);
    if (request.integerMode) {
        // 7/2 gives 3.5, which differs from its truncated 3 and is refused; 4.0 passes. NaN is
        // refused too, since it never equals itself.
        if (value != std::trunc(value)) {
            LabelResult->setText(QStringLiteral("Результат выражения должен быть целочисленным"));
            return;
        }
        result = {QString::number(ClampToInt64(value)), false};
    } else
        result = {FloatToTextPoint(value), true};
    accept();
}

std::optional<CalculatorResult> RunSimpleCalculatorDialog(CalculatorRequest &request)
{
    TSimpleCalculatorDialog dialog(request, QApplication::activeWindow());
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.Result();
}

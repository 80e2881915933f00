#pragma once

#include "library/browsers/dialogs/CalculatorResultRules.h"
#include "library/controls/calculator/Calculator.h"

#include <QDialog>
#include <QStringList>
#include <vector>

class QDragMoveEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class TDatasetCalculator;
class TTextEdit;

// The modal calculator: the user types or assembles an expression (digit and operator
// buttons, a list of the calculator's functions and constants inserted by double click or by
// dragging), computes it and confirms its value with OK. OK is enabled only for a result
// computed from the current text and accepted by ResultMode.
class TVisualCalcForm : public QDialog
{
    Q_OBJECT

public:
    explicit TVisualCalcForm(QWidget *parent = nullptr);

    // The expression, selected as a whole.
    void SetExpression(const QString &text);
    // The history, newest first: the expression's drop-down items.
    QStringList History() const { return history; }
    void SetHistory(const QStringList &value);

    // Inserts at the caret of the expression, replacing the selection (see InsertExpressionText).
    void InsertExpressionText(const QString &text);

    void ButtonCalcClick();
    void ButtonOkClick();
    void EditExpressionChange();
    void ValueButtonClick(QToolButton *button);
    void SpeedButton23Click();
    void SpeedButton27Click();
    void SpeedButton28Click();

    int ResultMode = AnyResultMode;

    QLabel *LabelMain;
    TTextEdit *EditExpression;
    QPushButton *ButtonCalc;
    QLabel *Label2;
    QLineEdit *EditResult;
    QLabel *LabelUvailable;
    QTreeWidget *ListView;
    std::vector<QToolButton *> SpeedButtons;
    QPushButton *ButtonOk;
    QPushButton *ButtonCancel;
    QStatusBar *StatusBar;
    TDatasetCalculator *Calculator;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormShow();
    // A double click on an entry inserts its template; a press and move drags the list.
    void ListViewMouseDown(QTreeWidgetItem *item);
    bool EditExpressionDragOver(QDragMoveEvent *event);
    void EditExpressionDragDrop();
    void SetStatus(const QString &text);
    QToolButton *AddSpeedButton(int number, const QString &caption);
    void BuildLayout();

    QStringList history;
    bool listFilled = false;
};

// Runs the dialog for the numeric edits: the request's expression and history in, the shown
// result out; nothing when the user cancels. The history is handed back whatever the outcome.
std::optional<CalculatorResult> RunVisualCalculatorDialog(CalculatorRequest &request);

// The unit's start-up: the numeric edits open this dialog from now on.
void InitializeVisualCalculator();

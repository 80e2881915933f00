#pragma once

#include "library/controls/calculator/CalculatorMachine.h"

#include <QWidget>
#include <functional>

class QToolButton;

// The calculator pane of the numeric edits: a pocket-calculator keypad that never takes the
// focus. Each button reports its action (and the digit of a digit button) through OnAction.
class TCalculatorPanel : public QWidget
{
    Q_OBJECT
public:
    explicit TCalculatorPanel(QWidget *parent = nullptr);

    std::function<void(CalculatorAction action, QChar digit)> OnAction;

    // The button with this caption, or nullptr.
    QToolButton *ButtonByCaption(const QString &caption) const;
    // Shows the button with this caption pressed for a moment, as when its key is typed.
    void FlashButton(const QString &caption);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void AddButtons();
};

#pragma once

#include "import/dictionaries/PromptSeam.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QRadioButton;

// Asks whether every value missing from a dictionary is from now on added without asking.
// OK stays disabled until one of the two answers is chosen.
class TAlwaysAddConfirmationForm : public QDialog
{
    Q_OBJECT
public:
    explicit TAlwaysAddConfirmationForm(QWidget *parent = nullptr);

    // Cancel, or the answer checked when the dialog closed with OK.
    TAlwaysAddAnswer Answer() const;

    QLabel *Label1;
    QRadioButton *AddAlwaysRadioButton;
    QRadioButton *AskAlwaysRadioButton;
    QPushButton *OKButton;
    QPushButton *CancelButton;

    void AddAlwaysRadioButtonClick();
    void AskAlwaysRadioButtonClick();
};

TAlwaysAddAnswer ShowAlwaysAddConfirmation();

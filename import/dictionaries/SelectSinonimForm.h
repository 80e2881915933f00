#pragma once

#include "import/dictionaries/PromptSeam.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

// The substitution dialog: a source value missing from a dictionary is replaced by one of the
// dictionary's names or by a typed value, or added to the dictionary as it is.
class TSelectSinonimForm : public QDialog
{
    Q_OBJECT
public:
    // The modal result of "Добавить в словарь".
    static constexpr int AddResult = 8;

    explicit TSelectSinonimForm(const TSinonimQuestion &question, QWidget *parent = nullptr);

    // How the dialog closed and what it chose.
    TSinonimAnswer Answer() const;

    QLabel *Label1;
    QLabel *Label2;
    QLabel *Label3;
    QLabel *Label4;
    QRadioButton *CustomRadioButton;
    QLineEdit *CustomValueEdit;
    QRadioButton *DictRadioButton;
    QListWidget *ListBox1;
    QCheckBox *CheckBox1;
    QPushButton *OKBtn;
    QPushButton *AddDictButton;
    QPushButton *CancelButton;

    void UpdateButtons();
    void CustomRadioButtonClick();
    void DictRadioButtonClick();
    void ListBox1DblClick();
    void AddDictButtonClick();

private:
    void BuildControls(const TSinonimQuestion &question);
    void LayOut();
    QString SelectedName() const;
};

TSinonimAnswer ShowSelectSinonimForm(const TSinonimQuestion &question);

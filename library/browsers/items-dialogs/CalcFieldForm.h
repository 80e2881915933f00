#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class TCalcField;
class TIntegerEdit;

// The calculated-field dialog "Вычисляемое поле": name, type, size (for strings only) and
// expression.
class TCalcFieldPropertiesForm : public QDialog
{
    Q_OBJECT
public:
    explicit TCalcFieldPropertiesForm(QWidget *parent = nullptr);
    void Load(const TCalcField &field);
    void Store(TCalcField &field) const;

private:
    void TypeChanged();

    QLineEdit *editName;
    QComboBox *comboType;
    QLabel *labelSize;
    TIntegerEdit *editSize;
    QLineEdit *editExpression;
};

// Edits a calculated field; true on OK, and only then is the field changed.
bool EditCalcField(TCalcField &field);

/*
 * Copies a calculated field into the widgets of a dialog and writes it back only after the dialog
 * is accepted. EditCalcField sets the order: Load, run the dialog, Store. The combo is filled from
 * CalcFieldTypeTexts, so a type passes between field and combo as an index into that list.
 */
#include "library/browsers/items-dialogs/CalcFieldForm.h"

#include "library/browsers/items-dialogs/CalcFieldTypes.h"
#include "library/browsers/items-dialogs/DialogButtons.h"
#include "library/browsers/items-dialogs/ItemDialogRunner.h"
#include "library/browsers/items/CalcFields.h"
#include "library/controls/edits/IntegerEdit.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

TCalcFieldPropertiesForm::TCalcFieldPropertiesForm(QWidget *parent)
    : QDialog(parent), editName(new QLineEdit(this)), comboType(new QComboBox(this)),
      labelSize(new QLabel(QStringLiteral("&Размер:"), this)), editSize(new TIntegerEdit(this)),
      editExpression(new QLineEdit(this))
{
    setObjectName(QStringLiteral("CalcFieldPropertiesForm"));
    setWindowTitle(QStringLiteral("Вычисляемое поле"));
    editName->setObjectName(QStringLiteral("EditName"));
    comboType->setObjectName(QStringLiteral("ComboType"));
    editSize->setObjectName(QStringLiteral("EditSize"));
    editExpression->setObjectName(QStringLiteral("EditExpression"));
    comboType->addItems(CalcFieldTypeTexts());
    // This label is made by hand, unlike those of the other rows, so that TypeChanged can disable
    // it together with the edit.
    labelSize->setBuddy(editSize);
    auto *layout = new QVBoxLayout(this);
    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("&Имя вычисляемого поля:"), editName);
    fields->addRow(QStringLiteral("&Тип поля:"), comboType);
    fields->addRow(labelSize, editSize);
    fields->addRow(QStringLiteral("&Выражение над другими атрибутами:"), editExpression);
    layout->addLayout(fields);
    AddDialogButtons(*this, *layout);
    connect(comboType, &QComboBox::currentIndexChanged, this, [this] { TypeChanged(); });
}

void TCalcFieldPropertiesForm::Load(const TCalcField &field)
{
    editName->setText(field.FieldName);
    comboType->setCurrentIndex(CalcFieldTypeIndex(field.DataType));
    editSize->SetValue(field.FieldSize);
    editExpression->setText(field.Expression);
    // setCurrentIndex emits nothing when the index stays the same, for example 0 for a string
    // field in a new form, so the size state is set explicitly.
    TypeChanged();
}

void TCalcFieldPropertiesForm::Store(TCalcField &field) const
{
    field.FieldName = editName->text();
    field.DataType = CalcFieldTypeOfIndex(comboType->currentIndex());
    field.FieldSize = std::int32_t(editSize->GetValue());
    field.Expression = editExpression->text();
}

void TCalcFieldPropertiesForm::TypeChanged()
{
    // Index 0 is the string type; moving it in the type table would break this test. A disabled
    // size keeps its value, and Store still writes it.
    const bool sized = comboType->currentIndex() == 0;
    editSize->SetEnabled(sized);
    labelSize->setEnabled(sized);
}

bool EditCalcField(TCalcField &field)
{
    TCalcFieldPropertiesForm form;
    form.Load(field);
    if (!RunItemDialog(form))
        return false;
    form.Store(field);
    return true;
}

/*
 * Asks the operator, in a modal dialog, what to use for a value that the dictionary lacks. Two
 * radio buttons choose between a typed value and a list entry, and their handlers enable the
 * matching input. Changes in either input lead to UpdateButtons(), which allows replacing only
 * when the chosen source holds something. The dialog's result code records how it closed, and
 * Answer() turns that code and the state of the controls into the reply, so it is meant to be read
 * after exec() returns.
 */
#include "import/dictionaries/SelectSinonimForm.h"

#include "import/dictionaries/AlwaysAddChoice.h"
#include "platform/ui/forms/Form.h"
#include "platform/ui/forms/NamedWidget.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

QLabel *BoldLabel(const char *name, const QString &text, QWidget *parent)
{
    QLabel *label = Named<QLabel>(name, text, parent);
    // The font is copied, changed and set back, because the label gives out its font as read-only.
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

QString DictionaryCaption(const TSinonimQuestion &question)
{
    // A dictionary "A" with the suffix "B" gives "A (B)"; without a suffix no empty brackets
    // appear.
    if (question.CaptionSuffix.isEmpty())
        return question.DictionaryName;
    return question.DictionaryName + QStringLiteral(" (") + question.CaptionSuffix + QLatin1Char(')');
}

} // namespace

TSelectSinonimForm::TSelectSinonimForm(const TSinonimQuestion &question, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("SelectSinonimForm"));
    setWindowTitle(QStringLiteral("Выбор значения"));
    setMinimumSize(320, 226);
    resize(456, 395);
    // The controls must exist before LayOut() places them and before the pre-selection touches the
    // list.
    BuildControls(question);
    LayOut();
    // The range check covers -1 for no pre-selection as well as an index beyond the list.
    if (question.PreselectedIndex >= 0 && question.PreselectedIndex < ListBox1->count())
        ListBox1->setCurrentRow(question.PreselectedIndex);
    // Sets the first state of the buttons even when nothing was pre-selected and so no selection
    // signal came.
    UpdateButtons();
}

void TSelectSinonimForm::BuildControls(const TSinonimQuestion &question)
{
    Label1 = Named<QLabel>("Label1", QStringLiteral("Значение"), this);
    Label2 = BoldLabel("Label2", question.Value, this);
    Label3 = Named<QLabel>("Label3", QStringLiteral("не найдено в справочнике"), this);
    Label4 = BoldLabel("Label4", DictionaryCaption(question), this);
    CustomRadioButton = Named<QRadioButton>("CustomRadioButton", QStringLiteral("Использовать значение:"), this);
    CustomValueEdit = Named<QLineEdit>("CustomValueEdit", this);
    // Matches the dictionary button checked below; the click handlers keep the edit and the list
    // in step with the radio buttons from then on.
    CustomValueEdit->setEnabled(false);
    DictRadioButton = Named<QRadioButton>("DictRadioButton", QStringLiteral("Заменить его выбранным из справочника значением:"), this);
    DictRadioButton->setChecked(true);
    ListBox1 = Named<QListWidget>("ListBox1", this);
    ListBox1->addItems(question.Choices);
    CheckBox1 = Named<QCheckBox>("CheckBox1", QStringLiteral("Запомнить эту замену"), this);
    CheckBox1->setChecked(true);
    OKBtn = Named<QPushButton>("OKBtn", QStringLiteral("Заменить"), this);
    OKBtn->setDefault(true);
    AddDictButton = Named<QPushButton>("AddDictButton", QStringLiteral("Добавить в словарь"), this);
    // Buttons in a dialog are auto-default unless told otherwise, and Enter would press this one
    // whenever it had the focus.
    AddDictButton->setAutoDefault(false);
    CancelButton = Named<QPushButton>("CancelButton", QStringLiteral("Отмена"), this);
    CancelButton->setEnabled(false);

    // Connected after the list is filled and the defaults are set, so no handler runs while
    // controls are still being created.
    connect(ListBox1, &QListWidget::itemSelectionChanged, this, &TSelectSinonimForm::UpdateButtons);
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, &TSelectSinonimForm::ListBox1DblClick);
    connect(CustomValueEdit, &QLineEdit::textChanged, this, &TSelectSinonimForm::UpdateButtons);
    connect(CustomRadioButton, &QRadioButton::clicked, this, &TSelectSinonimForm::CustomRadioButtonClick);
    connect(DictRadioButton, &QRadioButton::clicked, this, &TSelectSinonimForm::DictRadioButtonClick);
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(AddDictButton, &QPushButton::clicked, this, &TSelectSinonimForm::AddDictButtonClick);
}

void TSelectSinonimForm::LayOut()
{
    auto *valueLine = new QHBoxLayout;
    valueLine->addWidget(Label1);
    valueLine->addWidget(Label2, 1);
    auto *dictionaryLine = new QHBoxLayout;
    dictionaryLine->addWidget(Label3);
    dictionaryLine->addWidget(Label4, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(OKBtn);
    buttons->addWidget(AddDictButton);
    buttons->addStretch();
    buttons->addWidget(CancelButton);
    // Passing the dialog installs this as its top layout, which also takes ownership of the nested
    // layouts.
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(valueLine);
    layout->addLayout(dictionaryLine);
    layout->addWidget(CustomRadioButton);
    layout->addWidget(CustomValueEdit);
    layout->addWidget(DictRadioButton);
    // The list alone has a stretch factor here, so it takes the extra height when the dialog
    // grows.
    layout->addWidget(ListBox1, 1);
    layout->addWidget(CheckBox1);
    layout->addLayout(buttons);
}

QString TSelectSinonimForm::SelectedName() const
{
    const QList<QListWidgetItem *> selected = ListBox1->selectedItems();
    return selected.isEmpty() ? QString() : selected.first()->text();
}

void TSelectSinonimForm::UpdateButtons()
{
    // Text left in the edit does not count while the dictionary button is checked, nor a list
    // selection while the custom button is.
    const bool custom = CustomRadioButton->isChecked() && !CustomValueEdit->text().isEmpty();
    const bool fromDictionary = DictRadioButton->isChecked() && !ListBox1->selectedItems().isEmpty();
    OKBtn->setEnabled(custom || fromDictionary);
    AddDictButton->setEnabled(true);
}

void TSelectSinonimForm::CustomRadioButtonClick()
{
    CustomValueEdit->setEnabled(true);
    // The list keeps its selection while disabled, so switching back to the dictionary choice
    // restores it.
    ListBox1->setEnabled(false);
    UpdateButtons();
}

void TSelectSinonimForm::DictRadioButtonClick()
{
    CustomValueEdit->setEnabled(false);
    ListBox1->setEnabled(true);
    UpdateButtons();
}

void TSelectSinonimForm::ListBox1DblClick()
{
    // The list is enabled only with the dictionary button checked, so accepting here makes
    // Answer() take the selected name.
    if (!ListBox1->selectedItems().isEmpty())
        accept();
}

void TSelectSinonimForm::AddDictButtonClick()
{
    // A refused confirmation leaves the dialog open with its choices unchanged.
    if (ConfirmAddToDictionary())
        done(AddResult);
}

TSinonimAnswer TSelectSinonimForm::Answer() const
{
    TSinonimAnswer answer;
    answer.Remember = CheckBox1->isChecked();
    // AddResult is 8, apart from Qt's Accepted (1) and Rejected (0), so the three ways of closing
    // stay distinct. Any other code, such as that of the close box, keeps the default outcome
    // Cancel.
    if (result() == AddResult) {
        answer.Outcome = TSinonimOutcome::AddToDictionary;
    } else if (result() == QDialog::Accepted) {
        answer.Outcome = TSinonimOutcome::Replace;
        // Chosen is filled for a replacement only; when adding, the caller already has the source
        // value.
        answer.Chosen = DictRadioButton->isChecked() ? SelectedName() : CustomValueEdit->text();
    }
    return answer;
}

TSinonimAnswer ShowSelectSinonimForm(const TSinonimQuestion &question)
{
    TSelectSinonimForm form(question, MainForm());
    // The result code is not needed here, because Answer() reads it from the form, which lives
    // until this function returns.
    form.exec();
    return form.Answer();
}

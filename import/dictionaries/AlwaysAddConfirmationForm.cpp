/*
 * A modal dialog that offers two radio buttons and turns the one checked into a TAlwaysAddAnswer.
 * ShowAlwaysAddConfirmation runs it and reads Answer() once exec() has returned. The dialog's
 * result code decides first, and the radio buttons count only after OK.
 */
#include "import/dictionaries/AlwaysAddConfirmationForm.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TAlwaysAddConfirmationForm::TAlwaysAddConfirmationForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("AlwaysAddConfirmationForm"));
    setWindowTitle(QStringLiteral("Вопрос"));
    setFont(QFont(QStringLiteral("Tahoma"), font().pointSize()));
    setMinimumSize(346, 166);
    resize(346, 166);
    Label1 = new QLabel(QStringLiteral("Запомнить это действие?"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    AddAlwaysRadioButton = new QRadioButton(QStringLiteral("Да, добавлять в словарь все неизвестные объекты"), this);
    AddAlwaysRadioButton->setObjectName(QStringLiteral("AddAlwaysRadioButton"));
    AskAlwaysRadioButton = new QRadioButton(QStringLiteral("Нет, каждый раз спрашивать меня"), this);
    AskAlwaysRadioButton->setObjectName(QStringLiteral("AskAlwaysRadioButton"));
    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setDefault(true);
    // Neither radio button is checked at the start, so there is no answer to accept yet; either
    // click handler enables OK.
    OKButton->setEnabled(false);
    CancelButton = new QPushButton(QStringLiteral("Отмена"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));

    // clicked comes from the user's action or click(), not from setChecked(), so checking a button
    // in code leaves OK as it was.
    connect(AddAlwaysRadioButton, &QRadioButton::clicked, this, &TAlwaysAddConfirmationForm::AddAlwaysRadioButtonClick);
    connect(AskAlwaysRadioButton, &QRadioButton::clicked, this, &TAlwaysAddConfirmationForm::AskAlwaysRadioButtonClick);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(AddAlwaysRadioButton);
    layout->addWidget(AskAlwaysRadioButton);
    layout->addStretch();
    layout->addLayout(buttons);
}

void TAlwaysAddConfirmationForm::AddAlwaysRadioButtonClick()
{
    OKButton->setEnabled(true);
}

void TAlwaysAddConfirmationForm::AskAlwaysRadioButtonClick()
{
    OKButton->setEnabled(true);
}

TAlwaysAddAnswer TAlwaysAddConfirmationForm::Answer() const
{
    // Cancel, Escape and the window's close button all end in a rejected result, even when a radio
    // button is already checked.
    if (result() != QDialog::Accepted)
        return TAlwaysAddAnswer::Cancel;
    if (AddAlwaysRadioButton->isChecked())
        return TAlwaysAddAnswer::AddAlways;
    // The last Cancel covers a dialog accepted from code with neither button checked.
    return AskAlwaysRadioButton->isChecked() ? TAlwaysAddAnswer::AskAlways : TAlwaysAddAnswer::Cancel;
}

TAlwaysAddAnswer ShowAlwaysAddConfirmation()
{
    // The parent is the modal dialog on top at the moment, so the question opens over it. With no
    // modal dialog the parent is null and the form is a window of its own.
    TAlwaysAddConfirmationForm form(QApplication::activeModalWidget());
    form.exec();
    return form.Answer();
}

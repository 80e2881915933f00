/*
 * Builds the wizard window in code: a form of fixed size with a row of buttons at its lower right.
 * The constructor sets the properties, creates the buttons, connects the cancelling one and lays
 * them out, all between beginLoading() and loaded(). The buttons are children of the form, so Qt
 * deletes them with it.
 */
#include "import/GravelogImportForm.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QPushButton *MakeButton(QWidget *form, const char *name, const QString &caption)
{
    auto *button = new QPushButton(caption, form);
    button->setObjectName(QLatin1String(name));
    return button;
}

} // namespace

TGravelogImportForm::TGravelogImportForm(QWidget *parent) : TForm(parent)
{
    beginLoading();
    setObjectName(QStringLiteral("GravelogImportForm"));
    setWindowTitle(QStringLiteral("Импорт данных программного комплекса Gravelog"));
    // A single fixed border with only the system menu: no minimise or maximise box.
    SetBorderStyle(bsSingle);
    // setWindowFlags replaces the whole set of flags, and CustomizeWindowHint turns off the
    // default hints, so the title bar gets just what is listed here.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    Button1 = MakeButton(this, "Button1", QStringLiteral("Отмена"));
    Button3 = MakeButton(this, "Button3", QStringLiteral("<< Назад"));
    Button2 = MakeButton(this, "Button2", QStringLiteral("Далее >>"));
    Button3->setEnabled(false);
    connect(Button1, &QPushButton::clicked, this, &TGravelogImportForm::Button1Click);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button3);
    buttons->addWidget(Button2);
    buttons->addWidget(Button1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    // This stretch takes the spare height and so keeps the buttons at the lower edge.
    layout->addStretch();
    layout->addLayout(buttons);
    setFixedSize(560, 420);
    loaded();
}

TGravelogImportForm::~TGravelogImportForm()
{
    DoDestroy();
}

void TGravelogImportForm::Button1Click()
{
    close();
}

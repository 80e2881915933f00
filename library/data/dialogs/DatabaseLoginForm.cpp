/*
 * Asks for a user name and password in a small dialog of fixed size whose controls stand at
 * absolute positions. ShowDatabaseLoginDialog fills the form, runs it through RunDataDialog and
 * copies the typed texts out only after OK.
 */
#include "library/data/dialogs/DatabaseLoginForm.h"

#include "library/data/dialogs/DialogRunner.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Returns the widget with its own type, so a new control can be named, placed and stored in its
// field in one expression. Without a width the widget is only moved and height is ignored, as for
// the labels.
template <typename Widget>
Widget *Place(Widget *widget, const char *name, int left, int top, int width = 0, int height = 0)
{
    widget->setObjectName(QLatin1String(name));
    if (width > 0)
        widget->setGeometry(left, top, width, height);
    else
        widget->move(left, top);
    return widget;
}

} // namespace

TDatabaseLoginForm::TDatabaseLoginForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("DatabaseLoginForm"));
    setWindowTitle(QStringLiteral("Подключение к базе данных"));
    // The positions below are made for this size: the Cancel button ends at 235 + 75 = 310 across
    // and 129 + 25 = 154 down. Moving a control means checking these sums.
    setFixedSize(316, 159);
    setFont(QFont(QStringLiteral("Tahoma")));
    Place(new QLabel(QStringLiteral("База данных:"), this), "Label1", 4, 5);
    EditDatabase = Place(new QLineEdit(this), "EditDatabase", 4, 21, 305, 21);
    // The database name is for information only and cannot be edited.
    EditDatabase->setEnabled(false);
    EditDatabase->setBackgroundRole(QPalette::Button);
    Place(new QLabel(QStringLiteral("Имя пользователя:"), this), "Label2", 4, 45);
    EditUserName = Place(new QLineEdit(this), "EditUserName", 4, 61, 305, 21);
    Place(new QLabel(QStringLiteral("Пароль пользователя:"), this), "Label3", 4, 85);
    EditPassword = Place(new QLineEdit(this), "EditPassword", 4, 101, 305, 21);
    EditPassword->setEchoMode(QLineEdit::Password);
    ButtonOK = Place(new QPushButton(QStringLiteral("OK"), this), "ButtonOK", 155, 129, 75, 25);
    ButtonOK->setDefault(true);
    ButtonCancel = Place(new QPushButton(QStringLiteral("Отмена"), this), "ButtonCancel", 235, 129, 75, 25);
    connect(ButtonOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// The password goes out only: a value passed in is not shown in the form. Empty texts are accepted
// as typed.
bool ShowDatabaseLoginDialog(const QString &databaseName, QString &userName, QString &password)
{
    TDatabaseLoginForm form;
    form.EditDatabase->setText(databaseName);
    form.EditUserName->setText(userName);
    if (RunDataDialog(form) != QDialog::Accepted)
        return false;
    userName = form.EditUserName->text();
    password = form.EditPassword->text();
    return true;
}

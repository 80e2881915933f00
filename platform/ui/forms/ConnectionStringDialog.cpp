/*
 * Builds a small modal dialog around one text field and hands its text back only when the operator
 * confirms it.
 */
#include "platform/ui/forms/ConnectionStringDialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TConnectionStringDialog::TConnectionStringDialog(const QString &connectionString, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("ConnectionStringDialog"));
    setWindowTitle(QStringLiteral("Строка подключения"));
    auto *layout = new QVBoxLayout(this);
    auto *label = new QLabel(QStringLiteral("Строка подключения:"), this);
    // The field and the other widgets are children of the dialog, which deletes them.
    ConnectionStringEdit = new QLineEdit(connectionString, this);
    ConnectionStringEdit->setObjectName(QStringLiteral("ConnectionStringEdit"));
    label->setBuddy(ConnectionStringEdit);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Отмена"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(label);
    layout->addWidget(ConnectionStringEdit);
    layout->addWidget(buttons);
    // Comes after the widgets are in the layout, since the height is taken from their size hint;
    // only the width is fixed.
    resize(520, sizeHint().height());
}

QString TConnectionStringDialog::ConnectionString() const
{
    return ConnectionStringEdit->text();
}

QString ShowConnectionStringDialog(const QString &connectionString)
{
    TConnectionStringDialog dialog(connectionString);
    // Closing the window or pressing Esc counts as a rejection too, and gives the string passed
    // in. A caller can't tell that from OK without an edit; a field emptied and confirmed gives an
    // empty string.
    return dialog.exec() == QDialog::Accepted ? dialog.ConnectionString() : connectionString;
}

#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

// Asks for the user name and password of a linked database.
class TDatabaseLoginForm : public QDialog
{
public:
    explicit TDatabaseLoginForm(QWidget *parent = nullptr);

    QLineEdit *EditDatabase;
    QLineEdit *EditUserName;
    QLineEdit *EditPassword;
    QPushButton *ButtonOK;
    QPushButton *ButtonCancel;
};

// Shows the database name and the given user name; on OK gives true with the user name and
// password as typed, otherwise false with both unchanged.
bool ShowDatabaseLoginDialog(const QString &databaseName, QString &userName, QString &password);

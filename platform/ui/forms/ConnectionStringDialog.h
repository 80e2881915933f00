#pragma once

#include <QDialog>

class QLineEdit;

// Edits a connection string as text: OK gives the edited string, Cancel the string unchanged.
class TConnectionStringDialog : public QDialog
{
    Q_OBJECT
public:
    explicit TConnectionStringDialog(const QString &connectionString, QWidget *parent = nullptr);

    QString ConnectionString() const;

private:
    QLineEdit *ConnectionStringEdit;
};

// Shows the dialog modally and gives what the operator confirmed.
QString ShowConnectionStringDialog(const QString &connectionString);

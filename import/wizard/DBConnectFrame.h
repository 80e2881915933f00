#pragma once

#include "import/wizard/DBConnectSettings.h"

#include <QWidget>

class QButtonGroup;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

// A frame that edits the connection to the target database: the server type with its OLE DB
// provider, the server, the database and the authentication. It builds the connection string
// from its fields and parses one back into them.
class TDBConnectFrame : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(bool ServerTypePanelVisible READ ServerTypePanelVisible WRITE SetServerTypePanelVisible)
public:
    explicit TDBConnectFrame(QWidget *parent = nullptr);

    QString GetConnectionString(int mode) const;
    // Mode is not used: the fields take whatever the string names.
    void SetConnectionString(int mode, const QString &text);

    bool ServerTypePanelVisible() const;
    void SetServerTypePanelVisible(bool visible);

    // The fields as the connection string sees them.
    TDBConnectSettings Settings() const;
    void SetSettings(const TDBConnectSettings &settings);

    QFrame *ConnPanel;
    QGroupBox *GroupPanel1;
    QRadioButton *MSSQLServerButton;
    QRadioButton *PostgreSQLButton;
    QRadioButton *OtherSQLServerButton;
    QLabel *OLEDBDriverTextLabel;
    QLineEdit *OLEDBDriverEdit;
    QFrame *Panel1;
    QLabel *Label1;
    QLineEdit *ServerNameEdit;
    QLabel *Label2;
    QLineEdit *DBNameEdit;
    QRadioButton *NTAuthorizationButton;
    QRadioButton *SQLAuthorizationButton;
    QLabel *Label3;
    QLineEdit *UserNameEdit;
    QLabel *Label4;
    QLineEdit *PasswordEdit;
    QLabel *TimeoutLabel;
    QSpinBox *TimeoutEdit;
    QPushButton *PromptDB;

    void MSSQLServerButtonClick();
    void PostgreSQLButtonClick();
    // Both authentication buttons: the user and password take part only with SQL Server
    // authentication.
    void NTAuthorizationButtonClick();
    // The string with the chosen database goes to the connection string dialog; what comes
    // back fills the fields.
    void PromptDBClick();

private:
    void BuildServerTypePanel();
    void BuildConnectionPanel();
    TDBServerType CheckedServerType() const;
    void CheckServerType(TDBServerType type);

    QButtonGroup *serverTypeGroup;
    QButtonGroup *authorizationGroup;
};

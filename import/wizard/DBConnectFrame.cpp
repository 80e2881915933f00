/*
 * Builds the database connection form and converts between its widgets and a connection string.
 * The widgets themselves hold the state: Settings() reads them into a structure that is turned
 * into text, and SetConnectionString() parses text over that structure and writes it back through
 * SetSettings(). The click handlers only adjust dependent fields, namely the driver text and
 * whether the user and password can be edited. They hang on the clicked signal, which a
 * setChecked() call does not emit, so code that checks a button must bring the dependent fields
 * into line itself.
 */
#include "import/wizard/DBConnectFrame.h"

#include "import/dictionaries/PromptSeam.h"
#include "platform/ui/forms/NamedWidget.h"

#include <QButtonGroup>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

TDBConnectFrame::TDBConnectFrame(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("DBConnectFrame"));
    ConnPanel = Named<QFrame>("ConnPanel", this);
    ConnPanel->setFrameShape(QFrame::NoFrame);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(ConnPanel);
    auto *panelLayout = new QVBoxLayout(ConnPanel);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    // Both builders use ConnPanel as the parent of their panels, so it has to exist by now.
    BuildServerTypePanel();
    BuildConnectionPanel();
    panelLayout->addWidget(GroupPanel1);
    panelLayout->addWidget(Panel1);
    // The stretch takes the spare height, which keeps the panels at the top, also when the server
    // type panel is hidden.
    panelLayout->addStretch();
}

void TDBConnectFrame::BuildServerTypePanel()
{
    GroupPanel1 = Named<QGroupBox>("GroupPanel1", QStringLiteral("Тип сервера баз данных"), ConnPanel);
    MSSQLServerButton = Named<QRadioButton>("MSSQLServerButton", QStringLiteral("Microsoft SQL Server"), GroupPanel1);
    PostgreSQLButton = Named<QRadioButton>("PostgreSQLButton", QStringLiteral("PostgreSQL"), GroupPanel1);
    OtherSQLServerButton = Named<QRadioButton>("OtherSQLServerButton", QStringLiteral("Другой"), GroupPanel1);
    OLEDBDriverTextLabel = Named<QLabel>("OLEDBDriverTextLabel", QStringLiteral("Драйвер:"), GroupPanel1);
    OLEDBDriverEdit = Named<QLineEdit>("OLEDBDriverEdit", GroupPanel1);
    OLEDBDriverTextLabel->setBuddy(OLEDBDriverEdit);
    // The group makes the three buttons exclusive, and CheckServerType() lifts that through it to
    // leave none checked.
    serverTypeGroup = new QButtonGroup(this);
    for (QRadioButton *button : {MSSQLServerButton, PostgreSQLButton, OtherSQLServerButton})
        serverTypeGroup->addButton(button);
    // No clicked signal comes from this, so the driver field stays empty until a server button is
    // clicked or settings are loaded.
    MSSQLServerButton->setChecked(true);
    connect(MSSQLServerButton, &QRadioButton::clicked, this, &TDBConnectFrame::MSSQLServerButtonClick);
    // The third button has no handler: choosing it keeps the driver text as it stands, for the
    // user to edit.
    connect(PostgreSQLButton, &QRadioButton::clicked, this, &TDBConnectFrame::PostgreSQLButtonClick);

    auto *layout = new QGridLayout(GroupPanel1);
    layout->addWidget(MSSQLServerButton, 0, 0);
    layout->addWidget(PostgreSQLButton, 0, 1);
    layout->addWidget(OtherSQLServerButton, 0, 2);
    layout->addWidget(OLEDBDriverTextLabel, 1, 0);
    layout->addWidget(OLEDBDriverEdit, 1, 1, 1, 2);
}

void TDBConnectFrame::BuildConnectionPanel()
{
    Panel1 = Named<QFrame>("Panel1", ConnPanel);
    Label1 = Named<QLabel>("Label1", QStringLiteral("Имя сервера:"), Panel1);
    ServerNameEdit = Named<QLineEdit>("ServerNameEdit", Panel1);
    Label2 = Named<QLabel>("Label2", QStringLiteral("Имя базы:"), Panel1);
    DBNameEdit = Named<QLineEdit>("DBNameEdit", Panel1);
    NTAuthorizationButton = Named<QRadioButton>("NTAuthorizationButton", QStringLiteral("Авторизация Windows NT"), Panel1);
    SQLAuthorizationButton = Named<QRadioButton>("SQLAuthorizationButton", QStringLiteral("Авторизация SQL-сервера"), Panel1);
    Label3 = Named<QLabel>("Label3", QStringLiteral("Пользователь:"), Panel1);
    UserNameEdit = Named<QLineEdit>("UserNameEdit", Panel1);
    Label4 = Named<QLabel>("Label4", QStringLiteral("Пароль:"), Panel1);
    PasswordEdit = Named<QLineEdit>("PasswordEdit", Panel1);
    PasswordEdit->setEchoMode(QLineEdit::Password);
    TimeoutLabel = Named<QLabel>("TimeoutLabel", QStringLiteral("Таймаут выполнения команд, сек:"), Panel1);
    TimeoutEdit = Named<QSpinBox>("TimeoutEdit", Panel1);
    // The timeout is not part of TDBConnectSettings, so loading settings or a connection string
    // leaves this value alone.
    TimeoutEdit->setRange(30, 3600);
    TimeoutEdit->setValue(30);
    PromptDB = Named<QPushButton>("PromptDB", QStringLiteral("Мастер подключения..."), Panel1);
    Label1->setBuddy(ServerNameEdit);
    Label2->setBuddy(DBNameEdit);
    Label3->setBuddy(UserNameEdit);
    Label4->setBuddy(PasswordEdit);
    TimeoutLabel->setBuddy(TimeoutEdit);

    authorizationGroup = new QButtonGroup(this);
    authorizationGroup->addButton(NTAuthorizationButton);
    authorizationGroup->addButton(SQLAuthorizationButton);
    SQLAuthorizationButton->setChecked(true);
    // The user and password wait for the first choice of authentication.
    for (QWidget *control : std::initializer_list<QWidget *>{Label3, Label4, UserNameEdit, PasswordEdit})
        control->setEnabled(false);
    connect(NTAuthorizationButton, &QRadioButton::clicked, this, &TDBConnectFrame::NTAuthorizationButtonClick);
    // Both buttons can share one slot because it reads which button is checked and does not look
    // at the sender.
    connect(SQLAuthorizationButton, &QRadioButton::clicked, this, &TDBConnectFrame::NTAuthorizationButtonClick);
    connect(PromptDB, &QPushButton::clicked, this, &TDBConnectFrame::PromptDBClick);

    auto *layout = new QGridLayout(Panel1);
    layout->addWidget(Label1, 0, 0);
    layout->addWidget(ServerNameEdit, 0, 1);
    layout->addWidget(Label2, 1, 0);
    layout->addWidget(DBNameEdit, 1, 1);
    layout->addWidget(NTAuthorizationButton, 2, 0, 1, 2);
    layout->addWidget(SQLAuthorizationButton, 3, 0, 1, 2);
    layout->addWidget(Label3, 4, 0);
    layout->addWidget(UserNameEdit, 4, 1);
    layout->addWidget(Label4, 5, 0);
    layout->addWidget(PasswordEdit, 5, 1);
    layout->addWidget(TimeoutLabel, 6, 0);
    layout->addWidget(TimeoutEdit, 6, 1);
    layout->addWidget(PromptDB, 7, 1, Qt::AlignRight);
}

bool TDBConnectFrame::ServerTypePanelVisible() const
{
    // Asks whether the panel would show within this frame. Plain isVisible() would give false as
    // long as the window itself is not shown.
    return GroupPanel1->isVisibleTo(this);
}

void TDBConnectFrame::SetServerTypePanelVisible(bool visible)
{
    GroupPanel1->setVisible(visible);
}

TDBServerType TDBConnectFrame::CheckedServerType() const
{
    if (MSSQLServerButton->isChecked())
        return TDBServerType::MSSQLServer;
    if (PostgreSQLButton->isChecked())
        return TDBServerType::PostgreSQL;
    if (OtherSQLServerButton->isChecked())
        return TDBServerType::Other;
    // Reached only when no button is checked, as after CheckServerType(TDBServerType::None).
    return TDBServerType::None;
}

void TDBConnectFrame::CheckServerType(TDBServerType type)
{
    QRadioButton *button = type == TDBServerType::MSSQLServer  ? MSSQLServerButton
                           : type == TDBServerType::PostgreSQL ? PostgreSQLButton
                           : type == TDBServerType::Other      ? OtherSQLServerButton
                                                               : nullptr;
    if (button) {
        button->setChecked(true);
        return;
    }
    // An exclusive group refuses to uncheck its checked button, so the rule is suspended while all
    // three are cleared. Without this the old server type would stay selected and
    // CheckedServerType() would keep returning it.
    serverTypeGroup->setExclusive(false);
    for (QAbstractButton *each : serverTypeGroup->buttons())
        each->setChecked(false);
    serverTypeGroup->setExclusive(true);
}

// Takes the texts exactly as typed, without trimming or validation. The user name and password are
// included even under Windows authentication, since disabling those fields does not empty them.
TDBConnectSettings TDBConnectFrame::Settings() const
{
    TDBConnectSettings settings;
    settings.ServerType = CheckedServerType();
    settings.Driver = OLEDBDriverEdit->text();
    settings.ServerName = ServerNameEdit->text();
    settings.DBName = DBNameEdit->text();
    settings.NTAuthorization = NTAuthorizationButton->isChecked();
    settings.UserName = UserNameEdit->text();
    settings.Password = PasswordEdit->text();
    return settings;
}

void TDBConnectFrame::SetSettings(const TDBConnectSettings &settings)
{
    // Checking the button here does not run its click handler, so the driver written next is the
    // one from the settings, even if it differs from the usual provider of that type.
    CheckServerType(settings.ServerType);
    OLEDBDriverEdit->setText(settings.Driver);
    ServerNameEdit->setText(settings.ServerName);
    DBNameEdit->setText(settings.DBName);
    (settings.NTAuthorization ? NTAuthorizationButton : SQLAuthorizationButton)->setChecked(true);
    // Called by hand because setChecked() above emits no clicked signal. With NTAuthorization
    // false it also enables the user and password fields, which start out disabled.
    NTAuthorizationButtonClick();
    UserNameEdit->setText(settings.UserName);
    PasswordEdit->setText(settings.Password);
}

QString TDBConnectFrame::GetConnectionString(int mode) const
{
    return BuildConnectionString(Settings(), mode);
}

void TDBConnectFrame::SetConnectionString(int mode, const QString &text)
{
    // Parsing starts from what is on screen, so a setting that ParseConnectionString() does not
    // touch keeps its current value.
    TDBConnectSettings settings = Settings();
    ParseConnectionString(settings, text);
    SetSettings(settings);
}

void TDBConnectFrame::MSSQLServerButtonClick()
{
    // Overwrites whatever driver text was there, including one typed by hand.
    OLEDBDriverEdit->setText(ProviderOfServerType(TDBServerType::MSSQLServer));
}

void TDBConnectFrame::PostgreSQLButtonClick()
{
    OLEDBDriverEdit->setText(ProviderOfServerType(TDBServerType::PostgreSQL));
}

void TDBConnectFrame::NTAuthorizationButtonClick()
{
    const bool sqlAuthorization = SQLAuthorizationButton->isChecked();
    for (QWidget *control : std::initializer_list<QWidget *>{Label3, Label4, UserNameEdit, PasswordEdit})
        control->setEnabled(sqlAuthorization);
}

void TDBConnectFrame::PromptDBClick()
{
    // The current fields supply the string the prompt starts from. Its answer is applied as
    // returned, so PromptDataSource() decides what a dismissed prompt does to the fields.
    SetConnectionString(csmDatabase, ImportPrompts().PromptDataSource(GetConnectionString(csmDatabase)));
}

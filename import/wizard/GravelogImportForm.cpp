/*
 * Runs the import wizard: a stack of pages that connects the source and target databases, picks
 * roads, title, object types and filters, and then runs the import with its log. Pressing Next
 * does the work of the page being left and only then turns the page; an exception on the way keeps
 * the wizard where it is. Each page change recomputes the buttons. The controls themselves hold
 * the choices until ImportOptions copies them for the engine. The target system may be absent, so
 * its uses are guarded by a null test or by the caller's, and the import data module must exist
 * before the first connection is made.
 */
#include "import/wizard/GravelogImportForm.h"

#include "import/wizard/CheckedObjectsSet.h"
#include "import/wizard/DBConnectFrame.h"
#include "import/dictionaries/DictionaryResolution.h"
#include "import/wizard/ImportDBModule.h"
#include "import/engine/ImportEngine.h"
#include "import/wizard/ObjectTypeList.h"
#include "import/wizard/RoadListSearch.h"
#include "import/dictionaries/SinonimDictForm.h"
#include "import/wizard/SourcePassword.h"
#include "import/wizard/TableDump.h"
#include "import/wizard/WizardCaptions.h"
#include "import/wizard/WizardNavigation.h"
#include "library/controls/panels/AutoCheckBox.h"
#include "library/controls/panels/CheckPanel.h"
#include "library/controls/edits/FileEdit.h"
#include "library/controls/edits/FloatEdit.h"
#include "library/controls/edits/TextEdit.h"
#include "library/core/storage/Storage.h"
#include "library/core/storage/StorageManager.h"
#include "platform/base/Application.h"
#include "platform/base/DateTime.h"
#include "platform/base/FormatSettings.h"
#include "platform/com/ComObject.h"
#include "platform/com/InterfaceCast.h"
#include "platform/data/fields/Field.h"
#include "platform/roadinfo/AccessKey.h"
#include "platform/roadinfo/RoadInfoSystem.h"
#include "platform/ui/forms/NamedWidget.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QStackedWidget>
#include <QTime>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The type id a filter control belongs to.
const char tagProperty[] = "Tag";
// The item data that carries a road key, a title key or a type id.
constexpr int keyRole = Qt::UserRole;

QPushButton *MakeButton(QWidget *parent, const char *name, const QString &caption)
{
    return Named<QPushButton>(name, caption, parent);
}

QLabel *MakeLabel(QWidget *parent, const char *name, const QString &caption)
{
    return Named<QLabel>(name, caption, parent);
}

TAutoCheckBox *MakeCheckBox(QWidget *parent, const char *name, const QString &caption)
{
    auto *box = Named<TAutoCheckBox>(name, parent);
    box->SetCaption(caption);
    return box;
}

QRadioButton *MakeRadioButton(QWidget *parent, const char *name, const QString &caption)
{
    return Named<QRadioButton>(name, caption, parent);
}

// Enables a control through its own Enabled property when it has one (the library's controls
// draw their state from it), else as a plain widget.
void SetControlEnabled(QWidget *control, bool enabled)
{
    if (control->metaObject()->indexOfProperty("Enabled") >= 0)
        control->setProperty("Enabled", enabled);
    else
        control->setEnabled(enabled);
}

// Reads the same state that SetControlEnabled writes. CheckBox9Click depends on this when it asks
// whether GroupBox6Click has left a row's check box enabled.
bool ControlEnabled(QWidget *control)
{
    if (control->metaObject()->indexOfProperty("Enabled") >= 0)
        return control->property("Enabled").toBool();
    return control->isEnabled();
}

// The key of the chosen row, or -1 when no row is chosen. ImportOptions passes that -1 on to the
// engine as it is.
int SelectedKey(const QComboBox *box)
{
    return box->currentIndex() < 0 ? -1 : box->currentData(keyRole).toInt();
}

// findData gives -1 for a key that is no longer in the list, so a vanished entry ends as no
// selection instead of a wrong row.
void SelectKey(QComboBox *box, int key)
{
    box->setCurrentIndex(key < 0 ? -1 : box->findData(key, keyRole));
}

// Updates of a list are suspended and its notifications held while it lives.
class TListUpdate
{
public:
    // blockSignals returns the earlier state, which the destructor puts back, so a list that was
    // already blocked stays blocked. Change handlers do not run for edits made meanwhile; code
    // that needs their effect calls them itself afterwards.
    explicit TListUpdate(QWidget *list) : list(list), signalsWereBlocked(list->blockSignals(true))
    {
        list->setUpdatesEnabled(false);
    }
    ~TListUpdate()
    {
        list->blockSignals(signalsWereBlocked);
        list->setUpdatesEnabled(true);
    }

private:
    QWidget *list;
    bool signalsWereBlocked;
};

// Qt keeps override cursors on a stack, so each set needs one restore. The destructor provides it
// on early returns and exceptions too.
class TWaitCursor
{
public:
    TWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TWaitCursor() { QApplication::restoreOverrideCursor(); }
};

// The inner join leaves out roads without a title row, while the outer joins keep roads that have
// no match in SPRAV_23 or Elem_29. FillRoadList reads the fields by the names given here,
// including the alias Id_Road.
const QString roadListSql = QStringLiteral(
    "Select Roads.NAME_Road, Roads.KOD_Road Id_Road, Roads.SHIFR_Road, Roads.NKM_Road, Roads.KKM_Road, "
    "SPRAV_23.NAME_SPR, Elem_29.HISTORY, Elem_29.CHARACT, Elem_29.ECONOM_ADMIN, Elem_29.INTEROTHERPATH  "
    "From Roads Inner join TITULS on Roads.KOD_TITUL = TITULS.KOD_TITUL "
    "Left outer join SPRAV_23 on TITULS.KOD_SPR23 = SPRAV_23.KOD_SPR "
    "Left outer join Elem_29 on Roads.KOD_Road = Elem_29.KOD_Road Order by NAME_Road");

const QString notInstalledText =
    QStringLiteral("Информационная система QuelmInfo (Road) не установлена на компьютере!");

} // namespace

TGravelogImportForm::TGravelogImportForm(QWidget *parent) : TForm(parent)
{
    beginLoading();
    setObjectName(QStringLiteral("GravelogImportForm"));
    setWindowTitle(QStringLiteral("Импорт данных программного комплекса Gravelog"));
    // A single fixed border with only the system menu: no minimise or maximise box.
    SetBorderStyle(bsSingle);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    // The wp constants are used as indexes into this stack, and a page's index is its place in the
    // order of these Build calls. Moving a call or adding a page means changing the constants with
    // it. The pages also create Button4 and Button5, which are connected further down.
    Notebook1 = Named<QStackedWidget>("Notebook1", this);
    BuildSourcePage();
    BuildTargetPage();
    BuildRoadsPage();
    BuildSettingsPage();
    BuildObjectTypesPage();
    BuildFiltersPage();
    BuildLogPage();

    Button1 = MakeButton(this, "Button1", QStringLiteral("Отмена"));
    Button3 = MakeButton(this, "Button3", QStringLiteral("<< Назад"));
    Button2 = MakeButton(this, "Button2", QStringLiteral("Далее >>"));
    // The page change handler runs only when the page changes, so the buttons get the state of the
    // first page here.
    Button3->setEnabled(false);
    // Makes a slot out of a member handler and runs it through RunHandled. Handlers such as
    // Button2Click throw to stop the wizard, and Qt does not support exceptions that leave a slot
    // for the event loop.
    const auto handled = [this](void (TGravelogImportForm::*handler)()) {
        return [this, handler] { RunHandled(this, [this, handler] { (this->*handler)(); }); };
    };
    connect(Button1, &QPushButton::clicked, this, handled(&TGravelogImportForm::Button1Click));
    connect(Button2, &QPushButton::clicked, this, handled(&TGravelogImportForm::Button2Click));
    connect(Button3, &QPushButton::clicked, this, handled(&TGravelogImportForm::Button3Click));
    connect(Button4, &QPushButton::clicked, this, handled(&TGravelogImportForm::Button4Click));
    connect(Button5, &QPushButton::clicked, this, handled(&TGravelogImportForm::Button5Click));
    // Connected after the pages and buttons exist. Adding the first page to the stack already
    // changes the current index, and the handler uses Button1, Button2 and Button3.
    connect(Notebook1, &QStackedWidget::currentChanged, this, handled(&TGravelogImportForm::Notebook1PageChanged));

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button3);
    buttons->addWidget(Button2);
    buttons->addWidget(Button1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(Notebook1);
    layout->addLayout(buttons);
    setFixedSize(600, 460);

    StorageManager1 = Named<TStorageManager>("StorageManager1", this);
    StorageManager1->SetCompany(QStringLiteral("Corvanith"));
    StorageManager1->SetProduct(QStringLiteral("QuelmInfo(Road)"));
    StorageManager1->SetVersion(QStringLiteral("3.0"));
    StorageManager1->SetManagerName(QStringLiteral("StorageManager1"));
    StorageManager1->SetStoreToLocalMachine(true);
    Storage1 = Named<TStorage>("Storage1", this);
    // The storage carries the same manager name as the manager above, so the two strings must be
    // changed together.
    Storage1->SetManagerName(QStringLiteral("StorageManager1"));
    // Each entry is an object name and a property, as in "CheckBox1.Checked". The names must match
    // those the Build methods give the controls.
    QStringList stored{QStringLiteral("OldGostCheckBox.Checked"), QStringLiteral("GroupBox6.Checked")};
    for (int i = 1; i <= 9; ++i)
        stored << QStringLiteral("CheckBox%1.Checked").arg(i);
    stored << QStringLiteral("FloatEdit1.Value") << QStringLiteral("FloatEdit10.Value");
    for (int i = 2; i <= 9; ++i)
        stored << QStringLiteral("FloatEdit%1.Value").arg(i);
    stored << QStringLiteral("FindSinonimsCheckBox.Checked") << QStringLiteral("CheckBox10.Checked")
           << QStringLiteral("DBFileEdit.FileName");
    Storage1->SetStoredProps(stored);
    // The target connection's user and authentication and the list of object types are not in the
    // property list above; these two handlers write and read them.
    Storage1->OnSave = [this](QObject *) { Storage1Save(); };
    Storage1->OnRestore = [this](QObject *) { Storage1Restore(); };
    // No closing while a run works on the log page.
    OnCloseQuery = [this](QObject *, bool &canClose) { canClose = !running; };

    // Needs the frame and the pages, so it comes after the Build calls.
    FormCreate();
    loaded();
    // The check boxes size themselves to their captions; the page layouts keep that size.
    for (TAutoCheckBox *box : findChildren<TAutoCheckBox *>()) {
        // The panel's own check box is left out: it belongs to the panel, not to one of the page
        // layouts.
        if (box == GroupBox6->CheckBox())
            continue;
        box->AdjustSize();
        box->setMinimumSize(box->size());
    }
}

// FormDestroy takes back the application's exception handler, which captures this form and must
// not be called once the form is gone.
TGravelogImportForm::~TGravelogImportForm()
{
    DoDestroy();
    FormDestroy();
}

// ---- Pages ----

QWidget *TGravelogImportForm::AddPage(const QString &groupCaption)
{
    auto *page = new QWidget(Notebook1);
    Notebook1->addWidget(page);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    // An empty caption returns the page itself, which already has a layout, so callers add to
    // page->layout(). With a caption the group box comes back without a layout, and the caller has
    // to install one.
    if (groupCaption.isEmpty())
        return page;
    auto *group = new QGroupBox(groupCaption, page);
    layout->addWidget(group);
    return group;
}

QToolButton *TGravelogImportForm::MakeToolButton(QWidget *parent, const char *name, const QString &hint,
                                                 const QString &glyph)
{
    auto *button = Named<QToolButton>(name, parent);
    button->setToolTip(hint);
    button->setText(glyph);
    button->setAutoRaise(true);
    return button;
}

// The fields only collect the values here. ConnectSourceDatabase reads them when Next is pressed,
// so they can be edited until then and again after coming back.
void TGravelogImportForm::BuildSourcePage()
{
    QWidget *page = AddPage(QStringLiteral("Подключение к базе данных Gravelog"));
    DBFileEdit = Named<TFileEdit>("DBFileEdit", page);
    UserNameEdit = Named<TTextEdit>("UserNameEdit", page);
    UserNameEdit->SetText(QStringLiteral("SYSDBA"));
    PasswordEdit = Named<TTextEdit>("PasswordEdit", page);
    PasswordEdit->setEchoMode(QLineEdit::Password);
    PasswordEdit->SetText(SourceDefaultPassword());
    Button4 = MakeButton(page, "Button4", QStringLiteral("Button4"));

    auto *grid = new QGridLayout(page);
    grid->addWidget(MakeLabel(page, "Label2", QStringLiteral("Файл базы данных:")), 0, 0, 1, 2);
    grid->addWidget(DBFileEdit, 1, 0, 1, 2);
    grid->addWidget(MakeLabel(page, "Label3", QStringLiteral("Пользователь:")), 2, 0);
    grid->addWidget(UserNameEdit, 2, 1);
    grid->addWidget(MakeLabel(page, "Label11", QStringLiteral("Пароль:")), 3, 0);
    grid->addWidget(PasswordEdit, 3, 1);
    grid->addWidget(Button4, 4, 0);
    grid->setRowStretch(5, 1);
    grid->setColumnStretch(1, 1);
}

void TGravelogImportForm::BuildTargetPage()
{
    QWidget *page = AddPage(QStringLiteral("Подключение к базе данных QuelmInfo (Road)"));
    DBConnectFrame2 = Named<TDBConnectFrame>("DBConnectFrame2", page);
    DBConnectFrame2->NTAuthorizationButton->setChecked(true);
    // setChecked does not emit clicked, so the click method is called directly to make the user
    // and password fields follow the chosen authentication.
    DBConnectFrame2->NTAuthorizationButtonClick();
    // These are starting values. FormCreate hands the frame the target system's own connection
    // string when that system is available.
    DBConnectFrame2->DBNameEdit->setText(QStringLiteral("Отладка"));
    DBConnectFrame2->ServerNameEdit->setText(QStringLiteral("localhost"));
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(DBConnectFrame2);
}

void TGravelogImportForm::BuildRoadsPage()
{
    QWidget *page = AddPage(QStringLiteral("Выбор импортируемых титулов"));
    ListView1 = Named<QTreeWidget>("ListView1", page);
    ListView1->setColumnCount(1);
    ListView1->setHeaderLabels({QStringLiteral("Титул")});
    ListView1->setColumnWidth(0, 380);
    ListView1->setRootIsDecorated(false);
    ListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView1->setAllColumnsShowFocus(true);
    SearchEdit = Named<QLineEdit>("SearchEdit", page);
    SpeedButton1 = MakeToolButton(page, "SpeedButton1", QStringLiteral("Поиск титула"), QStringLiteral("Найти"));
    ToolButton1 = MakeToolButton(page, "ToolButton1", QStringLiteral("Выделить все"), QStringLiteral("☑"));
    ToolButton5 = MakeToolButton(page, "ToolButton5", QStringLiteral("Снять все выделение"), QStringLiteral("☐"));
    // Ticking a road arrives as itemChanged, and ListView1Change then decides whether Next is
    // allowed. Code that fills or ticks the list in bulk holds this signal back and calls the
    // method once.
    connect(ListView1, &QTreeWidget::itemChanged, this, [this] { ListView1Change(); });
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    // Enter in the search field does the same as the button, so repeated presses go on from the
    // row found last.
    connect(SearchEdit, &QLineEdit::returnPressed, this, [this] { SpeedButton1Click(); });
    connect(ToolButton1, &QToolButton::clicked, this, [this] { ToolButton1Click(); });
    connect(ToolButton5, &QToolButton::clicked, this, [this] { ToolButton5Click(); });

    auto *tools = new QHBoxLayout;
    tools->addWidget(ToolButton1);
    tools->addWidget(ToolButton5);
    tools->addStretch();
    tools->addWidget(SearchEdit);
    tools->addWidget(SpeedButton1);
    auto *layout = new QVBoxLayout(page);
    layout->addLayout(tools);
    layout->addWidget(ListView1);
}

void TGravelogImportForm::BuildSettingsPage()
{
    QWidget *page = AddPage(QStringLiteral("Настройка импорта QuelmInfo (Road)"));
    Label10 = MakeLabel(page, "Label10", notInstalledText);
    Label10->setStyleSheet(QStringLiteral("color: red"));
    Label10->setVisible(false);
    RadioButton1 = MakeRadioButton(page, "RadioButton1", QStringLiteral("Создать новый(е) титул(ы)"));
    RadioButton2 = MakeRadioButton(page, "RadioButton2", QStringLiteral("Добавить объекты в существующий титул:"));
    RadioButton1->setChecked(true);
    TitlesComboBox = Named<QComboBox>("TitlesComboBox", page);
    TitlesComboBox->setEnabled(false);
    OldGostCheckBox = MakeCheckBox(page, "OldGostCheckBox", QStringLiteral("Преобразовать дорожные знаки из старого ГОСТа"));
    FindSinonimsCheckBox = MakeCheckBox(page, "FindSinonimsCheckBox", QStringLiteral("Подбирать значения из справочников"));
    FindSinonimsCheckBox->SetChecked(true);
    FindSinonimsCheckBox->SetEnabled(false);
    Button5 = MakeButton(page, "Button5", QStringLiteral("..."));
    Button5->setToolTip(QStringLiteral("Редактировать справочник подстановок"));
    Button5->setFixedWidth(28);
    GroupBox7 = Named<QGroupBox>("GroupBox7", QStringLiteral("Измерения"), page);
    GroupBox7->setEnabled(false);
    RadioButton3 = MakeRadioButton(GroupBox7, "RadioButton3", QStringLiteral("Создать новый участок проведения работ"));
    RadioButton4 = MakeRadioButton(GroupBox7, "RadioButton4", QStringLiteral("Добавить измерения в существующий участок:"));
    RadioButton3->setChecked(true);
    EventsComboBox = Named<QComboBox>("EventsComboBox", GroupBox7);
    CheckBox10 = MakeCheckBox(page, "CheckBox10", QStringLiteral("Импортировать пересечения и примыкания как СЪЕЗДЫ"));

    // Explicit groups keep the two choices apart: picking a title mode does not touch the work
    // site choice, and the other way round.
    auto *titles = new QButtonGroup(page);
    titles->addButton(RadioButton1);
    titles->addButton(RadioButton2);
    auto *workSites = new QButtonGroup(GroupBox7);
    workSites->addButton(RadioButton3);
    workSites->addButton(RadioButton4);
    // Switching emits toggled twice, off for one button and on for the other; only the "on" one is
    // handled, so the handler runs once. The connections follow the initial setChecked calls
    // because the handlers reach Button2, which the constructor creates after the pages.
    for (QRadioButton *button : {RadioButton1, RadioButton2})
        connect(button, &QRadioButton::toggled, this, [this](bool on) { if (on) RadioButton1Click(); });
    for (QRadioButton *button : {RadioButton3, RadioButton4})
        connect(button, &QRadioButton::toggled, this, [this](bool on) { if (on) RadioButton4Click(); });
    // Choosing a title opens it in the target system to list its work sites, so this handler goes
    // through RunHandled while the work site box below only updates Next.
    connect(TitlesComboBox, &QComboBox::currentIndexChanged, this,
            [this] { RunHandled(this, [this] { TitlesComboBoxChange(); }); });
    connect(EventsComboBox, &QComboBox::currentIndexChanged, this, [this] { EventsComboBoxChange(); });

    auto *sites = new QVBoxLayout(GroupBox7);
    sites->addWidget(RadioButton3);
    sites->addWidget(RadioButton4);
    sites->addWidget(EventsComboBox);
    auto *sinonims = new QHBoxLayout;
    sinonims->addWidget(FindSinonimsCheckBox);
    sinonims->addWidget(Button5);
    sinonims->addStretch();
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(Label10);
    layout->addWidget(RadioButton1);
    layout->addWidget(RadioButton2);
    layout->addWidget(TitlesComboBox);
    layout->addWidget(OldGostCheckBox);
    layout->addLayout(sinonims);
    layout->addWidget(GroupBox7);
    layout->addWidget(CheckBox10);
    layout->addStretch();
}

// The list is created empty. Storage1Restore fills it through FillObjectTypes together with the
// saved check marks.
void TGravelogImportForm::BuildObjectTypesPage()
{
    QWidget *page = AddPage(QStringLiteral("Типы импортируемых объектов"));
    ObjTypesCheckListBox = Named<QListWidget>("ObjTypesCheckListBox", page);
    ToolButton2 = MakeToolButton(page, "ToolButton2", QStringLiteral("Выделить все"), QStringLiteral("☑"));
    ToolButton3 = MakeToolButton(page, "ToolButton3", QStringLiteral("Снять выделение со всех"), QStringLiteral("☐"));
    ToolButton4 = MakeToolButton(page, "ToolButton4", QStringLiteral("Инвертировать выделение"), QStringLiteral("⇄"));
    connect(ObjTypesCheckListBox, &QListWidget::itemChanged, this, [this] { ObjTypesCheckListBoxClickCheck(); });
    connect(ToolButton2, &QToolButton::clicked, this, [this] { ToolButton2Click(); });
    connect(ToolButton3, &QToolButton::clicked, this, [this] { ToolButton3Click(); });
    connect(ToolButton4, &QToolButton::clicked, this, [this] { ToolButton4Click(); });
    auto *tools = new QHBoxLayout;
    tools->addWidget(ToolButton2);
    tools->addWidget(ToolButton3);
    tools->addWidget(ToolButton4);
    tools->addStretch();
    auto *layout = new QVBoxLayout(page);
    layout->addLayout(tools);
    layout->addWidget(ObjTypesCheckListBox);
}

void TGravelogImportForm::BuildFiltersPage()
{
    QWidget *page = AddPage(QString());
    GroupBox6 = Named<TCheckPanel>("GroupBox6", page);
    GroupBox6->SetCaption(QStringLiteral("Фильтры на измерения"));
    page->layout()->addWidget(GroupBox6);

    // The tag is the object type id a filter belongs to. Two rows may share one, as both
    // visibility rows do with 43; unchecking that type then disables both.
    struct TRowText { const char *caption; const char *unit; const char *unitName; int tag; };
    const TRowText rows[] = {
        {"Продольные уклоны более: ", "‰", "Label4", 37}, {"Модуль упругости менее:", "Еф, МПа", "Label7", 38},
        {"Ровность покрытия более:", "у.е.", "Label8", 39}, {"Коэффициент сцепления менее:", "Кф", "Label9", 40},
        {"Поперечные уклоны менее:", "‰", "Label5", 41}, {"Глубина колеи более:", "мм", "Label12", 42},
        {"Видимость в плане менее:", "м.", "Label13", 43}, {"Видимость в профиле менее:", "м.", "Label14", 43},
        {"Состояние менее: ", "баллов", "Label16", 38},
    };
    // Ten edits serve nine rows, because the cross slope row has a lower and an upper limit. The
    // edits are created first, so the loop below can hand them out by index.
    for (int i = 1; i <= 10; ++i) {
        auto *edit = new TFloatEdit(GroupBox6);
        edit->setObjectName(QStringLiteral("FloatEdit%1").arg(i));
        edit->SetRangeCheck(false);
        FloatEdits << edit;
    }
    // The last edit belongs to the condition row and starts at 5.
    FloatEdits[9]->SetValue(5.0);
    auto *grid = new QGridLayout(GroupBox6);
    grid->setContentsMargins(10, 28, 10, 10);
    const auto tag = [](QWidget *control, int id) { control->setProperty(tagProperty, id); };
    // Rows 0 to 4 take the edit with their own index, and row 4 also takes FloatEdits[5]. That
    // shifts rows 5 to 7 by one, so row 5 uses FloatEdits[6], and row 8 takes FloatEdits[9].
    // ImportOptions passes the values on by the same indexes, so a new row must keep this mapping.
    for (int i = 0; i < 9; ++i) {
        const TRowText &row = rows[i];
        auto *box = new TAutoCheckBox(GroupBox6);
        box->setObjectName(QStringLiteral("CheckBox%1").arg(i + 1));
        box->SetCaption(QString::fromUtf8(row.caption));
        // All nine boxes share one handler, which goes through every row instead of finding out
        // which box was clicked.
        box->SetOnClick([this](QObject *) { CheckBox9Click(); });
        FilterCheckBoxes << box;
        // The condition filter's value is the tenth edit; the cross slopes take two.
        TFloatEdit *edit = i == 8 ? FloatEdits[9] : i >= 5 ? FloatEdits[i + 1] : FloatEdits[i];
        auto *unit = MakeLabel(GroupBox6, row.unitName, QString::fromUtf8(row.unit));
        TFilterRow filter{box, {edit, unit}};
        grid->addWidget(box, i, 0);
        grid->addWidget(edit, i, 1);
        grid->addWidget(unit, i, 2);
        // The second limit, its unit and its label join the row's controls, so they are tagged and
        // switched together with the first limit.
        if (i == 4) {
            auto *orMore = MakeLabel(GroupBox6, "Label1", QStringLiteral("или более:"));
            auto *secondUnit = MakeLabel(GroupBox6, "Label6", QStringLiteral("‰"));
            grid->addWidget(orMore, i, 3);
            grid->addWidget(FloatEdits[5], i, 4);
            grid->addWidget(secondUnit, i, 5);
            filter.Controls << FloatEdits[5] << secondUnit << orMore;
        }
        // Every control of a row carries the tag, labels included. GroupBox6Click skips children
        // without one, so an untagged control would keep its state when the panel is switched off.
        tag(box, row.tag);
        for (QWidget *control : filter.Controls)
            tag(control, row.tag);
        filterRows << filter;
    }
    grid->setRowStretch(9, 1);
    grid->setColumnStretch(6, 1);
    GroupBox6->OnClick = [this](QObject *) { GroupBox6Click(); };
}

void TGravelogImportForm::BuildLogPage()
{
    QWidget *page = AddPage(QString());
    Memo = Named<QPlainTextEdit>("Memo", page);
    Memo->setReadOnly(true);
    Memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    page->layout()->addWidget(Memo);
    // The log writes to the page object and the page object to the memo, so they are created in
    // this order.
    logPage = std::make_unique<TMemoLogPage>(*Memo);
    log = std::make_unique<TImportLog>(*logPage);
}

// ---- Creation and settings ----

void TGravelogImportForm::FormCreate()
{
    // The operator does not choose the server type in this wizard; the frame shows its remaining
    // fields.
    DBConnectFrame2->SetServerTypePanelVisible(false);
    Notebook1->setCurrentIndex(wpSourceDatabase);
    targetSystem.reset();
    try {
        targetSystem = CreateComObject<IRoadInfoSystem>(CLSID_RoadInfoSystem);
        // The system gets this form's native window handle. winId creates the window if it does
        // not exist yet, so the call works before the form is shown.
        targetSystem->SetApplicationHandle(quintptr(winId()));
        DBConnectFrame2->SetConnectionString(csmDatabase, targetSystem->QueryConnectionString());
    } catch (const Exception &error) {
        // The wizard opens without the target system; nothing is handed to it later.
        targetSystem.reset();
        // Returning here leaves the application's exception handler unset. FormDestroy relies on
        // that: it clears the handler only when there is a target system.
        Application()->HandleException(this, error);
        return;
    }
    Application()->OnException = [this](QObject *sender, const Exception &error) { ApplicationException(sender, error); };
}

// The handler was installed only after the target system was created, so the same condition guards
// its removal. The application object may already be gone when the form is destroyed late.
void TGravelogImportForm::FormDestroy()
{
    if (targetSystem && Application())
        Application()->OnException = nullptr;
    targetSystem.reset();
}

void TGravelogImportForm::ApplicationException(QObject *, const Exception &error)
{
    // The log page is current for the whole run, so errors raised during the run become log rows.
    // On the other pages the application shows them.
    if (Notebook1->currentIndex() == wpLog)
        log->LogRowError(error);
    else
        Application()->ShowException(error);
}

// Writes what the property list does not cover. The password of the target connection is not among
// the values written.
void TGravelogImportForm::Storage1Save()
{
    Storage1->WriteString(QStringLiteral("UserNameEdit1"), DBConnectFrame2->UserNameEdit->text());
    Storage1->WriteBoolean(QStringLiteral("NTAuthorizationButton1"), DBConnectFrame2->NTAuthorizationButton->isChecked());
    Storage1->WriteBoolean(QStringLiteral("SQLAuthorizationButton1"), DBConnectFrame2->SQLAuthorizationButton->isChecked());
    // Only the ids of the checked types are saved, not their positions, so the saved set does not
    // depend on the order of the list.
    QList<int> checked;
    for (int i = 0; i < ObjTypesCheckListBox->count(); ++i) {
        const QListWidgetItem *item = ObjTypesCheckListBox->item(i);
        if (item->checkState() == Qt::Checked)
            checked << item->data(keyRole).toInt();
    }
    const QByteArray set = EncodeCheckedObjects(checked);
    Storage1->WriteBinary(QStringLiteral("CheckedObjects"), set.constData(), int(set.size()));
}

void TGravelogImportForm::Storage1Restore()
{
    TDBConnectFrame &frame = *DBConnectFrame2;
    // The current value serves as the default in these reads, so an entry that was not saved
    // leaves its control as it was.
    frame.UserNameEdit->setText(Storage1->ReadString(QStringLiteral("UserNameEdit1"), frame.UserNameEdit->text()));
    const bool nt = Storage1->ReadBoolean(QStringLiteral("NTAuthorizationButton1"), frame.NTAuthorizationButton->isChecked());
    const bool sql = Storage1->ReadBoolean(QStringLiteral("SQLAuthorizationButton1"), frame.SQLAuthorizationButton->isChecked());
    // Windows authentication wins if both flags are set; if neither is, the present choice stays.
    if (nt)
        frame.NTAuthorizationButton->setChecked(true);
    else if (sql)
        frame.SQLAuthorizationButton->setChecked(true);
    // Called in every case, because setChecked does not emit clicked and the user and password
    // fields must match the restored choice.
    frame.NTAuthorizationButtonClick();
    // ReadBinary writes straight into this buffer, so it must have its full size before the call.
    QByteArray set(32, '\0');
    Storage1->ReadBinary(QStringLiteral("CheckedObjects"), set.data(), int(set.size()));
    FillObjectTypes(set);
}

void TGravelogImportForm::FillObjectTypes(const QByteArray &checkedSet)
{
    // Filling the list does not run the check handler. Next is worked out when the object types
    // page opens.
    TListUpdate update(ObjTypesCheckListBox);
    ObjTypesCheckListBox->clear();
    for (const TObjectTypeItem &type : ObjectTypeItems()) {
        auto *item = new QListWidgetItem(type.Caption, ObjTypesCheckListBox);
        item->setData(keyRole, type.Id);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(CheckedObjectsContain(checkedSet, type.Id) ? Qt::Checked : Qt::Unchecked);
    }
}

// ---- Buttons and pages ----

TImportDBModule &TGravelogImportForm::Module() const
{
    // Gives a readable error where a missing data module would otherwise be dereferenced as null.
    if (!ImportDBModule())
        throw Exception(QStringLiteral("Модуль данных импорта не создан"));
    return *ImportDBModule();
}

void TGravelogImportForm::Button1Click()
{
    close();
}

void TGravelogImportForm::Button2Click()
{
    // CaptionChanged tells the guard when the button has taken on another meaning. A press the
    // guard then refuses does nothing, so a press meant for the old caption does not trigger the
    // new action.
    if (nextCaptionGuard.IgnoresPress())
        return;
    // The page being left is handled before the index moves. When a step throws, the increment at
    // the end is not reached and the operator can correct the input on the same page.
    switch (Notebook1->currentIndex()) {
    case wpSourceDatabase:
        ConnectSourceDatabase();
        break;
    case wpTargetDatabase:
        ConnectTargetDatabase();
        break;
    case wpRoads:
        ChooseTitleMode();
        break;
    case wpFilters:
        // The log page must be current before the run starts, because ApplicationException uses it
        // to decide where errors go. The return avoids the increment below, which would move past
        // the last page.
        Notebook1->setCurrentIndex(wpLog);
        RunImport();
        return;
    case wpLog:
        close();
        return;
    // The settings and object type pages have no work of their own: their handlers enable Next
    // only for an allowed choice.
    default:
        break;
    }
    Notebook1->setCurrentIndex(Notebook1->currentIndex() + 1);
}

void TGravelogImportForm::Button3Click()
{
    // Going back undoes nothing. The connections stay open, and the connect steps close them
    // before opening them again.
    Notebook1->setCurrentIndex(PageBefore(Notebook1->currentIndex()));
}

void TGravelogImportForm::ConnectSourceDatabase()
{
    const QString fileName = DBFileEdit->GetFileName().trimmed();
    // Checked before the database is closed, so an empty file name leaves an earlier connection as
    // it was.
    if (fileName.isEmpty())
        throw Exception(QStringLiteral("Не задан файл базы данных"));
    TIBDatabase &database = Module().IBDatabase;
    // After going back the database may still be open from the last attempt; the name and login
    // are changed only while it is closed.
    database.Close();
    database.SetDatabaseName(fileName);
    database.SetParamValue(QStringLiteral("user_name"), UserNameEdit->GetText());
    database.SetParamValue(QStringLiteral("password"), PasswordEdit->GetText());
    database.Open();
    // A connection that failed to open without an error of its own must not lead to the next page
    // either.
    if (!database.Connected())
        Abort();
}

void TGravelogImportForm::ConnectTargetDatabase()
{
    TADOConnection &connection = Module().ADOConnectionDest;
    // One string serves both this program's connection and the target system, so the two work on
    // the same database.
    const QString connectionString = DBConnectFrame2->GetConnectionString(csmDatabase);
    connection.Close();
    connection.SetConnectionString(connectionString);
    connection.Open();
    if (!connection.Connected())
        Abort();
    const TDBConnectFrame &frame = *DBConnectFrame2;
    // Reached only after this program's own connection has opened, so the target system is not
    // given settings that failed here.
    if (targetSystem) {
        targetSystem->AssignConnectionString(connectionString);
        targetSystem->SetUserName(frame.UserNameEdit->text());
        targetSystem->SetPassword(RoadInfoAccessKey(), frame.PasswordEdit->text());
        targetSystem->SetDatabaseName(frame.DBNameEdit->text());
        targetSystem->SetServerName(frame.ServerNameEdit->text());
    }
    // An open connection does not prove that a database was named: for an empty name the
    // connection string has no database item at all. A name made only of spaces is refused too.
    if (frame.DBNameEdit->text().trimmed().isEmpty())
        throw Exception(QStringLiteral("Не задано имя базы данных"));
    // The target system connects now (setting up an empty database), before the run's
    // dictionary look-ups reach its tables through this program's own connection.
    if (targetSystem)
        targetSystem->RefreshTitles();
    // Reads the source database, which the page before has opened. The list is filled before the
    // page turns, so the page change handler sees the new rows when it sets Next.
    FillRoadList();
}

void TGravelogImportForm::ChooseTitleMode()
{
    int checkedRoads = 0;
    // Only "more than one" matters, so counting stops at two: with five roads checked the loop
    // ends after the second.
    for (int i = 0; i < ListView1->topLevelItemCount() && checkedRoads < 2; ++i)
        if (ListView1->topLevelItem(i)->checkState(0) == Qt::Checked)
            ++checkedRoads;
    // Adding to an existing title is offered for at most one road. With several, the choice falls
    // back to new titles, and the title list is not loaded.
    RadioButton2->setEnabled(checkedRoads < 2);
    if (!RadioButton2->isEnabled())
        RadioButton1->setChecked(true);
    if (RadioButton2->isEnabled() && targetSystem)
        ListTitles();
}

void TGravelogImportForm::ListTitles()
{
    targetSystem->RefreshTitles();
    // Held back while refilling, since each change of the current row would otherwise open a title
    // in the target system.
    TListUpdate update(TitlesComboBox);
    TWaitCursor wait;
    // Taken before clear, and as a key rather than a row number, because the refill and the sort
    // below move the rows. If the title has gone, SelectKey leaves nothing selected.
    const int selectedKey = SelectedKey(TitlesComboBox);
    TitlesComboBox->clear();
    for (int i = 0; i < targetSystem->GetTitleCount(); ++i) {
        const std::shared_ptr<IRoadTitle> title = targetSystem->GetTitle(i);
        TitlesComboBox->addItem(title->GetName(), title->GetKey());
    }
    TitlesComboBox->model()->sort(0);
    SelectKey(TitlesComboBox, selectedKey);
}

void TGravelogImportForm::Notebook1PageChanged()
{
    const int page = Notebook1->currentIndex();
    const TWizardButtons buttons = WizardButtonsOn(page);
    Button3->setEnabled(buttons.BackEnabled);
    // The guard is told only about a real change of caption; moving between pages with the same
    // one does not hold up the next press.
    if (Button2->text() != buttons.NextCaption) {
        Button2->setText(buttons.NextCaption);
        nextCaptionGuard.CaptionChanged();
    }
    Button3->setText(buttons.BackCaption);
    // Works in one direction only: a later page change does not enable Cancel again.
    if (buttons.CancelDisabled)
        Button1->setEnabled(false);
    // Has to come before the page checks below. It enables Next on every page except the roads
    // page, and would otherwise overrule ObjTypesCheckListBoxClickCheck when no type is checked.
    ListView1Change();
    if (page == wpImportSettings) {
        Label10->setVisible(!targetSystem);
        DBCheckBoxClick();
    }
    if (page == wpObjectTypes)
        ObjTypesCheckListBoxClickCheck();
    // The object types may have changed since the filters were last shown, so the rows are worked
    // out again on each visit.
    if (page == wpFilters)
        GroupBox6Click();
}

void TGravelogImportForm::DBCheckBoxClick()
{
    TitlesComboBox->setEnabled(RadioButton2->isChecked());
}

// ---- Roads ----

void TGravelogImportForm::FillRoadList()
{
    TIBQuery &query = Module().SourceQuery;
    query.Close();
    query.SetSQL(roadListSql);
    {
        TListUpdate update(ListView1);
        // Coming back to the connection page and pressing Next fills the list again. The checked
        // roads are remembered by key, so they keep their marks if they are still in the database.
        QSet<int> checkedKeys;
        for (int i = 0; i < ListView1->topLevelItemCount(); ++i) {
            const QTreeWidgetItem *item = ListView1->topLevelItem(i);
            if (item->checkState(0) == Qt::Checked)
                checkedKeys << item->data(0, keyRole).toInt();
        }
        ListView1->clear();
        query.Open();
        // The query moves forward row by row, and a result without rows leaves the list empty,
        // which keeps Next disabled on the roads page.
        for (; !query.Eof(); query.Next()) {
            const int key = query.FieldByName(QStringLiteral("Id_Road")).AsInteger();
            auto *item = new QTreeWidgetItem(ListView1);
            item->setText(0, RoadCaption(query.FieldByName(QStringLiteral("NAME_Road")).AsString(),
                                         query.FieldByName(QStringLiteral("NKM_Road")).AsFloat(),
                                         query.FieldByName(QStringLiteral("KKM_Road")).AsFloat()));
            item->setData(0, keyRole, key);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
            item->setCheckState(0, checkedKeys.contains(key) ? Qt::Checked : Qt::Unchecked);
        }
    }
    query.Close();
    // Signals were held during the refill, so the state of Next is brought up to date by hand.
    ListView1Change();
}

bool TGravelogImportForm::AnyRoadChecked() const
{
    for (int i = 0; i < ListView1->topLevelItemCount(); ++i)
        if (ListView1->topLevelItem(i)->checkState(0) == Qt::Checked)
            return true;
    return false;
}

void TGravelogImportForm::ListView1Change()
{
    const int page = Notebook1->currentIndex();
    // Sets Next on any page: outside the roads page it is simply enabled, on it at least one road
    // must be checked.
    Button2->setEnabled(page != wpRoads || AnyRoadChecked());
}

// The inner scope gives the list its signals back before the closing call. Next is thus worked out
// once, not once for each road.
void TGravelogImportForm::SetAllRoadsChecked(bool checked)
{
    {
        TListUpdate update(ListView1);
        for (int i = 0; i < ListView1->topLevelItemCount(); ++i)
            ListView1->topLevelItem(i)->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
    }
    ListView1Change();
}

void TGravelogImportForm::ToolButton1Click()
{
    SetAllRoadsChecked(true);
}

void TGravelogImportForm::ToolButton5Click()
{
    SetAllRoadsChecked(false);
}

void TGravelogImportForm::SpeedButton1Click()
{
    QStringList captions;
    for (int i = 0; i < ListView1->topLevelItemCount(); ++i)
        captions << ListView1->topLevelItem(i)->text(0);
    const QList<QTreeWidgetItem *> selected = ListView1->selectedItems();
    // The search gets the selected row as its position, or -1 when nothing is selected. The
    // captions are collected in list order, so the index it returns is also a row number.
    const int selectedIndex = selected.isEmpty() ? -1 : ListView1->indexOfTopLevelItem(selected.first());
    const int found = FindRoadCaption(captions, selectedIndex, SearchEdit->text());
    // Nothing found leaves the selection and the scroll position alone.
    if (found < 0)
        return;
    QTreeWidgetItem *item = ListView1->topLevelItem(found);
    ListView1->clearSelection();
    item->setSelected(true);
    ListView1->setCurrentItem(item);
    ListView1->scrollToItem(item);
}

// ---- Titles and work sites ----

void TGravelogImportForm::RadioButton1Click()
{
    // Must come first: TitlesComboBoxChange reads whether the title box is enabled to decide if
    // work sites can be chosen. Both title mode buttons end up here.
    TitlesComboBox->setEnabled(RadioButton2->isChecked());
    // The toggled connection calls this method directly, so the step that may reach the target
    // system gets its own RunHandled.
    RunHandled(this, [this] { TitlesComboBoxChange(); });
}

void TGravelogImportForm::TitlesComboBoxChange()
{
    // A work site can be chosen only inside an existing title, so the group needs both the title
    // box enabled and a title selected.
    GroupBox7->setEnabled(TitlesComboBox->isEnabled() && TitlesComboBox->currentIndex() >= 0);
    RadioButton3->setEnabled(GroupBox7->isEnabled());
    RadioButton4->setEnabled(GroupBox7->isEnabled());
    // Reads RadioButton4's enabled state, so it has to follow the lines above.
    RadioButton4Click();
    FillWorkSites();
    // Needed again after FillWorkSites, which holds back the signals of the work site box: a
    // selection lost in the refill would otherwise leave Next in its old state.
    UpdateSettingsNext();
}

void TGravelogImportForm::FillWorkSites()
{
    TListUpdate update(EventsComboBox);
    // The key is carried over the refill. After a change of title it is usually not in the new
    // list, and the box then has no selection.
    const int selectedKey = SelectedKey(EventsComboBox);
    EventsComboBox->clear();
    if (TitlesComboBox->currentIndex() >= 0 && targetSystem) {
        const std::shared_ptr<IRoadTitle> title = targetSystem->OpenTitle(SelectedKey(TitlesComboBox));
        if (title) {
            // Type 3 is the one whose objects are cast to IRoadWorkSite below. The objects are
            // refreshed before they are counted.
            title->RefreshObjects(3);
            for (int i = 0; i < title->GetObjectCount(3); ++i) {
                const auto site = InterfaceCast<IRoadWorkSite>(title->GetObject(3, i));
                EventsComboBox->addItem(WorkSiteCaption(site->GetName(), site->GetStartDate(), site->GetEndDate(),
                                                        site->GetStartKm(), site->GetEndKm(), site->GetSecondText()),
                                        site->GetKey());
            }
        }
    }
    SelectKey(EventsComboBox, selectedKey);
}

void TGravelogImportForm::RadioButton4Click()
{
    // Serves both work site buttons. The list of sites is open only while adding to an existing
    // site is both possible and chosen.
    EventsComboBox->setEnabled(RadioButton4->isEnabled() && RadioButton4->isChecked());
    UpdateSettingsNext();
}

void TGravelogImportForm::EventsComboBoxChange()
{
    UpdateSettingsNext();
}

void TGravelogImportForm::UpdateSettingsNext()
{
    // ImportSettingsAllowNext holds the rule; this method only gathers the state. An index of 0 or
    // more means that something is selected in the box.
    Button2->setEnabled(ImportSettingsAllowNext(RadioButton1->isChecked(), TitlesComboBox->currentIndex() >= 0,
                                                RadioButton3->isChecked(), EventsComboBox->currentIndex() >= 0));
}

void TGravelogImportForm::Button5Click()
{
    ShowSinonimDictionary();
}

// ---- Object types and filters ----

bool TGravelogImportForm::IsObjectTypeChecked(int typeId) const
{
    for (int i = 0; i < ObjTypesCheckListBox->count(); ++i) {
        const QListWidgetItem *item = ObjTypesCheckListBox->item(i);
        if (item->data(keyRole).toInt() == typeId)
            return item->checkState() == Qt::Checked;
    }
    // A type that is not in the list counts as checked, so filters tagged with it are not disabled
    // on its account.
    return true;
}

bool TGravelogImportForm::AnyTypeChecked() const
{
    for (int i = 0; i < ObjTypesCheckListBox->count(); ++i)
        if (ObjTypesCheckListBox->item(i)->checkState() == Qt::Checked)
            return true;
    return false;
}

void TGravelogImportForm::ObjTypesCheckListBoxClickCheck()
{
    // The counterpart of ListView1Change for the object types: at least one type is required on
    // its own page, and elsewhere Next is simply enabled.
    Button2->setEnabled(Notebook1->currentIndex() != wpObjectTypes || AnyTypeChecked());
}

// The function maps a row's old check state to its new one, which lets "all", "none" and "invert"
// share the loop. Next is worked out once at the end, after the signals are back.
void TGravelogImportForm::SetAllTypesChecked(const std::function<bool(bool)> &state)
{
    {
        TListUpdate update(ObjTypesCheckListBox);
        for (int i = 0; i < ObjTypesCheckListBox->count(); ++i) {
            QListWidgetItem *item = ObjTypesCheckListBox->item(i);
            item->setCheckState(state(item->checkState() == Qt::Checked) ? Qt::Checked : Qt::Unchecked);
        }
    }
    ObjTypesCheckListBoxClickCheck();
}

void TGravelogImportForm::ToolButton2Click()
{
    SetAllTypesChecked([](bool) { return true; });
}

void TGravelogImportForm::ToolButton3Click()
{
    SetAllTypesChecked([](bool) { return false; });
}

void TGravelogImportForm::ToolButton4Click()
{
    SetAllTypesChecked([](bool checked) { return !checked; });
}

void TGravelogImportForm::GroupBox6Click()
{
    const bool checked = GroupBox6->Checked();
    // Only direct children are visited, so the inner widgets of an edit are left to the edit
    // itself. The panel's own check box is skipped, or switching the panel off would also disable
    // the way to switch it on again.
    for (QWidget *control : GroupBox6->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (control == GroupBox6->CheckBox() || !control->property(tagProperty).isValid())
            continue;
        SetControlEnabled(control, checked && IsObjectTypeChecked(control->property(tagProperty).toInt()));
    }
    // The loop enables edits and labels by type alone; this call then narrows them to the rows
    // whose own box is checked. With the panel off everything is already disabled.
    if (checked)
        CheckBox9Click();
}

void TGravelogImportForm::CheckBox9Click()
{
    for (const TFilterRow &row : filterRows) {
        // A checked box that is itself disabled counts as off. With type 37 unchecked, the slope
        // row's edit stays disabled even if its box is ticked, and the tick is kept for later.
        const bool enabled = ControlEnabled(row.CheckBox) && row.CheckBox->Checked();
        for (QWidget *control : row.Controls)
            SetControlEnabled(control, enabled);
    }
}

// ---- The run ----

TImportOptions TGravelogImportForm::ImportOptions() const
{
    TImportOptions options;
    for (int i = 0; i < ListView1->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = ListView1->topLevelItem(i);
        if (item->checkState(0) == Qt::Checked)
            options.Roads.append({item->data(0, keyRole).toInt(), item->text(0)});
    }
    options.Titles = RadioButton1->isChecked() ? TImportOptions::TitleMode::NewTitles
                                               : TImportOptions::TitleMode::ExistingTitle;
    // The keys are copied whatever the mode, with -1 for no selection. Titles and NewWorkSite tell
    // whether an existing title or work site was chosen.
    options.ExistingTitleKey = SelectedKey(TitlesComboBox);
    options.NewWorkSite = RadioButton3->isChecked();
    options.WorkSiteKey = SelectedKey(EventsComboBox);
    options.ConvertOldSigns = OldGostCheckBox->Checked();
    options.IntersectionsAsDriveways = CheckBox10->Checked();
    for (int i = 0; i < ObjTypesCheckListBox->count(); ++i) {
        const QListWidgetItem *item = ObjTypesCheckListBox->item(i);
        // Unchecked types are entered too, with false, so the engine can tell a type that was
        // switched off from one the list does not contain.
        options.ObjectTypes.insert(item->data(keyRole).toInt(), item->checkState() == Qt::Checked);
    }
    options.Filters.PanelChecked = GroupBox6->Checked();
    // Copied by index: nine check boxes but ten values. Value 4 and value 5 are the two cross
    // slope limits, and value 9 belongs to check box 8.
    for (int i = 0; i < 9; ++i)
        options.Filters.Checked[std::size_t(i)] = FilterCheckBoxes[i]->Checked();
    for (int i = 0; i < 10; ++i)
        options.Filters.Values[std::size_t(i)] = double(FloatEdits[i]->GetValue());
    return options;
}

void TGravelogImportForm::RunImport()
{
    // The choices are copied before the run begins, so the engine works from fixed options and not
    // from the controls.
    const TImportOptions options = ImportOptions();
    // While this is set, the close query refuses to close the form.
    running = true;
    // The page change to the log has already run its handler and enabled Next, so the buttons are
    // disabled here, after it.
    Button2->setEnabled(false);
    Button3->setEnabled(false);
    // Ends the run state even if the engine throws. It is declared before the lookup and the
    // engine and so destroyed after them: closing becomes possible only when both are gone.
    struct TRunEnd
    {
        TGravelogImportForm &form;
        ~TRunEnd()
        {
            form.running = false;
            form.Button2->setEnabled(true);
            // Next now closes the wizard. The guard is told although the caption is the same,
            // because the button comes back with the run finished.
            form.nextCaptionGuard.CaptionChanged();
            form.Button3->setEnabled(true);
        }
    } runEnd{*this};
    // Dictionary look-ups go through this program's own connection to the target database, while
    // the engine is also handed the target system, which may be null.
    TTargetDictionaryLookup lookup(Module().ADOConnectionDest);
    TImportEngine engine(Module(), targetSystem, lookup, *log, this);
    engine.RunImport(options, TImportLog::DefaultFileName());
}

// ---- Maintenance ----

void TGravelogImportForm::Button4Click()
{
    QElapsedTimer elapsed;
    elapsed.start();
    // Does everything Next does, including the page turn. On the first page it opens the source
    // database that the dump reads, and an exception from it skips the dump.
    Button2Click();
    DumpSourceTables(Module().IBDatabase, Module().IBQuery1, TableDumpFolder());
    // The time covers the connection as well as the dump. Adding the milliseconds to midnight lets
    // a time format print them: 75000 ms becomes one minute and fifteen seconds.
    const QString text = QTime(0, 0).addMSecs(int(elapsed.elapsed())).toString(CurrentFormatSettings().LongTimeFormat);
    QMessageBox::information(this, QApplication::applicationDisplayName(), text);
}

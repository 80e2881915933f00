#pragma once

#include "import/engine/ImportLog.h"
#include "import/engine/ImportOptions.h"
#include "import/wizard/CaptionChangeGuard.h"
#include "import/wizard/MemoLogPage.h"
#include "platform/ui/forms/Form.h"

#include <QVector>
#include <functional>
#include <memory>

class IRoadInfoSystem;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QToolButton;
class QTreeWidget;
class TAutoCheckBox;
class TCheckPanel;
class TDBConnectFrame;
class TFileEdit;
class TFloatEdit;
class TImportDBModule;
class TStorage;
class TStorageManager;
class TTextEdit;

// The program's main form: the import wizard. Seven pages take the source database, the target
// connection, the roads, the title and work-site choice, the object types and the measurement
// filters; the last page shows the log of the run. The operator's choices are kept in the
// registry through Storage1.
class TGravelogImportForm : public TForm
{
    Q_OBJECT
public:
    explicit TGravelogImportForm(QWidget *parent = nullptr);
    ~TGravelogImportForm() override;

    // True when no item of the object-type list has the id, else the item's check state.
    bool IsObjectTypeChecked(int typeId) const;
    // Refills the road list from the source database, keeping the checks of the roads still
    // listed.
    void FillRoadList();
    // Runs the import of the checked roads on the log page.
    void RunImport();
    // The operator's choices as the import run takes them.
    TImportOptions ImportOptions() const;

    // The target system; null when it is not installed.
    const std::shared_ptr<IRoadInfoSystem> &TargetSystem() const { return targetSystem; }
    TImportLog &Log() { return *log; }

    QStackedWidget *Notebook1;
    QPushButton *Button1;
    QPushButton *Button3;
    QPushButton *Button2;
    TStorageManager *StorageManager1;
    TStorage *Storage1;

    // Page 0: the source database.
    TFileEdit *DBFileEdit;
    TTextEdit *UserNameEdit;
    TTextEdit *PasswordEdit;
    QPushButton *Button4;
    // Page 1: the target database.
    TDBConnectFrame *DBConnectFrame2;
    // Page 2: the roads.
    QTreeWidget *ListView1;
    QLineEdit *SearchEdit;
    QToolButton *SpeedButton1;
    QToolButton *ToolButton1;
    QToolButton *ToolButton5;
    // Page 3: the import settings.
    QLabel *Label10;
    QRadioButton *RadioButton1;
    QRadioButton *RadioButton2;
    QComboBox *TitlesComboBox;
    TAutoCheckBox *OldGostCheckBox;
    TAutoCheckBox *FindSinonimsCheckBox;
    QPushButton *Button5;
    QGroupBox *GroupBox7;
    QRadioButton *RadioButton3;
    QRadioButton *RadioButton4;
    QComboBox *EventsComboBox;
    TAutoCheckBox *CheckBox10;
    // Page 4: the object types.
    QListWidget *ObjTypesCheckListBox;
    QToolButton *ToolButton2;
    QToolButton *ToolButton3;
    QToolButton *ToolButton4;
    // Page 5: the measurement filters; CheckBoxes[i] is CheckBox<i+1>, FloatEdits[i] FloatEdit<i+1>.
    TCheckPanel *GroupBox6;
    QVector<TAutoCheckBox *> FilterCheckBoxes;
    QVector<TFloatEdit *> FloatEdits;
    // Page 6: the log.
    QPlainTextEdit *Memo;

    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();
    void Notebook1PageChanged();
    void ListView1Change();
    void ToolButton1Click();
    void ToolButton5Click();
    void SpeedButton1Click();
    void RadioButton1Click();
    void TitlesComboBoxChange();
    void RadioButton4Click();
    void EventsComboBoxChange();
    void ObjTypesCheckListBoxClickCheck();
    void ToolButton2Click();
    void ToolButton3Click();
    void ToolButton4Click();
    void GroupBox6Click();
    void CheckBox9Click();
    void DBCheckBoxClick();

private:
    struct TFilterRow
    {
        TAutoCheckBox *CheckBox;
        QVector<QWidget *> Controls;
    };

    void BuildSourcePage();
    void BuildTargetPage();
    void BuildRoadsPage();
    void BuildSettingsPage();
    void BuildObjectTypesPage();
    void BuildFiltersPage();
    void BuildLogPage();
    QWidget *AddPage(const QString &groupCaption);
    QToolButton *MakeToolButton(QWidget *parent, const char *name, const QString &hint, const QString &glyph);

    void FormCreate();
    void FormDestroy();
    void Storage1Save();
    void Storage1Restore();
    void ApplicationException(QObject *sender, const Exception &error);

    TImportDBModule &Module() const;
    void ConnectSourceDatabase();
    void ConnectTargetDatabase();
    void ChooseTitleMode();
    void ListTitles();
    void FillWorkSites();
    void UpdateSettingsNext();
    void SetAllRoadsChecked(bool checked);
    void SetAllTypesChecked(const std::function<bool(bool)> &state);
    bool AnyRoadChecked() const;
    bool AnyTypeChecked() const;
    void FillObjectTypes(const QByteArray &checkedSet);

    std::shared_ptr<IRoadInfoSystem> targetSystem;
    QVector<TFilterRow> filterRows;
    std::unique_ptr<TMemoLogPage> logPage;
    std::unique_ptr<TImportLog> log;
    bool running = false;
    TCaptionChangeGuard nextCaptionGuard;
};

/*
 * Drives the import wizard through its own controls, from the source page to the log page, and
 * checks the pages, the log file, the registry and the target database. The Wizard class finds
 * controls by object name and collects the message boxes that the form shows. The fixtures share
 * one source database per suite and give each test its own registry. The target system must be
 * registered in that registry before a Wizard is made, because the form looks for it at its start.
 * Clicking Next on the filters page carries out the whole import before the click returns.
 */
#include "import/tests/ImportRunFixture.h"
#include "import/tests/ModalBoxes.h"
#include "import/tests/ScriptedPrompts.h"
#include "import/tests/SourceDatabase.h"
#include "import/tests/ThrowawayPostgreSql.h"
#include "import/wizard/DBConnectFrame.h"
#include "import/wizard/GravelogImportForm.h"
#include "import/wizard/ImportDBModule.h"
#include "import/wizard/SourcePassword.h"
#include "library/controls/panels/AutoCheckBox.h"
#include "library/controls/panels/CheckPanel.h"
#include "library/controls/edits/FileEdit.h"
#include "library/controls/edits/FloatEdit.h"
#include "library/controls/edits/TextEdit.h"
#include "platform/base/FormatSettings.h"
#include "platform/com/InprocServer.h"
#include "platform/data/ado/ADOQuery.h"
#include "platform/data/dialects/SqlDialect.h"
#include "platform/data/ado/ADOConnection.h"
#include "platform/data/tests/TargetDatabase.h"
#include "platform/registry/Registry.h"
#include "platform/roadinfo/AccessKey.h"
#include "platform/roadinfo/RoadInfoSystem.h"
#include "platform/testing/QtPrinters.h"
#include "platform/testing/TemporaryRegistry.h"

#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QGuiApplication>
#include <QStyleHints>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// The expected captions, such as "0,000 км - 20,000 км", have a decimal comma. Setting it here
// keeps them independent of the machine's own format.
FormatSettings CommaSettings()
{
    FormatSettings settings;
    settings.DecimalSeparator = QLatin1Char(',');
    return settings;
}

// The wizard's controls, found by their names as the operator's script names them.
class Wizard
{
public:
    // The operator's clicks here are never a double click.
    Wizard()
    {
        // After a run the wizard ignores a press on Next that falls within the double-click
        // interval. At 0 the clicks of a test are accepted at once. The hint belongs to the
        // application, not to this form, so the constructor sets it anew for each wizard.
        QGuiApplication::styleHints()->setMouseDoubleClickInterval(0);
        form.show();
    }

    template <typename T>
    T *Find(const char *name)
    {
        // A missing control is reported by its name. ADD_FAILURE does not leave the test, so the
        // null pointer still goes back to the caller.
        T *control = form.findChild<T *>(QLatin1String(name));
        if (!control)
            ADD_FAILURE() << "no control " << name;
        return control;
    }

    // Found by object name because the captions change: this button also reads "Начать" on the
    // filters page and "Закрыть" after a run, and Back reads "В начало" after a run.
    QPushButton *Next() { return Find<QPushButton>("Button2"); }
    QPushButton *Back() { return Find<QPushButton>("Button3"); }
    QPushButton *Cancel() { return Find<QPushButton>("Button1"); }
    // The index names the step: 0 source file, 1 target connection, 2 roads, 3 title and work
    // site, 4 object types, 5 filters, 6 log.
    int Page() { return Find<QStackedWidget>("Notebook1")->currentIndex(); }

    QTreeWidgetItem *Road(const QString &captionStart)
    {
        // The first row whose caption begins with the text wins, so "Объезд" is enough to find
        // "Объезд (0,000 км - 5,000 км)".
        auto *list = Find<QTreeWidget>("ListView1");
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            if (list->topLevelItem(i)->text(0).startsWith(captionStart))
                return list->topLevelItem(i);
        ADD_FAILURE() << "no road " << captionStart.toStdString();
        return nullptr;
    }

    QListWidgetItem *Type(int id)
    {
        // The type's number is kept in the row's user data, so a test names a type by number and
        // does not depend on its caption or its place in the list.
        auto *list = Find<QListWidget>("ObjTypesCheckListBox");
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->data(Qt::UserRole).toInt() == id)
                return list->item(i);
        ADD_FAILURE() << "no type " << id;
        return nullptr;
    }

    QList<int> CheckedTypes()
    {
        // The numbers come in list order, not in the order of checking: types checked as 2, 43, 36
        // are read back as 2, 36, 43.
        QList<int> ids;
        auto *list = Find<QListWidget>("ObjTypesCheckListBox");
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->checkState() == Qt::Checked)
                ids << list->item(i)->data(Qt::UserRole).toInt();
        return ids;
    }

    // Pages 0 to 5 with the source and target given, the roads and types checked.
    void WalkToTheFilters(const QString &sourcePath, const QString &targetConnection, const QStringList &roads,
                          const QList<int> &types)
    {
        Find<TFileEdit>("DBFileEdit")->SetFileName(sourcePath);
        Find<TTextEdit>("PasswordEdit")->SetText(QLatin1String(sourcePassword));
        Next()->click();
        auto *frame = Find<TDBConnectFrame>("DBConnectFrame2");
        frame->SetConnectionString(1, targetConnection);
        // The database field can still be empty after the string is set; the path is then taken
        // from the Location item. The added ";" closes that item in case it is the last one in the
        // string.
        if (frame->DBNameEdit->text().isEmpty())
            frame->DBNameEdit->setText(GetConnectionStringValue(targetConnection + QLatin1Char(';'), QStringLiteral("Location")));
        Next()->click();
        // A refused step shows a message box and leaves the page as it is, so the collected boxes
        // are printed to explain a wrong page.
        ASSERT_EQ(Page(), 2) << boxes.Take().join(QLatin1Char('\n')).toStdString();
        for (const QString &road : roads)
            Road(road)->setCheckState(0, Qt::Checked);
        // Two steps follow: from the roads to the title page, whose preset choice is kept, and
        // from there to the object types.
        Next()->click();
        Next()->click();
        for (int id : types)
            Type(id)->setCheckState(Qt::Checked);
        Next()->click();
        // A failed ASSERT returns from this function alone, and the calling test goes on. That is
        // also why the function returns void, as ASSERT macros require.
        ASSERT_EQ(Page(), 5);
    }

    QStringList MemoLines() { return Find<QPlainTextEdit>("Memo")->toPlainText().split(QLatin1Char('\n')); }

    // Declared first: the form's start may show the standard error box.
    ModalBoxes boxes;
    TGravelogImportForm form;
};

// Every value written under the registry hives, as text.
QString RegistryText()
{
    QString text;
    // Each hive is a folder of files here, so reading all files below its root gives one text in
    // which a test can look for a value without knowing its key.
    for (RegistryHive hive : {RegistryHive::CurrentUser, RegistryHive::LocalMachine}) {
        QDirIterator files(RegistryRoot(hive), QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            if (file.open(QIODevice::ReadOnly))
                text += QString::fromUtf8(file.readAll());
        }
    }
    return text;
}

QStringList LogFileLines()
{
    // A log that cannot be opened gives an empty list, so the checks for expected lines then fail.
    // The file has CRLF line ends, unlike the memo, which is split at a bare line feed.
    QFile file(TImportLog::DefaultFileName());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"));
}

class GravelogImportFormTest : public testing::TestWithParam<TargetDatabase::Kind>
{
protected:
    static void SetUpTestSuite()
    {
        // Building the source is done once for the suite, and the path stays in a static member
        // for all its tests.
        sourceFolder = new QTemporaryDir;
        sourcePath = CreateSourceDatabase(sourceFolder->path(), SourceFixture(QStringLiteral("source_roads.sql")));
    }

    static void TearDownTestSuite()
    {
        // Destroying the QTemporaryDir removes the folder together with the source database in it.
        delete sourceFolder;
        sourceFolder = nullptr;
    }

    void SetUp() override
    {
        // No target means that no PostgreSQL test server is configured. The test is then skipped,
        // not failed, and its body does not run.
        target = TargetDatabase::Create(GetParam());
        if (!target)
            GTEST_SKIP() << "no PostgreSQL test server (ROADDATA_TEST_PG_HOST, ROADDATA_TEST_PG_PORT)";
        // This goes into the temporary registry, which exists by now as a member. Each test makes
        // its Wizard later, in its body, so the form finds the target system.
        RegisterInprocServer(RegistryHive::CurrentUser, CLSID_RoadInfoSystem, QStringLiteral(ROADINFO_PLUGIN_PATH));
    }

    // The frame set to the test's target database as the operator would fill it in.
    void ChooseTarget(TDBConnectFrame &frame)
    {
        // An SQLite target needs its file path put into the database field separately, as in
        // WalkToTheFilters.
        frame.SetConnectionString(1, target->connectionString);
        if (target->kind == TargetDatabase::Sqlite)
            frame.DBNameEdit->setText(GetConnectionStringValue(target->connectionString + QLatin1Char(';'),
                                                               QStringLiteral("Location")));
    }


    static inline QTemporaryDir *sourceFolder = nullptr;
    static inline QString sourcePath;

    FormatSettingsScope scope{CommaSettings()};
    // Members are built in the order written and destroyed in reverse, so the registry is there
    // before the target and the module and outlives both.
    TemporaryRegistry registry;
    std::unique_ptr<TargetDatabase> target;
    // Declared after the target and therefore destroyed before it: the module with its target
    // connection is gone when the test database is released.
    TImportDBModule module;
    ScriptedPrompts prompts;
};

} // namespace

TEST_P(GravelogImportFormTest, TheOperatorImportsTwoRoadsThroughEveryPage)
{
    Wizard wizard;
    EXPECT_TRUE(wizard.form.TargetSystem());
    EXPECT_TRUE(wizard.Find<QPushButton>("Button3") && !wizard.Back()->isEnabled());

    // Page 0: a blank file name is refused and the page stays.
    EXPECT_EQ(wizard.Find<TTextEdit>("UserNameEdit")->GetText(), QStringLiteral("SYSDBA"));
    EXPECT_EQ(wizard.Find<TTextEdit>("PasswordEdit")->GetText(), QStringLiteral("plumtower"));
    wizard.Find<TFileEdit>("DBFileEdit")->SetFileName(QStringLiteral("   "));
    wizard.Next()->click();
    // Take also empties the collection, so a later check sees just the boxes shown since this one.
    EXPECT_EQ(wizard.boxes.Take(), QStringList{QStringLiteral("Не задан файл базы данных.")});
    EXPECT_EQ(wizard.Page(), 0);
    wizard.Find<TFileEdit>("DBFileEdit")->SetFileName(sourcePath);
    wizard.Find<TTextEdit>("PasswordEdit")->SetText(QLatin1String(sourcePassword));
    wizard.Next()->click();
    ASSERT_EQ(wizard.Page(), 1) << wizard.boxes.Take().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(wizard.Back()->isEnabled());

    // Page 1: the target connection; the road list is filled from the source.
    ChooseTarget(*wizard.Find<TDBConnectFrame>("DBConnectFrame2"));
    wizard.Next()->click();
    ASSERT_EQ(wizard.Page(), 2) << wizard.boxes.Take().join(QLatin1Char('\n')).toStdString();
    // The target system has set up the new database: the run's look-ups find its tables.
    EXPECT_EQ(TargetRows(module.ADOConnectionDest, QStringLiteral("Справочник_статусов_автодорог"),
                         {QStringLiteral("Описание")}),
              QStringList());
    auto *roads = wizard.Find<QTreeWidget>("ListView1");
    ASSERT_GE(roads->topLevelItemCount(), 3);
    ASSERT_TRUE(wizard.Road(QStringLiteral("Трасса А (0,000 км - 20,000 км)")));
    EXPECT_FALSE(wizard.Next()->isEnabled());

    // The search finds the caption after the selection.
    wizard.Find<QLineEdit>("SearchEdit")->setText(QStringLiteral("ТРАССА"));
    // Nothing is selected yet, so the search starts from the top. The upper-case text must find
    // "Трасса А", which shows that case is ignored.
    wizard.Find<QToolButton>("SpeedButton1")->click();
    ASSERT_EQ(roads->selectedItems().size(), 1);
    EXPECT_EQ(roads->selectedItems().first(), wizard.Road(QStringLiteral("Трасса А")));

    wizard.Road(QStringLiteral("Трасса А"))->setCheckState(0, Qt::Checked);
    EXPECT_TRUE(wizard.Next()->isEnabled());
    wizard.Road(QStringLiteral("Объезд"))->setCheckState(0, Qt::Checked);

    // Page 3: two roads leave only new titles.
    wizard.Next()->click();
    ASSERT_EQ(wizard.Page(), 3);
    EXPECT_FALSE(wizard.Find<QRadioButton>("RadioButton2")->isEnabled());
    EXPECT_TRUE(wizard.Find<QRadioButton>("RadioButton1")->isChecked());
    EXPECT_FALSE(wizard.Find<QLabel>("Label10")->isVisible());
    EXPECT_TRUE(wizard.Next()->isEnabled());

    // Page 4: the first start checks no type.
    wizard.Next()->click();
    ASSERT_EQ(wizard.Page(), 4);
    EXPECT_EQ(wizard.CheckedTypes(), QList<int>());
    EXPECT_FALSE(wizard.Next()->isEnabled());
    for (int id : {2, 3, 4, 5})
        wizard.Type(id)->setCheckState(Qt::Checked);
    EXPECT_TRUE(wizard.Next()->isEnabled());

    // Page 5: a filter of an unchecked type stays disabled; the panel's values reach the run.
    wizard.Next()->click();
    ASSERT_EQ(wizard.Page(), 5);
    EXPECT_EQ(wizard.Next()->text(), QStringLiteral("Начать"));
    wizard.Find<TCheckPanel>("GroupBox6")->SetChecked(true);
    // This box belongs to type 37, which is not among the types 2 to 5 checked above, so the open
    // panel alone does not enable it. Its check and value are set from code all the same and must
    // appear in the options.
    EXPECT_FALSE(wizard.Find<TAutoCheckBox>("CheckBox1")->Enabled());
    wizard.Find<TAutoCheckBox>("CheckBox1")->SetChecked(true);
    wizard.Find<TFloatEdit>("FloatEdit1")->SetValue(12.5);
    const TImportOptions options = wizard.form.ImportOptions();
    EXPECT_TRUE(options.Filters.PanelChecked);
    EXPECT_TRUE(options.Filters.Checked[0]);
    EXPECT_EQ(options.Filters.Values[0], 12.5);
    // Nothing touched this field, so 5 is the value the form starts with.
    EXPECT_EQ(options.Filters.Values[9], 5.0);
    EXPECT_EQ(options.Roads.size(), 2);

    // The run, on the log page.
    wizard.Next()->click();
    // The click returned only when the run was over, so the log, the captions and the target can
    // be checked at once, without waiting.
    ASSERT_EQ(wizard.Page(), 6);
    EXPECT_EQ(wizard.boxes.Take(), QStringList());
    EXPECT_EQ(wizard.Next()->text(), QStringLiteral("Закрыть"));
    EXPECT_EQ(wizard.Back()->text(), QStringLiteral("В начало"));
    EXPECT_FALSE(wizard.Cancel()->isEnabled());
    EXPECT_TRUE(wizard.Next()->isEnabled());
    EXPECT_TRUE(wizard.Back()->isEnabled());
    const QStringList page = wizard.Find<QPlainTextEdit>("Memo")->toPlainText().split(QLatin1Char('\n'));
    EXPECT_TRUE(page.contains(QStringLiteral("Создан новый титул: Объезд (0,000 км - 5,000 км)")));
    EXPECT_TRUE(page.contains(QStringLiteral("Создан новый титул: Трасса А (0,000 км - 20,000 км)")));
    // On the page the finished count replaces the progress line with the dots, so that line must
    // be gone. The file keeps both: the progress line, and then the count indented by three spaces
    // instead of two.
    EXPECT_TRUE(page.contains(QStringLiteral("  Прохождение по населенным пунктам - 4 шт.")));
    EXPECT_FALSE(page.contains(QStringLiteral("  Прохождение по населенным пунктам...")));
    EXPECT_TRUE(page.contains(QStringLiteral("Ошибок: 0"))) << page.join(QLatin1Char('\n')).toStdString();
    const QStringList file = LogFileLines();
    EXPECT_TRUE(file.contains(QStringLiteral("  Прохождение по населенным пунктам...")));
    EXPECT_TRUE(file.contains(QStringLiteral("   Прохождение по населенным пунктам - 4 шт.")));
    EXPECT_TRUE(file.contains(QStringLiteral("Ошибок: 0")));
    EXPECT_FALSE(file.join(QString()).contains(RoadInfoAccessKey()));

    // What the engine test expects of the settlements and districts.
    EXPECT_EQ(TargetRows(module.ADOConnectionDest, QStringLiteral("Населенный_пункт"),
                         {QStringLiteral("Код_населенного_пункта"), QStringLiteral("Наименование"),
                          QStringLiteral("Код_Района"), QStringLiteral("Код_типа_НП")}),
              (QStringList{QStringLiteral("1|Березовка|1|1"), QStringLiteral("2|Березовка|2|2")}));
    // The run has added titles, so the list is read anew before they are counted.
    wizard.form.TargetSystem()->RefreshTitles();
    EXPECT_EQ(wizard.form.TargetSystem()->GetTitleCount(), 2);

    // Back leads to the roads, which keep their checks.
    wizard.Back()->click();
    // After a run Back skips the filter, type and title pages and goes straight to the roads.
    EXPECT_EQ(wizard.Page(), 2);
    EXPECT_EQ(wizard.Road(QStringLiteral("Трасса А"))->checkState(0), Qt::Checked);
    EXPECT_EQ(wizard.Back()->text(), QStringLiteral("<< Назад"));
    EXPECT_EQ(wizard.Next()->text(), QStringLiteral("Далее >>"));

    // One road offers the existing titles, sorted, and their work sites.
    wizard.Road(QStringLiteral("Объезд"))->setCheckState(0, Qt::Unchecked);
    wizard.Next()->click();
    ASSERT_EQ(wizard.Page(), 3);
    auto *second = wizard.Find<QRadioButton>("RadioButton2");
    ASSERT_TRUE(second->isEnabled());
    auto *titles = wizard.Find<QComboBox>("TitlesComboBox");
    ASSERT_EQ(titles->count(), 2);
    EXPECT_EQ(titles->itemText(0), QStringLiteral("Объезд (0,000 км - 5,000 км)"));
    second->click();
    EXPECT_TRUE(titles->isEnabled());
    // Choosing the option is not enough to go on: Next stays disabled until a title is picked.
    // Index 1 is "Трасса А", as "Объезд" sorts before it, and picking it also opens the group of
    // work sites.
    EXPECT_FALSE(wizard.Next()->isEnabled());
    titles->setCurrentIndex(1);
    EXPECT_TRUE(wizard.Find<QGroupBox>("GroupBox7")->isEnabled());
    EXPECT_TRUE(wizard.Next()->isEnabled());
    EXPECT_EQ(wizard.boxes.Take(), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Targets, GravelogImportFormTest,
                         testing::Values(TargetDatabase::Sqlite, TargetDatabase::PostgreSql));

TEST(GravelogImportForm, SettingsSurviveClosingAndReopening)
{
    // Declared outside the inner block, so what the first wizard stores is still there when the
    // second one starts.
    TemporaryRegistry registry;
    {
        Wizard wizard;
        EXPECT_EQ(wizard.CheckedTypes(), QList<int>());
        // The numbers are out of order on purpose of the check below: the second wizard must list
        // them in the order of its rows.
        for (int id : {2, 43, 36})
            wizard.Type(id)->setCheckState(Qt::Checked);
        wizard.Find<TAutoCheckBox>("OldGostCheckBox")->SetChecked(true);
        wizard.Find<TAutoCheckBox>("CheckBox7")->SetChecked(true);
        wizard.Find<TCheckPanel>("GroupBox6")->SetChecked(true);
        wizard.Find<TFloatEdit>("FloatEdit8")->SetValue(250);
        wizard.Find<TFileEdit>("DBFileEdit")->SetFileName(QStringLiteral("/data/roads.fdb"));
        auto *frame = wizard.Find<TDBConnectFrame>("DBConnectFrame2");
        frame->SQLAuthorizationButton->setChecked(true);
        frame->UserNameEdit->setText(QStringLiteral("оператор"));
        wizard.form.close();
    }
    Wizard wizard;
    EXPECT_EQ(wizard.CheckedTypes(), (QList<int>{2, 36, 43}));
    EXPECT_TRUE(wizard.Find<TAutoCheckBox>("OldGostCheckBox")->Checked());
    EXPECT_TRUE(wizard.Find<TAutoCheckBox>("CheckBox7")->Checked());
    EXPECT_TRUE(wizard.Find<TCheckPanel>("GroupBox6")->Checked());
    EXPECT_EQ(wizard.Find<TFloatEdit>("FloatEdit8")->GetValue(), 250);
    EXPECT_EQ(wizard.Find<TFileEdit>("DBFileEdit")->GetFileName(), QStringLiteral("/data/roads.fdb"));
    auto *frame = wizard.Find<TDBConnectFrame>("DBConnectFrame2");
    EXPECT_TRUE(frame->SQLAuthorizationButton->isChecked());
    // A bare frame starts with the user field disabled even though SQL authentication is checked.
    // A stored choice counts as made, so here the field is enabled.
    EXPECT_TRUE(frame->UserNameEdit->isEnabled());
    EXPECT_EQ(frame->UserNameEdit->text(), QStringLiteral("оператор"));
    // The source password is a setting of the installation, never one of the operator's.
    EXPECT_FALSE(RegistryText().contains(QStringLiteral("plumtower")));
}

TEST(GravelogImportForm, TheSourcePasswordIsTheMachineSettingWithTheShippedDefault)
{
    TemporaryRegistry registry;
    // The registry is still empty at this point, so this is the built-in default. The rest of the
    // test writes a machine-wide value and expects it to take precedence.
    EXPECT_EQ(SourceDefaultPassword(), QStringLiteral("plumtower"));
    TRegistry machine(RegistryHive::LocalMachine);
    // The true creates the key, which a fresh registry does not have.
    ASSERT_TRUE(machine.OpenKey(SourcePasswordKey(), true));
    machine.WriteString(QStringLiteral("DefaultPassword"), QStringLiteral("секрет"));
    // Made after the value is written, because the password field is filled when the form starts.
    Wizard wizard;
    EXPECT_EQ(wizard.Find<TTextEdit>("PasswordEdit")->GetText(), QStringLiteral("секрет"));
}

TEST(GravelogImportForm, TheFilterRowsFollowThePanelTheirTypesAndTheirCheckBoxes)
{
    TemporaryRegistry registry;
    Wizard wizard;
    // Type 37 is the one CheckBox1 depends on. The type behind CheckBox5 stays unchecked, which
    // makes the two rows differ under the same open panel.
    wizard.Type(37)->setCheckState(Qt::Checked);
    auto *panel = wizard.Find<TCheckPanel>("GroupBox6");
    auto *slopes = wizard.Find<TAutoCheckBox>("CheckBox1");
    auto *slopeValue = wizard.Find<TFloatEdit>("FloatEdit1");
    auto *crossSlopes = wizard.Find<TAutoCheckBox>("CheckBox5");
    panel->SetChecked(true);
    EXPECT_TRUE(slopes->Enabled());
    // A row opens in steps: the box needs the panel on and its type checked, and the value field
    // needs the box checked as well. Closing the panel disables both again.
    EXPECT_FALSE(slopeValue->Enabled());
    EXPECT_FALSE(crossSlopes->Enabled());
    slopes->SetChecked(true);
    EXPECT_TRUE(slopeValue->Enabled());
    EXPECT_TRUE(wizard.Find<QLabel>("Label4")->isEnabled());
    EXPECT_FALSE(wizard.Find<QLabel>("Label1")->isEnabled());
    panel->SetChecked(false);
    EXPECT_FALSE(slopes->Enabled());
    EXPECT_FALSE(slopeValue->Enabled());
    // The object-type tools.
    wizard.Find<QToolButton>("ToolButton4")->click();
    // This button inverts the checks: type 37 was the single one checked, so it goes off and the
    // 42 others go on. ToolButton3 then clears them all.
    EXPECT_EQ(wizard.CheckedTypes().size(), 42);
    EXPECT_FALSE(wizard.CheckedTypes().contains(37));
    wizard.Find<QToolButton>("ToolButton3")->click();
    EXPECT_EQ(wizard.CheckedTypes(), QList<int>());
    // Type 44 counts as checked even now, when no row of the list is.
    EXPECT_TRUE(wizard.form.IsObjectTypeChecked(44));
}

TEST(GravelogImportForm, WithoutTheTargetSystemTheWizardSaysSoAndHandsNothingOver)
{
    // Nothing registers the target system in this registry, so the form starts without it, shows
    // one message box and returns a null system.
    TemporaryRegistry registry;
    Wizard wizard;
    EXPECT_FALSE(wizard.form.TargetSystem());
    EXPECT_EQ(wizard.boxes.Take().size(), 1);
    // Pages are reached by their index here: no database is needed to see the settings page.
    wizard.Find<QStackedWidget>("Notebook1")->setCurrentIndex(3);
    EXPECT_TRUE(wizard.Find<QLabel>("Label10")->isVisible());
    EXPECT_EQ(wizard.Find<QLabel>("Label10")->text(),
              QStringLiteral("Информационная система QuelmInfo (Road) не установлена на компьютере!"));
}

TEST(GravelogImportForm, TheTableDumpConnectsMovesOnAndWritesTheTablesIntoTheTemporaryFolder)
{
    TemporaryRegistry registry;
    QTemporaryDir source;
    const QString path = CreateSourceDatabase(source.path(), SourceFixture(QStringLiteral("source_roads.sql")));
    QTemporaryDir temp;
    const QByteArray savedTemp = qgetenv("TMPDIR");
    // The dump goes below the temporary folder, and Qt takes that folder from TMPDIR on Unix. It
    // is redirected before the wizard does any work, and the old value is put back once the wizard
    // is gone.
    qputenv("TMPDIR", QFile::encodeName(temp.path()));
    TImportDBModule module;
    {
        Wizard wizard;
        // The target system is not registered here either, so the start has already shown a box.
        // It is taken away first, and the single box counted below is the one from the dump.
        wizard.boxes.Take();
        wizard.Find<TFileEdit>("DBFileEdit")->SetFileName(path);
        wizard.Find<TTextEdit>("PasswordEdit")->SetText(QLatin1String(sourcePassword));
        wizard.Find<QPushButton>("Button4")->click();
        EXPECT_EQ(wizard.Page(), 1);
        EXPECT_EQ(wizard.boxes.Take().size(), 1);
    }
    qputenv("TMPDIR", savedTemp);
    const QDir folder(QDir(temp.path()).filePath(QStringLiteral("!Temp")));
    QFile roads(folder.filePath(QStringLiteral("ROADS.txt")));
    ASSERT_TRUE(roads.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(roads.readAll()).split(QStringLiteral("\r\n"));
    // A header, at least one road and the text after the last line end make three parts.
    ASSERT_GE(lines.size(), 3);
    // The first line names the fields and each later line holds one row, with every name or value
    // in brackets and followed by ";", the last one included.
    EXPECT_EQ(lines[0], QStringLiteral("[KOD_ROAD];[KOD_TITUL];[NAME_ROAD];[SHIFR_ROAD];[NKM_ROAD];[KKM_ROAD];"));
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("[1];[1];[Трасса А];[А-1];"))) << lines[1].toStdString();
    EXPECT_TRUE(folder.exists(QStringLiteral("TITULS.txt")));
    EXPECT_FALSE(folder.exists(QStringLiteral("SPRAV_23.txt")));
}

namespace {

// The wizard over a source and a target of each test: a target server that dies during a
// run and comes back, a quick run, a target set by the administrator, a bad source.
class GravelogImportFormTargetTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        sourceFolder = new QTemporaryDir;
        sourcePath = CreateSourceDatabase(sourceFolder->path(), SourceFixture(QStringLiteral("source_roads.sql")));
    }

    static void TearDownTestSuite()
    {
        delete sourceFolder;
        sourceFolder = nullptr;
    }

    void SetUp() override
    {
        // No target is made here, unlike in the fixture above: each test picks its own, or does
        // without one.
        RegisterInprocServer(RegistryHive::CurrentUser, CLSID_RoadInfoSystem, QStringLiteral(ROADINFO_PLUGIN_PATH));
    }

    static inline QTemporaryDir *sourceFolder = nullptr;
    static inline QString sourcePath;

    FormatSettingsScope scope{CommaSettings()};
    TemporaryRegistry registry;
    TImportDBModule module;
    ScriptedPrompts prompts;
};

qlonglong CountOn(TADOConnection &connection, const QString &sql)
{
    // The query must return a row, as a plain COUNT does even on an empty table. Taking the front
    // of an empty result would be undefined.
    return connection.Execute(sql, {}, true).Rows.front().front().toLongLong();
}

} // namespace

TEST_F(GravelogImportFormTargetTest, AServerStoppedMidRunEndsTheRunOnceAndTheNextRunAfterItsReturnSucceeds)
{
    QString reason;
    // A null server comes with the reason in the text, and the test is skipped with it.
    std::unique_ptr<ThrowawayPostgreSql> server = ThrowawayPostgreSql::Start(reason);
    if (!server)
        GTEST_SKIP() << reason.toStdString();
    Wizard wizard;
    wizard.WalkToTheFilters(sourcePath, server->ConnectionString(), {QStringLiteral("Трасса А"), QStringLiteral("Объезд")},
                            {2, 3, 4, 5});
    auto *memo = wizard.Find<QPlainTextEdit>("Memo");
    // The second road's settlements: its categories and districts are in, and the
    // settlements' rows are next.
    bool stopped = false;
    // The handler runs inside the log's own update, in the middle of the import, so the server
    // stops at an exact point and not after some delay. The flag is set before the stop, so later
    // changes of the text do not stop the server again.
    QObject::connect(memo, &QPlainTextEdit::textChanged, [&] {
        const QString text = memo->toPlainText();
        if (!stopped && text.contains(QStringLiteral("Титул: \"Трасса А")) &&
            text.endsWith(QStringLiteral("  Прохождение по населенным пунктам..."))) {
            stopped = true;
            server->StopImmediately();
        }
    });
    wizard.Next()->click();
    // Had the trigger text never appeared, the run would have ended normally and the checks below
    // would say nothing about a lost server.
    ASSERT_TRUE(stopped);

    // One error line, with the target's description; the later sections and the second road
    // never ran; the closing lines are there, on the page and in the file.
    const QStringList page = wizard.MemoLines();
    const QStringList errors = page.filter(QRegularExpression(QStringLiteral("^ОШИБКА !!!")));
    ASSERT_EQ(errors.size(), 1) << page.join(QLatin1Char('\n')).toStdString();
    // The description stands between these two words. If they follow each other with nothing but
    // blanks between them, the description is missing.
    EXPECT_FALSE(errors.first().contains(QRegularExpression(QStringLiteral("запроса:\\s*Запрос:")))) << errors.first().toStdString();
    // The wording depends on how the client library meets the broken connection, so any one of the
    // three messages is accepted.
    EXPECT_TRUE(errors.first().contains(QStringLiteral("server closed the connection")) ||
                errors.first().contains(QStringLiteral("terminating connection")) ||
                errors.first().contains(QStringLiteral("no connection to the server")))
        << errors.first().toStdString();
    EXPECT_FALSE(page.contains(QStringLiteral("  Обслуживание Организациями...")));
    // Both titles were created before the stop, since it comes during the second road's
    // settlements.
    EXPECT_EQ(page.filter(QStringLiteral("Создан новый титул: ")).size(), 2);
    EXPECT_TRUE(page.contains(QStringLiteral("Ошибок: 1")));
    const QStringList file = LogFileLines();
    EXPECT_TRUE(file.contains(errors.first()));
    EXPECT_TRUE(file.contains(QStringLiteral("Ошибок: 1")));
    EXPECT_EQ(file.filter(QRegularExpression(QStringLiteral("^Время экспорта: \\d\\d:\\d\\d:\\d\\d$"))).size(), 1);
    EXPECT_EQ(wizard.boxes.Take(), QStringList());
    EXPECT_EQ(wizard.Page(), 6);
    EXPECT_TRUE(wizard.Next()->isEnabled());
    EXPECT_TRUE(wizard.Back()->isEnabled());

    // Back up: the log's total is what the target holds, and no object lacks its properties.
    server->StartAgain();
    TADOConnection check;
    check.SetConnectionString(server->ConnectionString());
    // The second word of each "Всего: N объектов" line is its count. Added up over the titles,
    // they must equal the number of objects found in the database.
    qlonglong logged = 0;
    for (const QString &line : page.filter(QRegularExpression(QStringLiteral("^Всего: "))))
        logged += line.section(QLatin1Char(' '), 1, 1).toLongLong();
    EXPECT_GT(logged, 0);
    // Objects of type 10, the road segments, are left out, because the log's totals do not include
    // them.
    EXPECT_EQ(logged, CountOn(check, QStringLiteral("SELECT COUNT(*) FROM rd_object WHERE type_number <> 10")));
    // An object without a single property would be half written. Finding none shows that the
    // broken step left no such rest behind.
    EXPECT_EQ(CountOn(check, QStringLiteral("SELECT COUNT(*) FROM rd_object o WHERE NOT EXISTS "
                                            "(SELECT 1 FROM rd_object_prop p WHERE p.object_key = o.id)")),
              0);
    // The test's own connection is closed before the wizard connects to the same server again.
    check.Close();

    // In the same wizard, from the roads page on: the target connects again.
    wizard.Back()->click();
    ASSERT_EQ(wizard.Page(), 2);
    // Three steps lead from the roads over the title and type pages to the filters. The earlier
    // checks are kept, so nothing has to be chosen again.
    for (int i = 0; i < 3; ++i)
        wizard.Next()->click();
    ASSERT_EQ(wizard.Page(), 5);
    wizard.Next()->click();
    const QStringList again = LogFileLines();
    EXPECT_TRUE(again.contains(QStringLiteral("Ошибок: 0"))) << again.join(QLatin1Char('\n')).toStdString();
    // Two lines, not four: the file holds the latest run alone, so the error of the first run is
    // not in it either.
    EXPECT_EQ(again.filter(QStringLiteral("Создан новый титул: ")).size(), 2);
    EXPECT_EQ(wizard.boxes.Take(), QStringList());
}

// The second click of a double click on "Начать" lands on "Закрыть" when the run is quick:
// it must not close the wizard before its log is seen.
TEST_F(GravelogImportFormTargetTest, APressRightAfterTheRunEndsDoesNotCloseTheWizard)
{
    // Declared before the wizard, so the target database outlives the form that is connected to
    // it.
    std::unique_ptr<TargetDatabase> target = TargetDatabase::Create(TargetDatabase::Sqlite);
    Wizard wizard;
    wizard.WalkToTheFilters(sourcePath, target->connectionString, {QStringLiteral("Объезд")}, {2});
    QStyleHints *hints = QGuiApplication::styleHints();
    hints->setMouseDoubleClickInterval(0);
    wizard.Next()->click();
    ASSERT_EQ(wizard.Page(), 6);
    ASSERT_EQ(wizard.Next()->text(), QStringLiteral("Закрыть"));

    // With an interval of one minute the next click is sure to fall within it, however slow the
    // machine is. It stands for the second half of a double click.
    hints->setMouseDoubleClickInterval(60000);
    wizard.Next()->click();
    EXPECT_TRUE(wizard.form.isVisible());
    EXPECT_EQ(wizard.Page(), 6);

    // The same click with the interval back at 0 closes the form. This shows that the interval
    // alone held back the one before.
    hints->setMouseDoubleClickInterval(0);
    wizard.Next()->click();
    EXPECT_FALSE(wizard.form.isVisible());
}

// As the run command leaves the sample: the target system's connection set by the
// administrator to an empty SQLite file; the operator presses Next on the target page.
TEST_F(GravelogImportFormTargetTest, TheTargetSetByTheAdministratorNeedsNoTypingAndIsSetUpOnTheTargetPage)
{
    std::unique_ptr<TargetDatabase> target = TargetDatabase::Create(TargetDatabase::Sqlite);
    // Written before the wizard is made, so the form can find the connection when it starts.
    TRegistry settings(RegistryHive::CurrentUser);
    ASSERT_TRUE(settings.OpenKey(RoadInfoSettingsKey(), true));
    settings.WriteString(QStringLiteral("ConnectionString"), target->connectionString);
    Wizard wizard;
    wizard.Find<TFileEdit>("DBFileEdit")->SetFileName(sourcePath);
    wizard.Find<TTextEdit>("PasswordEdit")->SetText(QLatin1String(sourcePassword));
    wizard.Next()->click();
    ASSERT_EQ(wizard.Page(), 1);
    // No field of the target page is filled in before this click. The connection comes from the
    // setting, and reaching page 2 shows that it was accepted.
    wizard.Next()->click();
    ASSERT_EQ(wizard.Page(), 2) << wizard.boxes.Take().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(TargetRows(module.ADOConnectionDest, QStringLiteral("Справочник_статусов_автодорог"),
                         {QStringLiteral("Описание")}),
              QStringList());
}

// A source file that is missing, empty or no database: its error on page 0, nothing more.
TEST_F(GravelogImportFormTargetTest, ASourceThatCannotBeOpenedGivesItsErrorOnTheFirstPage)
{
    QTemporaryDir folder;
    const QString empty = folder.filePath(QStringLiteral("empty.fdb"));
    const QString garbage = folder.filePath(QStringLiteral("garbage.fdb"));
    // Opening for writing creates the file with no content, and the temporary QFile closes it at
    // the end of the statement.
    QFile(empty).open(QIODevice::WriteOnly);
    QFile garbageFile(garbage);
    ASSERT_TRUE(garbageFile.open(QIODevice::WriteOnly));
    garbageFile.write(QByteArray(8192, '\x5a'));
    garbageFile.close();
    // Each file gets a fresh wizard, so the boxes and the page belong to that file alone. The
    // first path is never created.
    for (const QString &file : {folder.filePath(QStringLiteral("missing.fdb")), empty, garbage}) {
        Wizard wizard;
        wizard.Find<TFileEdit>("DBFileEdit")->SetFileName(file);
        wizard.Find<TTextEdit>("PasswordEdit")->SetText(QLatin1String(sourcePassword));
        wizard.Next()->click();
        EXPECT_EQ(wizard.Page(), 0);
        const QStringList boxes = wizard.boxes.Take();
        ASSERT_EQ(boxes.size(), 1) << file.toStdString();
        EXPECT_FALSE(boxes.first().trimmed().isEmpty());
        // The failed attempt must not leave any roads in the list.
        EXPECT_EQ(wizard.Find<QTreeWidget>("ListView1")->topLevelItemCount(), 0);
    }
}

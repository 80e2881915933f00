/*
 * Drives a file-name edit through its button, keys and drag-and-drop while a script stands in for
 * the real dialog. The fixture's runner passes each dialog to the script, which records the
 * dialog's fields and then either cancels or writes back prepared names. A test sets the answer
 * first, triggers the dialog, and compares what was recorded with the text the edit ends up
 * holding. The last test needs no widget: it checks how a name is cut into the dialog's starting
 * folder and file name.
 */
#include "library/controls/edits/ComboSpeedButton.h"
#include "library/controls/edits/FileEdit.h"
#include "library/controls/edits/ModifyTimer.h"
#include "platform/testing/QtPrinters.h"

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QTest>
#include <QUrl>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// What the replaced dialog saw, and what it answers.
struct DialogScript
{
    // Handed back as the dialog's Files, with the first name as FileName too; an empty list gives
    // an empty FileName, since value(0) tolerates a missing element.
    QStringList answer;
    bool accept = true;
    int runs = 0;
    TFileDialogKind kind = TFileDialogKind::Open;
    QString initialDir;
    QString fileName;
    QString filter;
    int filterIndex = -1;
    TOpenOptions options = 0;
    QString title;
    QString defaultExt;

    // Records the request before answering, so the fields are known even for a cancelled run.
    // Returning false leaves Files and FileName of the dialog as they came.
    bool Run(TOpenDialog &dialog)
    {
        ++runs;
        kind = dialog.Kind();
        initialDir = dialog.InitialDir;
        fileName = dialog.FileName;
        filter = dialog.Filter;
        filterIndex = dialog.FilterIndex;
        options = dialog.Options;
        title = dialog.Title;
        defaultExt = dialog.DefaultExt;
        if (!accept)
            return false;
        dialog.Files = answer;
        dialog.FileName = answer.value(0);
        return true;
    }
};

class FileEditTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        form.setGeometry(50, 50, 400, 100);
        edit = new TFileEdit(&form);
        edit->setObjectName(QStringLiteral("SourceFileEdit"));
        edit->setGeometry(10, 10, 300, 21);
        edit->OnModify = [this](QObject *, TModifyReason reason) { modifies.push_back(reason); };
        edit->OnChange = [this](QObject *) { ++changes; };
        form.show();
        form.activateWindow();
        // Focus moves and focus-loss notices depend on an active window. A failure here is fatal,
        // so the test body does not run against an inactive form.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }

    // Members are destroyed in reverse order, so the form and its edit go after the vector and
    // counter their handlers write to. The modify timer is therefore stopped here, while those
    // still exist.
    void TearDown() override { StopModifyTimer(nullptr); }

    // Plays a drag as two events, enter and then drop, over one QMimeData. sendEvent returns after
    // delivery, so the stack objects outlive the handling.
    void Drop(const QStringList &paths)
    {
        QMimeData data;
        QList<QUrl> urls;
        for (const QString &path : paths)
            urls.append(QUrl::fromLocalFile(path));
        data.setUrls(urls);
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(edit, &enter);
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(edit, &drop);
    }

    QWidget form;
    TFileEdit *edit = nullptr;
    DialogScript script;
    // Reads the script at the moment of the call, so a test may change the answer between runs.
    // Declared after the script, it is destroyed before it and cannot leave a runner pointing at a
    // dead script.
    FileDialogRunnerScope runner{[this](TOpenDialog &dialog) { return script.Run(dialog); }};
    std::vector<TModifyReason> modifies;
    int changes = 0;
};

} // namespace

TEST_F(FileEditTest, ANewEditHasItsDefaults)
{
    EXPECT_EQ(edit->EditText(), QString());
    EXPECT_FALSE(edit->ArrowsShow());
    EXPECT_EQ(edit->ButtonWidth(), 18);
    EXPECT_FALSE(edit->ButtonBitmap().isNull());
    EXPECT_EQ(edit->ButtonHint(), QStringLiteral("Выбрать файл в диалоге"));
    EXPECT_EQ(edit->FilterIndex, 0);
    EXPECT_EQ(edit->DialogOptions, TOpenOptions(ofHideReadOnly | ofEnableSizing));
    EXPECT_EQ(edit->ButtonKey(), 32808);
    // An empty text means no names at all, not a list with one empty name.
    EXPECT_TRUE(edit->FileNames().isEmpty());
}

TEST_F(FileEditTest, TheButtonF4AndAltDownOpenTheDialogAndTakeTheName)
{
    edit->Filter = QStringLiteral("Базы|*.gdb");
    edit->FilterIndex = 1;
    edit->DialogTitle = QStringLiteral("Исходная база");
    edit->DefaultExt = QStringLiteral("gdb");
    // The current name supplies the dialog's start: it is cut after its last backslash, so the
    // folder keeps the delimiter and the dialog's FileName holds the bare name.
    edit->SetFileName(QStringLiteral("C:\\Data\\road.gdb"));
    script.answer = {QStringLiteral("C:\\Data\\new.gdb")};
    edit->Button()->click();
    EXPECT_EQ(script.initialDir, QStringLiteral("C:\\Data\\"));
    EXPECT_EQ(script.fileName, QStringLiteral("road.gdb"));
    EXPECT_EQ(script.filter, QStringLiteral("Базы|*.gdb"));
    EXPECT_EQ(script.filterIndex, 1);
    EXPECT_EQ(script.title, QStringLiteral("Исходная база"));
    EXPECT_EQ(script.defaultExt, QStringLiteral("gdb"));
    EXPECT_EQ(edit->GetFileName(), QStringLiteral("C:\\Data\\new.gdb"));
    EXPECT_EQ(edit->FileNames(), QStringList{QStringLiteral("C:\\Data\\new.gdb")});
    EXPECT_GE(changes, 1) << "the dialog's name is an ordinary change";

    script.answer = {QStringLiteral("/data/f4.gdb")};
    QTest::keyClick(edit, Qt::Key_F4);
    EXPECT_EQ(edit->GetFileName(), QStringLiteral("/data/f4.gdb"));
    script.answer = {QStringLiteral("/data/alt.gdb")};
    QTest::keyClick(edit, Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(edit->GetFileName(), QStringLiteral("/data/alt.gdb"));
    EXPECT_EQ(script.runs, 3);
    // The third run began from /data/f4.gdb, the name the second run had set, hence this folder.
    EXPECT_EQ(script.initialDir, QStringLiteral("/data/"));

    script.accept = false;
    QTest::keyClick(edit, Qt::Key_F4);
    EXPECT_EQ(edit->GetFileName(), QStringLiteral("/data/alt.gdb")) << "a cancelled dialog changes nothing";
    // Nothing has been notified up to here, neither for the program's write nor for the three
    // accepted names. Losing the focus reports them all as a single mrExit.
    QApplication::focusWidget()->clearFocus();
    EXPECT_EQ(modifies, std::vector<TModifyReason>{mrExit}) << "one notification when the edit is left";
}

TEST_F(FileEditTest, AnEmptyEditStartsInInitialDirAndTheStyleOrTheHookChoosesTheDialog)
{
    // With no text there is no folder to derive, so InitialDir is passed on as written, without an
    // added delimiter.
    edit->InitialDir = QStringLiteral("/srv/roads");
    edit->Style = fnsSavePicture;
    edit->PerformButtonClick();
    EXPECT_EQ(script.initialDir, QStringLiteral("/srv/roads"));
    EXPECT_EQ(script.fileName, QString());
    EXPECT_EQ(script.kind, TFileDialogKind::SavePicture);

    // The hook gets the class by reference and its change wins over Style, which still asks for
    // the save-picture dialog here.
    edit->OnBeforeDialog = [](QObject *, TOpenDialogClass &dialogClass) { dialogClass = nullptr; };
    edit->PerformButtonClick();
    EXPECT_EQ(script.kind, TFileDialogKind::Open) << "no class means the open dialog";
}

TEST_F(FileEditTest, SeveralChosenNamesAreCommaTextWithMultiSelect)
{
    // Added to the default options rather than replacing them; this flag makes the edit treat its
    // text as a list.
    edit->DialogOptions |= ofAllowMultiSelect;
    script.answer = {QStringLiteral("/data/my road.gdb"), QStringLiteral("/data/other road.gdb")};
    edit->PerformButtonClick();
    // Both names contain a space, so each is quoted in the joined text. FileNames undoes the
    // quoting and returns the same two names.
    EXPECT_EQ(edit->GetFileName(), QStringLiteral("\"/data/my road.gdb\",\"/data/other road.gdb\""));
    EXPECT_EQ(edit->FileNames(), script.answer);
}

TEST_F(FileEditTest, ANameWithSpacesStaysOneNameWithoutMultiSelect)
{
    // Without the flag the first name is kept and the second is dropped. It is stored unquoted,
    // and its space does not split it when read back.
    edit->SetFileNames({QStringLiteral("/data/my road.gdb"), QStringLiteral("/data/b.gdb")});
    EXPECT_EQ(edit->GetFileName(), QStringLiteral("/data/my road.gdb"));
    EXPECT_EQ(edit->FileNames(), QStringList{QStringLiteral("/data/my road.gdb")});
    edit->SetFileNames({});
    EXPECT_EQ(edit->GetFileName(), QString());
}

TEST_F(FileEditTest, DroppedFilesSetTheNameOnlyWhenFilesAreAccepted)
{
    int dropped = 0;
    edit->OnDropFiles = [&](QObject *) { ++dropped; };
    Drop({QStringLiteral("/data/a.gdb")});
    EXPECT_EQ(edit->GetFileName(), QString()) << "AcceptFiles is off";

    edit->SetAcceptFiles(true);
    // Of three dropped files the first is kept, and OnDropFiles runs once for the whole drop, not
    // once per file.
    Drop({QStringLiteral("/data/a.gdb"), QStringLiteral("/data/b.gdb"), QStringLiteral("/data/c.gdb")});
    EXPECT_EQ(edit->GetFileName(), QStringLiteral("/data/a.gdb"));
    EXPECT_EQ(dropped, 1);
    EXPECT_EQ(changes, 0) << "a drop is the program's write";

    // The edit already holds a name, so this drop joins the new one to it after a comma, quoted
    // because of its space. Multi-select is off, so FileNames still reads the joined text as one
    // name.
    Drop({QStringLiteral("/data/second file.gdb")});
    EXPECT_EQ(edit->GetFileName(), QStringLiteral("/data/a.gdb,\"/data/second file.gdb\""));
    EXPECT_EQ(edit->FileNames(), QStringList{edit->GetFileName()});

    const QString longName = QStringLiteral("/data/") + QString(600, QLatin1Char('x')) + QStringLiteral(".gdb");
    // Cleared first so that the long name is not joined to the earlier ones. It has 6 + 600 + 4 =
    // 610 characters, well past 530.
    edit->SetFileName(QString());
    Drop({longName});
    EXPECT_EQ(edit->GetFileName(), longName) << "no cut at 530 characters";
}

TEST(DialogStartTest, TheFolderEndsAtTheLastDelimiterOrDriveColon)
{
    struct Case
    {
        const char *name;
        const char *folder;
        const char *file;
    };
    // Folder and name put together give back the input in each case. "C:road.gdb" has no slash, so
    // the cut falls after the colon; "/data/" ends in a delimiter, so its name is empty; a bare
    // name has an empty folder.
    const Case cases[] = {{"C:\\Data\\road.gdb", "C:\\Data\\", "road.gdb"},
                          {"/data/roads/a.gdb", "/data/roads/", "a.gdb"},
                          {"C:road.gdb", "C:", "road.gdb"},
                          {"road.gdb", "", "road.gdb"},
                          {"/data/", "/data/", ""}};
    for (const Case &c : cases) {
        const DialogStart start = SplitDialogStart(QString::fromUtf8(c.name));
        EXPECT_EQ(start.folder, QString::fromUtf8(c.folder)) << c.name;
        EXPECT_EQ(start.name, QString::fromUtf8(c.file)) << c.name;
    }
}

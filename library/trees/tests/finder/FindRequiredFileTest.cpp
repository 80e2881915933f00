/*
 * Checks how a required file is located: directly by name, through the search dialog, or through
 * the open dialog when no name is given. The runner scopes replace the modal showing of the
 * dialogs with callbacks, which act on the form or the request and return the modal result.
 * FindRequiredFile then either returns the chosen path and remembers its folder, or raises
 * EFileFindException. The volumes are folders under the fixture's temporary directory, so the
 * expected hits and their order are fully determined by the files each test makes. Tests that
 * search wait for the hits before they read the list.
 */
#include "library/trees/finder/FileNameSpelling.h"
#include "library/trees/statusbar/ExStatusBar.h"
#include "library/trees/tests/finder/FinderFixture.h"
#include "platform/ui/forms/FileDialogs.h"
#include "platform/ui/forms/MessageDlg.h"

#include <QPushButton>
#include <QTest>

namespace {

using FindRequiredFileTest = FinderFixture;

QString StatusText(TFindFileForm &form)
{
    return form.findChild<TExStatusBar *>(QStringLiteral("StatusBar1"))->SimpleText();
}

// Returns a marker text when nothing is thrown, so that a missing exception fails the comparison
// with a readable message.
QString MessageOf(const std::function<void()> &call)
{
    try {
        call();
    } catch (const EFileFindException &error) {
        return error.Message();
    }
    return QStringLiteral("<no exception>");
}

TEST_F(FindRequiredFileTest, ExistingFileIsReturnedAtOnceSpelledAsOnDisk)
{
    const QString file = MakeFile(QStringLiteral("Data/Roads/Map.gdi"));
    // Two names that differ only in case, which needs a case-sensitive file system.
    MakeFile(QStringLiteral("Twins/a.gdi"));
    MakeFile(QStringLiteral("Twins/A.gdi"));
    // A folder remembered beforehand shows later that a direct hit leaves the recent list as it
    // was.
    RememberRecentFolder(QStringLiteral("/somewhere/"));
    bool dialogShown = false;
    FindFileDialogRunnerScope runner([&](TFindFileForm &) {
        dialogShown = true;
        return int(mrCancel);
    });
    const QString root = temp.path();
    // Each row gives a path and its spelling on disk. Case is corrected in every part and the "."
    // segment disappears. In the last row only the folder changes: "a.gdi" exists exactly as
    // given, so it wins over "A.gdi".
    const struct
    {
        QString given;
        QString expected;
    } cases[] = {
        {root + QStringLiteral("/Data/Roads/Map.gdi"), file},
        {root + QStringLiteral("/data/roads/MAP.GDI"), file},
        {root + QStringLiteral("/DATA/Roads/./map.gdi"), file},
        {root + QStringLiteral("/twins/a.gdi"), root + QStringLiteral("/Twins/a.gdi")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FileFinder::FindRequiredFile(c.given, {}, {}, {}, {}), c.expected) << c.given.toStdString();
    EXPECT_FALSE(dialogShown);
    EXPECT_EQ(RecentFolders(), QStringList{QStringLiteral("/somewhere/")});
    // Two entries differing only in case: neither is picked for a third spelling.
    EXPECT_EQ(SpellAsOnDisk(root + QStringLiteral("/Twins/.GDI")), root + QStringLiteral("/Twins/.GDI"));
}

TEST_F(FindRequiredFileTest, WildcardAlwaysOpensTheDialogAndEnterTakesTheFirstHit)
{
    const QString volume = AddVolume(QStringLiteral("v1"));
    MakeFile(QStringLiteral("v1/maps/one.gdi"));
    MakeFile(QStringLiteral("v1/maps/two.gdi"));
    QStringList listed;
    FindFileDialogRunnerScope runner(AfterSearch([&](TFindFileForm &form) {
        listed = ListedNames(form);
        QTreeWidget &list = List(form);
        // The first hit is already selected when the search ends, which is why Return alone is
        // enough to choose it.
        EXPECT_TRUE(list.topLevelItem(0)->isSelected());
        EXPECT_TRUE(form.findChild<QPushButton *>(QStringLiteral("ChooseBtn"))->isEnabled());
        // Russian plural forms depend on the number: 2 takes "файла", while 1001 in a later test
        // takes the singular "файл".
        EXPECT_EQ(StatusText(form), QStringLiteral("Найдено 2 файла"));
        QTest::keyClick(&list, Qt::Key_Return);
        return form.ModalResult();
    }));
    const QString found = FileFinder::FindRequiredFile(volume + QStringLiteral("maps/*.gdi"), {}, {}, {}, {});
    ASSERT_EQ(listed.size(), 2);
    // The order of the two hits is not assumed. The result only has to be the one listed first.
    EXPECT_EQ(found, listed.front());
    EXPECT_EQ(RecentFolders(), QStringList{volume + QStringLiteral("maps/")});
}

TEST_F(FindRequiredFileTest, HitInARecentFolderIsNotListedAgainByTheTreeWalk)
{
    const QString volume = AddVolume(QStringLiteral("v1"));
    const QString other = AddVolume(QStringLiteral("v2"));
    MakeFile(QStringLiteral("v1/recent/x.gdi"));
    MakeFile(QStringLiteral("v1/deep/down/x.gdi"));
    MakeFile(QStringLiteral("v1/.hidden/x.gdi"));
    MakeFile(QStringLiteral("v2/missing/X.GDI"));
    MakeFile(QStringLiteral("v2/elsewhere/x.gdi"));
    // Following this link would reach the file in "deep" a second time under another path.
    QFile::link(volume + QStringLiteral("deep"), volume + QStringLiteral("link"));
    RememberRecentFolder(volume + QStringLiteral("recent/"));
    QStringList listed;
    FindFileDialogRunnerScope runner(AfterSearch([&](TFindFileForm &form) {
        listed = ListedNames(form);
        return int(mrCancel);
    }));
    // The requested file is missing from v1 itself and the dialog is cancelled, so the call throws
    // after the list has been captured.
    EXPECT_THROW(FileFinder::FindRequiredFile(volume + QStringLiteral("missing/x.gdi"), {}, {}, {}, {}),
                 EFileFindException);
    // The recent folder first, then the same relative folder on the other volume, then the
    // tree walks; no hit twice, no dot folder, no link followed.
    const QStringList expected = {volume + QStringLiteral("recent/x.gdi"), other + QStringLiteral("missing/X.GDI"),
                                  volume + QStringLiteral("deep/down/x.gdi"),
                                  other + QStringLiteral("elsewhere/x.gdi")};
    // The walks of v1 and v2 also pass "recent" and "missing", so this comparison shows that hits
    // from the earlier stages are not repeated. X.GDI is listed although the request was in lower
    // case.
    EXPECT_EQ(listed, expected);
}

TEST_F(FindRequiredFileTest, WindowsFormNameIsFoundUnderItsRelativeFolder)
{
    // The first volume is left empty, so the hit has to come from trying the relative folder on
    // the second.
    AddVolume(QStringLiteral("v1"));
    const QString volume = AddVolume(QStringLiteral("v2"));
    const QString file = MakeFile(QStringLiteral("v2/Data/Roads/map.gdi"));
    QStringList listed;
    FindFileDialogRunnerScope runner(AfterSearch([&](TFindFileForm &form) {
        listed = ListedNames(form);
        form.ChooseBtnClick();
        return form.ModalResult();
    }));
    // The drive letter is dropped and the backslashes separate folders. What remains,
    // DATA/Roads/MAP.gdi, matches Data/Roads/map.gdi on v2 without regard to case.
    EXPECT_EQ(FileFinder::FindRequiredFile(QStringLiteral("C:\\DATA\\Roads\\MAP.gdi"), {}, {}, {}, {}), file);
    EXPECT_EQ(listed, QStringList{file});
    EXPECT_EQ(RecentFolders(), QStringList{volume + QStringLiteral("Data/Roads/")});
}

TEST_F(FindRequiredFileTest, MoreThanAThousandHitsStopTheSearchWithOneMessage)
{
    const QString volume = AddVolume(QStringLiteral("v1"));
    // Five more files than the limit, so a search that failed to stop would list 1005 rows.
    for (int index = 0; index < 1005; ++index)
        MakeFile(QStringLiteral("v1/many/f%1.dat").arg(index), 0);
    QStringList messages;
    MessageDlgRunnerScope boxes([&](const MessageDlgRequest &request) {
        messages << request.Text;
        return int(mrOk);
    });
    int rows = 0;
    QString status;
    FindFileDialogRunnerScope runner(AfterSearch([&](TFindFileForm &form) {
        rows = List(form).topLevelItemCount();
        status = StatusText(form);
        return int(mrCancel);
    }));
    EXPECT_THROW(FileFinder::FindRequiredFile(volume + QStringLiteral("many/*.dat"), {}, {}, {}, {}),
                 EFileFindException);
    EXPECT_EQ(messages, QStringList{QStringLiteral("Обнаружено более 1000 файлов. Поиск прекращен")});
    // The hit that exceeds the limit is still listed: the search stops at 1001 and leaves the
    // other four files out.
    EXPECT_EQ(rows, 1001);
    EXPECT_EQ(status, QStringLiteral("Найден 1001 файл"));
}

TEST_F(FindRequiredFileTest, EveryWayOutButOkRaisesFileNotFound)
{
    const QString volume = AddVolume(QStringLiteral("v1"));
    const QString name = volume + QStringLiteral("nothing/here.gdi");
    const QString expected = QStringLiteral("Требуемый файл \"%1\" не найден").arg(name);
    // Each entry is one way of leaving the dialog without a file. The name exists nowhere, so the
    // list is empty and even the choose button has nothing to return.
    const std::function<void(TFindFileForm &)> exits[] = {
        [](TFindFileForm &form) { form.findChild<QPushButton *>(QStringLiteral("ButtonCancel"))->click(); },
        [](TFindFileForm &form) { QTest::keyClick(&List(form), Qt::Key_Escape); },
        [](TFindFileForm &form) { form.close(); },
        [](TFindFileForm &form) { form.ChooseBtnClick(); }, // nothing selected: nothing happens
    };
    for (const auto &leave : exits) {
        FindFileDialogRunnerScope runner(AfterSearch([&](TFindFileForm &form) {
            leave(form);
            return form.ModalResult();
        }));
        // All four exits must give the same message with the full requested name in it.
        EXPECT_EQ(MessageOf([&] { FileFinder::FindRequiredFile(name, {}, {}, {}, {}); }), expected);
    }
    // A failed search must not add its folder to the recent ones.
    EXPECT_TRUE(RecentFolders().isEmpty());
}

TEST_F(FindRequiredFileTest, EmptyNameAsksWithTheOpenDialog)
{
    QString title;
    // Captured by reference, so the same runner refuses the first call and accepts the second.
    bool accept = false;
    FileDialogRunnerScope dialogs([&](TOpenDialog &dialog) {
        title = dialog.Title;
        dialog.FileName = QStringLiteral("/data/chosen.gdi");
        return accept;
    });
    // Dismissing the open dialog raises a message of its own, different from the one for a file
    // that was not found.
    EXPECT_EQ(MessageOf([] { FileFinder::FindRequiredFile({}, QStringLiteral(".gdi"), {}, QStringLiteral("not found"),
                                                          QStringLiteral("choose")); }),
              QStringLiteral("Требуемое имя файла не задано"));
    // With an empty name the fifth argument becomes the title. When browsing from the search form
    // it is the fourth.
    EXPECT_EQ(title, QStringLiteral("choose"));
    accept = true;
    // The path comes back just as the dialog gave it, although the test never creates such a file.
    EXPECT_EQ(FileFinder::FindRequiredFile({}, {}, {}, {}, {}), QStringLiteral("/data/chosen.gdi"));
}

TEST_F(FindRequiredFileTest, BrowsingHoldsTheSearchAndTakesTheChosenFile)
{
    const QString volume = AddVolume(QStringLiteral("v1"));
    const QString chosen = MakeFile(QStringLiteral("v1/picked/any.gdi"));
    QString title;
    FileDialogRunnerScope dialogs([&](TOpenDialog &dialog) {
        title = dialog.Title;
        dialog.FileName = chosen;
        return true;
    });
    FindFileDialogRunnerScope runner(AfterSearch([&](TFindFileForm &form) {
        // The browse handler opens the open dialog, and accepting a file there also ends the
        // search form with a result.
        form.MyselfBtnClick();
        return form.ModalResult();
    }));
    EXPECT_EQ(FileFinder::FindRequiredFile(volume + QStringLiteral("gone.gdi"), {}, {}, QStringLiteral("not found"),
                                           QStringLiteral("choose")),
              chosen);
    EXPECT_EQ(title, QStringLiteral("not found"));
    // A file picked by hand counts like a found one: its folder is remembered, not the folder of
    // the requested name.
    EXPECT_EQ(RecentFolders(), QStringList{volume + QStringLiteral("picked/")});
}

// Two pictures of the search animation a few frames apart.
std::pair<QImage, QImage> AnimationFrames(TFindFileForm &form)
{
    QWidget *animation = form.findChild<QWidget *>(QStringLiteral("AnimateSearch"));
    const QImage first = animation->grab().toImage();
    // qWait keeps the event loop running, which a plain sleep would not, so the animation's timer
    // can advance between the two pictures.
    QTest::qWait(350);
    return {first, animation->grab().toImage()};
}

// Once the search has ended, by running out of places or by the hit limit, the animation
// stands still and "Остановить" can no longer be pressed; while it runs, both are live.
TEST_F(FindRequiredFileTest, TheEndedSearchStopsItsAnimationAndItsStopButton)
{
    const QString volume = AddVolume(QStringLiteral("v1"));
    for (int index = 0; index < 1005; ++index)
        MakeFile(QStringLiteral("v1/many/f%1.dat").arg(index), 0);
    MakeFile(QStringLiteral("v1/few/one.dat"));
    MessageDlgRunnerScope boxes([](const MessageDlgRequest &) { return int(mrOk); });
    for (const char *mask : {"few/*.dat", "many/*.dat"}) {
        // Each flag starts with the value that fails its check, so a runner that is never called
        // cannot pass.
        bool runningAnimated = false, runningStoppable = false, endedStill = false, endedStoppable = true;
        FindFileDialogRunnerScope runner([&](TFindFileForm &form) {
            auto *stop = form.findChild<QPushButton *>(QStringLiteral("StopBtn"));
            const auto [runFirst, runSecond] = AnimationFrames(form);
            runningAnimated = runFirst != runSecond;
            runningStoppable = stop->isEnabled();
            form.show();
            EXPECT_TRUE(ProcessUntil([&] { return form.SearchEnded(); }));
            // Handles what is still queued at the end of the search, so that the two pictures show
            // the settled state.
            QCoreApplication::processEvents();
            const auto [endFirst, endSecond] = AnimationFrames(form);
            endedStill = endFirst == endSecond;
            endedStoppable = stop->isEnabled();
            // During a running search this handler pauses it and changes the caption to
            // "Продолжить". After the end it must leave the caption alone.
            form.StopBtnClick();
            EXPECT_EQ(stop->text(), QStringLiteral("Остановить"));
            return int(mrCancel);
        });
        EXPECT_THROW(FileFinder::FindRequiredFile(volume + QLatin1String(mask), {}, {}, {}, {}), EFileFindException);
        EXPECT_TRUE(runningAnimated) << mask;
        EXPECT_TRUE(runningStoppable) << mask;
        EXPECT_TRUE(endedStill) << mask;
        EXPECT_FALSE(endedStoppable) << mask;
    }
}

// The worker waits for a hit to be listed (or is paused) while the dialog closes: the
// dialog goes without waiting for it forever.
TEST_F(FindRequiredFileTest, ClosingWhileTheWorkerWaitsEndsWithoutAHang)
{
    const QString volume = AddVolume(QStringLiteral("v1"));
    for (int index = 0; index < 50; ++index)
        MakeFile(QStringLiteral("v1/many/f%1.dat").arg(index));
    for (const bool pause : {false, true}) {
        FindFileDialogRunnerScope runner([&](TFindFileForm &form) {
            form.show();
            // One listed row proves that the worker has started and delivered a hit before the
            // form is closed.
            EXPECT_TRUE(ProcessUntil([&] { return List(form).topLevelItemCount() > 0; }));
            if (pause) {
                // Pauses the search, so in the second round the form closes while the worker is
                // held and nobody presses the button to resume it.
                form.StopBtnClick();
                EXPECT_EQ(form.findChild<QPushButton *>(QStringLiteral("StopBtn"))->text(),
                          QStringLiteral("Продолжить"));
                EXPECT_EQ(StatusText(form), QStringLiteral("Поиск приостановлен"));
            }
            form.close();
            return form.ModalResult();
        });
        EXPECT_THROW(FileFinder::FindRequiredFile(volume + QStringLiteral("many/*.dat"), {}, {}, {}, {}),
                     EFileFindException);
    }
}

TEST_F(FindRequiredFileTest, StartUpInstallsTheFinderInTheCoreHook)
{
    const QString volume = AddVolume(QStringLiteral("v1"));
    const QString file = MakeFile(QStringLiteral("v1/Here.gdi"));
    // Installs the hook through which the global FindRequiredFile reaches the finder, so the
    // differently spelled name resolves just as in a direct call.
    InitializeFileFinder();
    EXPECT_EQ(::FindRequiredFile(volume + QStringLiteral("HERE.GDI"), {}, {}, {}, {}), file);
    QString title;
    FileDialogRunnerScope dialogs([&](TOpenDialog &dialog) {
        title = dialog.Title;
        return false;
    });
    // The global function takes its last two texts in the opposite order to
    // FileFinder::FindRequiredFile: here the fourth titles the dialog for an empty name, and the
    // fifth titles the one opened by browsing.
    EXPECT_THROW(::FindRequiredFile({}, {}, {}, QStringLiteral("the title"), QStringLiteral("the caption")),
                 EFileFindException);
    EXPECT_EQ(title, QStringLiteral("the title"));
    // Browsing opens the dialog that the runner above refuses, so the form ends without a file and
    // the call throws.
    FindFileDialogRunnerScope runner(AfterSearch([&](TFindFileForm &form) {
        form.MyselfBtnClick();
        return form.ModalResult();
    }));
    EXPECT_THROW(::FindRequiredFile(volume + QStringLiteral("none.gdi"), {}, {}, QStringLiteral("the title"),
                                    QStringLiteral("the caption")),
                 EFileFindException);
    EXPECT_EQ(title, QStringLiteral("the caption"));
    // The hook is global, so it is removed again here and does not reach into later tests.
    FinalizeFileFinder();
    EXPECT_FALSE(FindRequiredFileHook);
}

} // namespace

namespace {

// The list's column widths go to the dialog's settings when it closes and come back when
// it is shown again.
TEST_F(FindRequiredFileTest, ColumnWidthsAreKeptBetweenShowings)
{
    {
        // This form is destroyed before the second one is built, so the widths can only come back
        // through the stored settings.
        TFindFileForm form;
        form.show();
        // Two columns with different widths, so that a mix-up of columns would be noticed as well
        // as a lost value.
        List(form).setColumnWidth(0, 177);
        List(form).setColumnWidth(3, 66);
        form.close();
    }
    TFindFileForm form;
    form.show();
    EXPECT_EQ(List(form).columnWidth(0), 177);
    EXPECT_EQ(List(form).columnWidth(3), 66);
    form.close();
}

} // namespace

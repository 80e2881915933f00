/*
 * Checks roadscript from the outside and from within. Most tests start the program on a fixture
 * module and compare its exit code and text with what is expected; the projection test also
 * recomputes the printed numbers with the library in this process. The last test drives
 * TRoadScript directly, with the application's exception handler replaced while it runs. Each test
 * has a temporary folder of its own or needs none, so files pass only between runs of the same
 * test.
 */
#include "library/geometry/projections/Projection.h"
#include "library/geometry/projections/ProjectionClass.h"
#include "library/geometry/projections/ProjectionRegistry.h"
#include "library/geometry/projections/ProjectionUnit.h"
#include "library/map/view/Container.h"
#include "library/toolbars/macros/VbaManager.h"
#include "platform/base/Application.h"
#include "tools/roadscript/RoadScript.h"
#include "tools/roadscript/tests/RoadScriptRun.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <gtest/gtest.h>

TEST(RoadScript, ACompositionAMacroSavedOpensAgainWithItsBookmarksAndScales)
{
    // Both runs share this folder, their working directory and home, so the second process can
    // find what the first one saved.
    QTemporaryDir folder;
    const Outcome saved = RoadScript(QStringLiteral("Compositions.mjs"), QStringLiteral("save"), folder);
    ASSERT_EQ(saved.Code, 0) << Shown(saved);
    EXPECT_EQ(saved.Output, QStringLiteral("сохранено true\n"));
    const Outcome reopened = RoadScript(QStringLiteral("Compositions.mjs"), QStringLiteral("reopen"), folder);
    ASSERT_EQ(reopened.Code, 0) << Shown(reopened);
    EXPECT_TRUE(reopened.Output.startsWith(QStringLiteral("Мост 2000 "))) << Shown(reopened);
}

TEST(RoadScript, ADatabaseInterfaceDocumentIsMadeSavedAndOpened)
{
    QTemporaryDir folder;
    const Outcome run = RoadScript(QStringLiteral("Compositions.mjs"), QStringLiteral("interfaces"), folder);
    ASSERT_EQ(run.Code, 0) << Shown(run);
    EXPECT_EQ(run.Output, QStringLiteral("открыт\n"));
    // The child's working directory is this folder, so a document saved under a relative name
    // lands here.
    EXPECT_TRUE(QFile::exists(folder.filePath(QStringLiteral("links.gdi"))));
}

TEST(RoadScript, ProjectionTwinsProjectAsTheLibraryDoes)
{
    QTemporaryDir folder;
    const Outcome run = RoadScript(QStringLiteral("Projections.mjs"), {}, folder);
    ASSERT_EQ(run.Code, 0) << Shown(run);
    const QStringList lines = run.Output.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 4) << Shown(run);
    // The program registered projections in its own process; FindProjectionClass here needs them
    // registered in this one too.
    InitializeProjectionUnit();
    for (const QString &line : lines) {
        const QStringList fields = line.split(QLatin1Char(' '));
        // A line holds the projection class name, the two input coordinates and the two projected
        // ones, parted by single spaces.
        ASSERT_EQ(fields.size(), 5) << line.toStdString();
        const std::unique_ptr<TProjection> projection = FindProjectionClass(fields[0])->Create();
        TModelPoint projected;
        ProjectPoint(projection.get(), {fields[1].toDouble(), fields[2].toDouble()}, projected);
        // The tolerance is relative for large coordinates and absolute below 1: a projected X of
        // 2000000 may differ by 2, one of 0.5 by 0.000001.
        EXPECT_NEAR(fields[3].toDouble(), projected.X, 1e-6 * std::max(1.0, std::abs(projected.X))) << line.toStdString();
        EXPECT_NEAR(fields[4].toDouble(), projected.Y, 1e-6 * std::max(1.0, std::abs(projected.Y))) << line.toStdString();
    }
    FinalizeProjectionUnit();
}

TEST(RoadScript, AUserToolbarAndItsButtonAreNamedAndReadBack)
{
    QTemporaryDir folder;
    const Outcome run = RoadScript(QStringLiteral("Toolbars.mjs"), {}, folder);
    ASSERT_EQ(run.Code, 0) << Shown(run);
    EXPECT_EQ(run.Output, QStringLiteral("Мои макросы Макросы.Запуск Пуск Запускает обработку 5\n"));
}

TEST(RoadScript, AFailureEndsTheRunWithItsTextFileAndLineAndCodeOne)
{
    const QString module = QStringLiteral(FIXTURES_DIR "/Failures.mjs");
    const struct
    {
        const char *Procedure;
        // The expected text starts with the module's full path, known only through FIXTURES_DIR,
        // except for a procedure that isn't found, whose message has no file or line.
        QString Error;
    } cases[] = {
        {"unknownClass", module + QStringLiteral(":4: Error: Класс TНетТакогоКласса не зарегистрирован\n")},
        {"wrongArgument",
         module + QStringLiteral(":8: TypeError: Get_Bookmark: аргумент 1 (Index) должен быть: число\n")},
        {"thrown", module + QStringLiteral(":16: Error: Сбой в макросе\n")},
        {"noSuchProcedure", QStringLiteral("Макрос Failures.noSuchProcedure не найден\n")},
    };
    QTemporaryDir folder;
    for (const auto &c : cases) {
        const Outcome run = RoadScript(QStringLiteral("Failures.mjs"), QString::fromLatin1(c.Procedure), folder);
        EXPECT_EQ(run.Code, 1) << Shown(run);
        // Only the end is compared, so other text may come before the message on standard error.
        EXPECT_TRUE(run.Errors.endsWith(c.Error)) << c.Procedure << "\n" << Shown(run);
    }
    const Outcome missing = RoadScript(QStringLiteral("Failures.mjs"), QStringLiteral("missingFile"), folder);
    EXPECT_EQ(missing.Code, 1);
    EXPECT_TRUE(missing.Errors.contains(module + QStringLiteral(":12: Error: "))) << Shown(missing);
    // Console output written before the error still reaches standard output, although the run
    // fails.
    const Outcome console = RoadScript(QStringLiteral("Failures.mjs"), QStringLiteral("unknownClass"), folder);
    EXPECT_EQ(console.Output, QStringLiteral("до ошибки\n"));
    EXPECT_EQ(RoadScript(QStringLiteral("NoSuchModule.mjs"), {}, folder).Code, 1);
}

// The mode runs in this process so that the test can click the view the macro made.
TEST(RoadScriptModes, AScriptModeTracksClicksAndItsErrorReachesTheViewOnce)
{
    InitializeVbaManager();
    int errors = 0;
    QString lastError;
    // The handler captures two locals by reference, so it is cleared before the test returns.
    Application()->OnException = [&](QObject *, const Exception &error) {
        ++errors;
        lastError = error.Message();
    };
    {
        // The inner block destroys the script before FinalizeVbaManager runs.
        TRoadScript script(QStringLiteral(FIXTURES_DIR "/Modes.mjs"));
        QString output;
        QTextStream stream(&output);
        ASSERT_EQ(script.Run(QStringLiteral("setup"), stream), 0) << output.toStdString();
        TCustomContainer *view = nullptr;
        // The macro hands no pointer back, so the view is looked up among all widgets of the
        // application; if there were several containers, the last one listed would be taken.
        for (QWidget *widget : QApplication::allWidgets())
            if (auto *container = qobject_cast<TCustomContainer *>(widget))
                view = container;
        ASSERT_NE(view, nullptr);
        QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(30, 40));
        // The click's script error arrives through OnException, not as a result of Run, which has
        // already returned 0.
        EXPECT_EQ(errors, 1);
        EXPECT_TRUE(lastError.contains(QStringLiteral("Modes.mjs:20: Error: Сбой в обработчике")))
            << lastError.toStdString();
        // The second click shows that the error isn't raised again: the count stays at 1, while
        // the report below still lists this click.
        QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(50, 20));
        EXPECT_EQ(errors, 1);
        {
            // Console output is redirected to the stream just for the report.
            TConsoleToStream console(stream);
            EXPECT_EQ(script.Run(QStringLiteral("report"), stream), 0) << output.toStdString();
        }
        stream.flush();
        // Both clicks are listed at their view positions, 30,40 and 50,20, the first one included
        // although an error followed it. Setup's errors would go to the same stream, so an exact
        // match also shows that it wrote none.
        EXPECT_EQ(output, QStringLiteral("[[0,30,40],[0,50,20]] 2\n"));
    }
    Application()->OnException = {};
    FinalizeVbaManager();
}

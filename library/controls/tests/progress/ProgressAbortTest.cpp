/*
 * Checks the texts and the dialog shown when a user interrupts a long operation, and how the
 * answer travels back as an exception. The handler blocks in a modal dialog, so the answer is
 * queued before the handler is called and runs inside the dialog's own event loop. Progress state,
 * the abort switches and the hook are global, so the tests put them back afterwards.
 */
#include "library/controls/progress/ProgressAbortForm.h"

#include "library/controls/panels/TextLabel.h"
#include "library/controls/progress/ProgressAbortTexts.h"
#include "library/core/progress/Progress.h"
#include "platform/testing/QtPrinters.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <gmock/gmock.h>

namespace {

struct DialogSeen
{
    QString text;
    QString percent;
    bool abortAllVisible = false;
};

// Presses a button of the next abort dialog and notes what it showed.
void AnswerAbortDialog(const QString &buttonName, DialogSeen &seen)
{
    // The zero timer fires only once an event loop runs, which is the dialog's. The button name is
    // copied because the caller's string may be gone by then, while seen is held by reference and
    // must outlive the dialog.
    QTimer::singleShot(0, [&seen, buttonName] {
        QWidget *dialog = QApplication::activeModalWidget();
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Прерывание операции"));
        seen.text = dialog->findChild<TTextLabel *>("LabelProgressText")->Caption();
        seen.percent = dialog->findChild<QLabel *>("LabelCompleteValue")->text();
        seen.abortAllVisible = !dialog->findChild<QPushButton *>("ButtonAll")->isHidden();
        // The click comes last because it ends the dialog, so the texts have to be read before it.
        dialog->findChild<QPushButton *>(buttonName)->click();
    });
}

} // namespace

TEST(ProgressAbort, TimesAreTenthsOfASecondWithTheUnit)
{
    // Tenths are cut and not rounded: 456 ms shows as .4.
    EXPECT_EQ(ProgressElapsedText(EncodeTime(1, 2, 3, 456)), QStringLiteral("1:02:03.4  с"));
    // 25 percent in 10 seconds means 40 in all, so 30 remain. At 0 percent no estimate is possible
    // and the text is empty.
    EXPECT_EQ(ProgressRemainingText(25, EncodeTime(0, 0, 10, 0)), QStringLiteral("0:00:30.0  с"));
    EXPECT_EQ(ProgressRemainingText(0, EncodeTime(0, 0, 10, 0)), QString());
    EXPECT_EQ(ProgressPercentText(12.345), QStringLiteral("12.3%"));
}

TEST(ProgressAbort, TheHandlerRaisesTheAnswersAbort)
{
    struct Case
    {
        const char *button;
        bool abortAll;
        int raised; // 0 none, 1 current, 2 all
    };
    const Case cases[] = {{"ButtonYes", false, 1}, {"ButtonAll", true, 2}, {"ButtonNo", false, 0}};
    for (const Case &c : cases) {
        SetProgressAbortEnabled(true, c.abortAll);
        BeginProgress(200, "Чтение", 0);
        // 50 of 200 is the 25.0% expected from the dialog below.
        SetProgress(50);
        DialogSeen seen;
        AnswerAbortDialog(c.button, seen);
        int raised = 0;
        try {
            ProgressAbortHandler();
        } catch (const EProgressAbortAll &error) {
            raised = 2;
            EXPECT_EQ(error.Message(), QStringLiteral("Операция прервана"));
        } catch (const EProgressAbortCur &) {
            raised = 1;
        }
        // This runs after an exception as well, so every BeginProgress is matched before the next
        // case starts.
        EndProgress();
        EXPECT_EQ(raised, c.raised) << c.button;
        EXPECT_EQ(seen.text, QStringLiteral("Чтение"));
        EXPECT_EQ(seen.percent, QStringLiteral("25.0%"));
        EXPECT_EQ(seen.abortAllVisible, c.abortAll);
    }
    SetProgressAbortEnabled(false, false);
}

TEST(ProgressAbort, StartUpInstallsTheHandler)
{
    // An empty hook at the start proves that the call below fills it.
    ProgressHooks().OnProgressAbort = nullptr;
    InstallProgressAbortHandler();
    EXPECT_TRUE(bool(ProgressHooks().OnProgressAbort));
    ProgressHooks().OnProgressAbort = nullptr;
}

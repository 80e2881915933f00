/*
 * Exercises three parts of the import wizard on their own: the form as first shown, the data
 * module's wiring, and the key hook of the started units. Each test builds its objects on the
 * stack and relies on their destruction for cleanup. Two of them also touch program-wide state,
 * the pointer behind ImportDBModule() and the ShortCutHook variable, and both are null again when
 * those tests end.
 */
#include "import/tests/ModalBoxes.h"
#include "import/wizard/GravelogImportForm.h"
#include "import/wizard/ImportDBModule.h"
#include "import/wizard/LibraryUnits.h"
#include "platform/base/UnitStartup.h"
#include "platform/ui/events/PlatformHooks.h"
#include "platform/testing/QtPrinters.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

TEST(ImportStartup, TheWizardShowsItsCaptionAndButtonsAndCancelCloses)
{
    // Without the road information system installed the start shows its error box.
    ModalBoxes boxes;
    // Declared after boxes, so the box handling is in place before the form is built and outlives
    // it.
    TGravelogImportForm form;
    form.show();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Импорт данных программного комплекса Gravelog"));
    auto *cancel = form.findChild<QPushButton *>(QStringLiteral("Button1"));
    auto *back = form.findChild<QPushButton *>(QStringLiteral("Button3"));
    auto *next = form.findChild<QPushButton *>(QStringLiteral("Button2"));
    // findChild gives null for an unknown name or type, so the test stops here before using the
    // pointers.
    ASSERT_TRUE(cancel && back && next);
    EXPECT_EQ(cancel->text(), QStringLiteral("Отмена"));
    EXPECT_EQ(back->text(), QStringLiteral("<< Назад"));
    EXPECT_EQ(next->text(), QStringLiteral("Далее >>"));
    EXPECT_FALSE(back->isEnabled());
    EXPECT_FALSE(form.windowFlags() & Qt::WindowMaximizeButtonHint);
    cancel->click();
    EXPECT_FALSE(form.isVisible());
}

TEST(ImportStartup, TheDataModuleWiresItsQueriesToTheirConnections)
{
    {
        TImportDBModule module;
        ASSERT_EQ(ImportDBModule(), &module);
        EXPECT_EQ(module.ADOConnectionDest.ConnectionString(), QStringLiteral("Provider=SQLOLEDB.1"));
        EXPECT_FALSE(module.ADOConnectionDest.LoginPrompt());
        EXPECT_FALSE(module.ADOConnectionDest.Connected());
        EXPECT_TRUE(module.IBDatabase.Params().contains(QStringLiteral("lc_ctype=WIN1251")));
        for (TIBQuery *query : {&module.SourceQuery, &module.SourceDictQuery, &module.IBQuery1}) {
            EXPECT_EQ(query->Database(), &module.IBDatabase);
            EXPECT_EQ(query->Transaction(), &module.IBTransaction);
        }
        // Addresses are compared, so a query bound to another module's database would fail even
        // with equal settings.
        EXPECT_EQ(module.IBDatabase.DefaultTransaction(), &module.IBTransaction);
    }
    // The inner scope has destroyed the module by now, and its pointer must not be left dangling.
    EXPECT_EQ(ImportDBModule(), nullptr);
}

TEST(ImportStartup, TheStartedUnitsLetTheShortCutHookSeeTheKeys)
{
    UnitStartup units;
    AddLibraryUnits(units);
    UnitsRunning running(units);
    QWidget form;
    auto *edit = new QLineEdit(&form);
    form.show();
    QApplication::setActiveWindow(&form);
    edit->setFocus();
    int asked = 0;
    // The lambda holds a reference to the local counter, so the hook has to be reset before this
    // test returns.
    ShortCutHook = [&asked](QObject *, QKeyEvent *) {
        ++asked;
        return std::uint8_t(1);
    };
    QKeyEvent press(QEvent::KeyPress, Qt::Key_K, Qt::ControlModifier);
    // The event goes to the native window, which exists only after show(), and sendEvent delivers
    // it before returning.
    QApplication::sendEvent(form.windowHandle(), &press);
    ShortCutHook = nullptr;
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(edit->text(), QString()) << "a key the hook handled goes no further";
}

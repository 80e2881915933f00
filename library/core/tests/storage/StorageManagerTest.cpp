/*
 * Checks the manager that names a program's place in the registry: its own name, the global list
 * it registers in, the path it builds and the values its setters refuse. The path grows from
 * company, product, version, plug-in and section in that order, and each setter guards one of
 * these parts. A refused value raises an exception and leaves the manager as it was, so a path is
 * built only from accepted parts.
 */
#include "library/core/storage/StorageManager.h"
#include "platform/base/Exception.h"

#include "platform/testing/QtPrinters.h"

#include <functional>
#include <gtest/gtest.h>

TEST(StorageManager, NamesItselfAfterTheOwnersOtherManagersAndRegisters)
{
    QObject owner;
    auto *first = new TStorageManager(&owner);
    auto *second = new TStorageManager(&owner);
    // The first manager was created as StorageManager1. Renaming it frees that number, and the
    // third manager takes it although the second already holds StorageManager2.
    first->SetManagerName(QStringLiteral("Main"));
    auto *third = new TStorageManager(&owner);
    TStorageManager unowned;
    EXPECT_EQ(first->ManagerName(), QStringLiteral("Main"));
    EXPECT_EQ(second->ManagerName(), QStringLiteral("StorageManager2"));
    EXPECT_EQ(third->ManagerName(), QStringLiteral("StorageManager1"));
    // Names are unique only among managers of the same owner, so a manager without an owner starts
    // at 1 again.
    EXPECT_EQ(unowned.ManagerName(), QStringLiteral("StorageManager1"));
    EXPECT_TRUE(StorageManagerList().contains(second));
    delete second;
    EXPECT_FALSE(StorageManagerList().contains(second));
    // The first, the third and the unowned manager remain. The list is global, so the count holds
    // only while no other manager is alive.
    EXPECT_EQ(StorageManagerList().size(), 3);
}

TEST(StorageManager, BuildsTheRegistryPath)
{
    TStorageManager manager;
    // Company and Product are the defaults. An empty version adds no part to the path, rather than
    // an empty one with a doubled backslash.
    EXPECT_EQ(manager.GetRegistryPath(true), QStringLiteral("Software\\Company\\Product\\"));
    manager.SetCompany(QStringLiteral("Corvanith"));
    manager.SetProduct(QStringLiteral("QuelmInfo(Road)"));
    manager.SetVersion(QStringLiteral("3.0"));
    EXPECT_EQ(manager.GetRegistryPath(true),
              QStringLiteral("Software\\Corvanith\\QuelmInfo(Road)\\3.0\\"));
    manager.SetPlugin(QStringLiteral("Map"));
    manager.SetSection(QStringLiteral("Views\\Left"));
    EXPECT_EQ(manager.GetRegistryPath(true),
              QStringLiteral("Software\\Corvanith\\QuelmInfo(Road)\\3.0\\Plug-ins\\Map\\Views\\Left\\"));
    // With false the path stops after the version and leaves out both the plug-in and the section.
    EXPECT_EQ(manager.GetRegistryPath(false),
              QStringLiteral("Software\\Corvanith\\QuelmInfo(Road)\\3.0\\"));
    // An empty plug-in is accepted, and it removes the fixed Plug-ins part along with the name;
    // the section then follows the version directly.
    manager.SetPlugin(QString());
    EXPECT_EQ(manager.GetRegistryPath(true),
              QStringLiteral("Software\\Corvanith\\QuelmInfo(Road)\\3.0\\Views\\Left\\"));
}

TEST(StorageManager, SettersRefuseBadValuesAndKeepTheOldOne)
{
    QObject owner;
    TStorageManager *other = new TStorageManager(&owner);
    other->SetManagerName(QStringLiteral("Taken"));
    // It needs the same owner as the manager called Taken, otherwise the two names would not
    // clash.
    TStorageManager *manager = new TStorageManager(&owner);
    // The setter and getter travel as functions, so one loop can cover setters of different
    // properties. They refer to the local manager pointer and are valid only inside this test.
    struct Case
    {
        std::function<void()> set;
        std::function<QString()> get;
        QString expectedMessage;
    };
    // A section may contain single backslashes as separators, as in Views\Left, but not at its
    // ends or doubled. The other parts refuse a backslash anywhere, and an empty company gets the
    // same message as one with a backslash.
    const Case cases[] = {
        {[&] { manager->SetManagerName(QString()); }, [&] { return manager->ManagerName(); },
         QStringLiteral("Менеджер хранилищ не может иметь пустое имя")},
        {[&] { manager->SetManagerName(QStringLiteral("Taken")); },
         [&] { return manager->ManagerName(); },
         QStringLiteral("Имя менеджера хранилищ \"Taken\" уже используется")},
        {[&] { manager->SetCompany(QStringLiteral("A\\B")); }, [&] { return manager->Company(); },
         QStringLiteral("Недопустимый название компании \"A\\B\"\r(название не должно включать "
                        "символ \"\\\")")},
        {[&] { manager->SetCompany(QString()); }, [&] { return manager->Company(); },
         QStringLiteral("Недопустимый название компании \"\"\r(название не должно включать "
                        "символ \"\\\")")},
        {[&] { manager->SetProduct(QStringLiteral("P\\")); }, [&] { return manager->Product(); },
         QStringLiteral("Недопустимый название продукта \"P\\\"\r(название не должно включать "
                        "символ \"\\\")")},
        {[&] { manager->SetVersion(QStringLiteral("3\\0")); }, [&] { return manager->Version(); },
         QStringLiteral("Недопустимая версия продукта \"3\\0\"\r(версия не должна включать "
                        "символ \"\\\")")},
        {[&] { manager->SetPlugin(QStringLiteral("\\M")); }, [&] { return manager->Plugin(); },
         QStringLiteral("Недопустимое имя встраиваемого модуля \"\\M\"\r(имя не должно "
                        "включать символ \"\\\")")},
        {[&] { manager->SetSection(QStringLiteral("A\\\\B")); },
         [&] { return manager->Section(); },
         QStringLiteral("Недопустимая секция в реестре \"A\\\\B\"\r(секция не должно включать "
                        "символ \"\\\" вначале и\rв конце строки, а также двойных символов "
                        "\"\\\\\")")},
        {[&] { manager->SetSection(QStringLiteral("A\\")); }, [&] { return manager->Section(); },
         QStringLiteral("Недопустимая секция в реестре \"A\\\"\r(секция не должно включать "
                        "символ \"\\\" вначале и\rв конце строки, а также двойных символов "
                        "\"\\\\\")")},
    };
    for (const Case &c : cases) {
        // Read before the setter runs, so the check after the catch shows that the refused value
        // was not stored.
        const QString before = c.get();
        try {
            c.set();
            ADD_FAILURE() << "no error for " << c.expectedMessage.toStdString();
        } catch (const Exception &error) {
            EXPECT_EQ(error.Message(), c.expectedMessage);
        }
        EXPECT_EQ(c.get(), before);
    }
}

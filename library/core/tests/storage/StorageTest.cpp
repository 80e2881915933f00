/*
 * Runs the form storage against a temporary registry: forms are built, shown, changed and closed,
 * and a second form or a direct registry read shows what was kept. A manager supplies the root
 * path, the form's class name the section, and the storage follows the form's events to restore on
 * show and to save when it goes away. Set-up has to happen while the form is loading, so that the
 * stored properties are resolved once the components exist. The temporary registry is declared
 * before the forms in each test, so it outlives them and also receives what they write late.
 */
#include "library/core/storage/Storage.h"
#include "library/core/storage/StorageManager.h"
#include "platform/registry/Registry.h"
#include "platform/testing/TemporaryRegistry.h"

#include "library/core/tests/storage/StorageTestComponents.h"
#include "platform/testing/QtPrinters.h"

#include <QGuiApplication>
#include <QScreen>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The manager's path without plug-in and section, followed by Forms. Sections are subkeys of it.
const QString wizardRoot = QStringLiteral("Software\\Corvanith\\QuelmInfo(Road)\\3.0\\Forms");

// A form built as the system builds its forms: components first, then loaded().
struct SampleForm
{
    // Owns the form, which in turn owns the components made below; the raw pointers are valid only
    // as long as the form is.
    std::unique_ptr<TSampleForm> form = std::make_unique<TSampleForm>();
    TStorageManager *manager = nullptr;
    SampleEdit *edit = nullptr;
    SampleComponent *options = nullptr;
    TStorage *storage = nullptr;

    explicit SampleForm(const std::function<void(SampleForm &)> &setUp = {})
    {
        // Loading stays open until the end of the constructor. The storage therefore sees the
        // finished set of components and options when loaded() runs.
        form->beginLoading();
        manager = new TStorageManager(form.get());
        manager->SetCompany(QStringLiteral("Corvanith"));
        manager->SetProduct(QStringLiteral("QuelmInfo(Road)"));
        manager->SetVersion(QStringLiteral("3.0"));
        edit = new SampleEdit(form.get());
        edit->setObjectName(QStringLiteral("Edit1"));
        options = new SampleComponent(QStringLiteral("Options1"), form.get());
        storage = new TStorage(form.get());
        form->resize(300, 200);
        if (setUp)
            setUp(*this);
        form->loaded();
    }
};

QString UserValue(const QString &key, const QString &name)
{
    TRegistry registry;
    // The leading backslash makes the key count from the root of the hive. The marker for a
    // missing key keeps it apart from a value that is missing or empty.
    return registry.OpenKeyReadOnly(QLatin1Char('\\') + key) ? registry.ReadString(name)
                                                              : QStringLiteral("<no key>");
}

void WriteUserValues(const QString &key, const QList<std::pair<QString, QString>> &values)
{
    TRegistry registry;
    // The second argument creates the key if it is absent. A failure here returns only from this
    // helper, and the calling test goes on.
    ASSERT_TRUE(registry.OpenKey(QLatin1Char('\\') + key, true));
    for (const auto &[name, value] : values)
        registry.WriteString(name, value);
}

QRect Desktop()
{
    return QGuiApplication::primaryScreen()->geometry();
}

} // namespace

TEST(Storage, AClosedFormGetsItsSettingsBackWhenCreatedAgain)
{
    TemporaryRegistry hives;
    QStringList formEvents;
    {
        SampleForm sample([&](SampleForm &s) {
            // The list mixes two usable entries, one with blanks around its parts, with an unknown
            // component and a text without a dot. The last two are gone after loading, and the
            // kept ones retain their spelling.
            s.storage->SetStoredProps({QStringLiteral("Edit1.Text"),
                                       QStringLiteral(" Options1 . Members "),
                                       QStringLiteral("Missing.Text"), QStringLiteral("NoDot")});
            s.storage->OnSave = [&s](QObject *) {
                s.storage->WriteInteger(QStringLiteral("Counter"), 5);
                s.storage->WriteSectionString(QStringLiteral("Extra"), QStringLiteral("Note"),
                                              QStringLiteral("n"));
            };
            s.form->OnShow = [&](QObject *) { formEvents << "show"; };
            s.form->OnCloseQuery = [&](QObject *, bool &) { formEvents << "closequery"; };
        });
        EXPECT_EQ(sample.storage->StoredProps(),
                  QStringList({"Edit1.Text", " Options1 . Members "}));
        sample.form->show();
        sample.form->setGeometry(110, 120, 330, 220);
        sample.edit->setText(QStringLiteral("Дорога 1"));
        sample.options->Members = SampleComponent::m1 | SampleComponent::m20;
        // Closing is what saves: the changes made above reach the registry without an explicit
        // call.
        sample.form->close();
    }
    // The form's own handlers still run although the storage reacts to the form too.
    EXPECT_EQ(formEvents, QStringList({"show", "closequery"}));
    const QString section = wizardRoot + QStringLiteral("\\TSampleForm");
    EXPECT_EQ(UserValue(section, "Edit1_Text"), QStringLiteral("Дорога 1"));
    EXPECT_EQ(UserValue(section, "Options1_Members"), QStringLiteral("[m1,m20]"));
    // The text holds edges, not sizes: 110 + 330 = 440 and 120 + 220 = 340.
    EXPECT_EQ(UserValue(section, "NormPos"), QStringLiteral("110,120,440,340"));
    EXPECT_EQ(UserValue(section, "ShowCmd"), QStringLiteral("1"));
    // A named section lies beside the form's section, under the same root.
    EXPECT_EQ(UserValue(wizardRoot + QStringLiteral("\\Extra"), "Note"), QStringLiteral("n"));

    int counter = 0;
    QString note;
    SampleForm sample([&](SampleForm &s) {
        s.storage->SetStoredProps({QStringLiteral("Edit1.Text"),
                                   QStringLiteral("Options1.Members")});
        // The handler reads its own values through the same storage that restores the properties,
        // so they come from the form's section and from Extra.
        s.storage->OnRestore = [&s, &counter, &note](QObject *) {
            counter = s.storage->ReadInteger(QStringLiteral("Counter"), 0);
            note = s.storage->ReadSectionString(QStringLiteral("Extra"), QStringLiteral("Note"),
                                                QString());
        };
    });
    sample.form->show();
    EXPECT_EQ(sample.edit->text(), QStringLiteral("Дорога 1"));
    EXPECT_EQ(sample.options->Members, SampleComponent::m1 | SampleComponent::m20);
    // The new form was built at 300 by 200, so this size can only come from the stored rectangle.
    EXPECT_EQ(sample.form->geometry(), QRect(110, 120, 330, 220));
    EXPECT_EQ(counter, 5);
    EXPECT_EQ(note, QStringLiteral("n"));
}

TEST(Storage, SavesOnceUntilShownAgainAndOnlyWhenActive)
{
    TemporaryRegistry hives;
    int saves = 0;
    SampleForm sample([&](SampleForm &s) { s.storage->OnSave = [&](QObject *) { ++saves; }; });
    sample.form->show();
    // Hiding the form saves. DoDestroy then finds the work done and does not save again, and only
    // the next show makes another save possible.
    sample.form->hide();
    sample.form->DoDestroy();
    EXPECT_EQ(saves, 1);
    sample.form->show();
    sample.form->close();
    EXPECT_EQ(saves, 2);

    // An inactive storage ignores the form's life altogether, so closing adds no save.
    sample.storage->SetActive(false);
    sample.form->show();
    sample.form->close();
    EXPECT_EQ(saves, 2);
}

TEST(Storage, TheSaveFilterVetoesOnlyTheFormsOwnValues)
{
    TemporaryRegistry hives;
    bool onSaveCalled = false;
    SampleForm sample([&](SampleForm &s) {
        s.storage->SetStoredProps({QStringLiteral("Edit1.Text")});
        s.storage->OnSave = [&](QObject *) { onSaveCalled = true; };
        // The veto stops the OnSave handler, but the listed properties are written all the same. A
        // filter is therefore no way to keep stored properties out of the registry.
        s.storage->OnSaveFilter = [](QObject *, bool &proceed) { proceed = false; };
    });
    sample.edit->setText(QStringLiteral("kept"));
    // A direct call saves even though the form was never shown.
    sample.storage->Save();
    EXPECT_FALSE(onSaveCalled);
    EXPECT_EQ(UserValue(wizardRoot + QStringLiteral("\\TSampleForm"), "Edit1_Text"),
              QStringLiteral("kept"));
}

TEST(Storage, RegistryPathFollowsRootKeyManagerAndPlugin)
{
    TemporaryRegistry hives;
    {
        // Without an owner and without a manager the storage falls back to default names for both
        // the root and the section, and it can still write.
        TStorage plain;
        EXPECT_EQ(plain.GetRootKey(), QStringLiteral("Software\\Company\\Product\\Forms"));
        EXPECT_EQ(plain.GetSectionName(), QStringLiteral("TAbstractForm"));
        plain.WriteInteger(QStringLiteral("X"), 1);
        EXPECT_EQ(UserValue("Software\\Company\\Product\\Forms\\TAbstractForm", "X"), "1");
    }
    SampleForm sample([](SampleForm &s) {
        s.manager->SetPlugin(QStringLiteral("Map"));
        s.manager->SetSection(QStringLiteral("Views\\Left"));
    });
    TStorage &storage = *sample.storage;
    EXPECT_EQ(storage.GetRootKey(), QStringLiteral("Software\\Corvanith\\QuelmInfo(Road)\\3.0\\"
                                                   "Plug-ins\\Map\\Views\\Left\\Forms"));
    EXPECT_EQ(storage.GetSectionName(), QStringLiteral("TSampleForm"));
    // Switching the plug-in off drops the manager's section from the path together with the
    // plug-in.
    storage.SetPlugin(false);
    EXPECT_EQ(storage.GetRootKey(), wizardRoot);
    // Names set directly on the storage win over those from the manager and the form's class.
    storage.RootKey = QStringLiteral("Software\\Own");
    storage.SectionName = QStringLiteral("Mine");
    EXPECT_EQ(storage.GetRootKey(), QStringLiteral("Software\\Own"));
    EXPECT_EQ(storage.GetSectionName(), QStringLiteral("Mine"));
}

TEST(Storage, FindsItsManagerByName)
{
    TemporaryRegistry hives;
    TStorageManager elsewhere;
    elsewhere.SetManagerName(QStringLiteral("Shared"));
    elsewhere.SetCompany(QStringLiteral("Elsewhere"));
    SampleForm sample;
    TStorage &storage = *sample.storage;
    // A storage that was given no manager name uses the first manager in the global list.
    EXPECT_EQ(storage.Manager(), StorageManagerList().constFirst());

    // A name that matches no manager is not remembered; it reads back as empty.
    storage.SetManagerName(QStringLiteral("Unknown"));
    EXPECT_EQ(storage.ManagerName(), QString());
    storage.SetManagerName(QStringLiteral("Shared"));
    EXPECT_EQ(storage.Manager(), &elsewhere);
    // Two managers now carry this name, which is allowed because their owners differ. The one on
    // the storage's own form wins.
    sample.manager->SetManagerName(QStringLiteral("Shared"));
    EXPECT_EQ(storage.Manager(), sample.manager);

    auto *gone = new TStorageManager;
    gone->SetManagerName(QStringLiteral("Gone"));
    storage.SetManagerName(QStringLiteral("Gone"));
    EXPECT_EQ(storage.ManagerName(), QStringLiteral("Gone"));
    // The storage notices that its manager is gone, so no pointer to a deleted object is left to
    // follow.
    delete gone;
    EXPECT_EQ(storage.ManagerName(), QString());
}

TEST(Storage, ReadsFallBackToTheMachineHive)
{
    TemporaryRegistry hives;
    TStorageManager manager;
    // With this switch on, each write goes to the machine hive as well as to the user hive.
    manager.SetStoreToLocalMachine(true);
    TStorage storage;
    storage.WriteInteger(QStringLiteral("Width"), 7);
    storage.WriteSectionBoolean(QStringLiteral("Other"), QStringLiteral("On"), true);
    const char bytes[] = {4, 5};
    storage.WriteBinary(QStringLiteral("Blob"), bytes, 2);
    {
        TRegistry user;
        // Removes the user's copy of all three values, so the reads below can succeed only from
        // the machine hive.
        ASSERT_TRUE(user.DeleteKey(QStringLiteral("\\Software\\Company\\Product\\Forms")));
    }
    TStorage reader;
    EXPECT_EQ(reader.ReadInteger(QStringLiteral("Width"), 0), 7);
    EXPECT_TRUE(reader.ReadSectionBoolean(QStringLiteral("Other"), QStringLiteral("On"), false));
    // Absent from both hives, so the caller's default comes back.
    EXPECT_EQ(reader.ReadString(QStringLiteral("Absent"), QStringLiteral("d")), "d");
    char buffer[2] = {};
    reader.ReadBinary(QStringLiteral("Blob"), buffer, 2);
    EXPECT_EQ(QByteArray(buffer, 2), QByteArray(bytes, 2));

    // Without StoreToLocalMachine the machine hive is not written.
    manager.SetStoreToLocalMachine(false);
    reader.WriteInteger(QStringLiteral("UserOnly"), 1);
    TRegistry machine(RegistryHive::LocalMachine);
    ASSERT_TRUE(machine.OpenKeyReadOnly(
        QStringLiteral("\\Software\\Company\\Product\\Forms\\TAbstractForm")));
    EXPECT_FALSE(machine.ValueExists(QStringLiteral("UserOnly")));
    // The width from the first write is still there, which shows that the right key was opened and
    // that UserOnly is really missing from it.
    EXPECT_TRUE(machine.ValueExists(QStringLiteral("Width")));
}

TEST(Storage, AnEmptyStoredRectangleGivesTheDefaultPosition)
{
    TemporaryRegistry hives;
    const QString section = wizardRoot + QStringLiteral("\\TSampleForm");
    // The left and right edges are both 300, so the stored rectangle has no width and cannot be
    // used.
    WriteUserValues(section, {{"MinMaxPos", "-1,-1,-1,-1"}, {"NormPos", "300,50,300,400"}});
    SampleForm sample([](SampleForm &s) {
        s.storage->SetDefaultWindowPos(TStorage::dwpDesktopRightBottom);
    });
    sample.form->show();
    const QRect desktop = Desktop();
    EXPECT_EQ(sample.form->geometry(),
              QRect(desktop.right() + 1 - 300, desktop.bottom() + 1 - 200, 300, 200));

    SampleForm adjusted([](SampleForm &s) {
        // The handler gets the default rectangle and may replace it. Its edges give a size of 100
        // by 50, so it decides the size as well as the position.
        s.storage->OnGetDefaultWindowPos = [](QObject *, TRect &rect) {
            rect = {10, 20, 110, 70};
        };
    });
    adjusted.form->show();
    EXPECT_EQ(adjusted.form->geometry(), QRect(10, 20, 100, 50));
}

TEST(Storage, AFixedSizeFormKeepsItsSizeAtItsStoredPosition)
{
    TemporaryRegistry hives;
    const QString section = wizardRoot + QStringLiteral("\\TSampleForm");
    // Read as 40, 60, 240 and a missing fourth number. As a rectangle that would be empty, but a
    // form of fixed size needs only the corner.
    WriteUserValues(section, {{"MinMaxPos", "-1,-1,-1,-1"}, {"NormPos", "40 60,240,,"}});
    SampleForm sample([](SampleForm &s) { s.form->SetBorderStyle(bsDialog); });
    sample.form->show();
    EXPECT_EQ(sample.form->geometry(), QRect(40, 60, 300, 200));
}

TEST(Storage, RestoresTheStoredOrTheDefaultWindowState)
{
    TemporaryRegistry hives;
    const QString section = wizardRoot + QStringLiteral("\\TSampleForm");
    {
        SampleForm sample([](SampleForm &s) {
            s.storage->OnGetDefaultWindowState = [](QObject *, TWindowState &state) {
                // With nothing stored the handler is offered the normal state and may change it.
                EXPECT_EQ(state, wsNormal);
                state = wsMaximized;
            };
        });
        sample.form->show();
        EXPECT_EQ(sample.form->WindowState(), wsMaximized);
    }
    // A stored normal state is a real choice by the user: the second form stays normal although
    // its handler asks for maximized. Writing it here replaces whatever the first form may have
    // left.
    WriteUserValues(section, {{"ShowCmd", "1"}});
    SampleForm sample([](SampleForm &s) {
        s.storage->OnGetDefaultWindowState = [](QObject *, TWindowState &state) {
            state = wsMaximized;
        };
    });
    sample.form->show();
    EXPECT_EQ(sample.form->WindowState(), wsNormal);
}

TEST(Storage, RestoresTheActiveControlThatCanTakeTheFocus)
{
    TemporaryRegistry hives;
    {
        SampleForm sample([](SampleForm &s) {
            s.storage->SetOptions(s.storage->Options() | TStorage::soActiveControl);
            auto *second = new SampleEdit(s.form.get());
            second->setObjectName(QStringLiteral("Edit2"));
            // Only the first form picks its control. The second creates Edit2 but leaves the
            // choice to the storage, which finds the control by its name.
            s.form->SetActiveControl(second);
        });
        sample.form->show();
        sample.form->close();
    }
    SampleForm sample([](SampleForm &s) {
        s.storage->SetOptions(s.storage->Options() | TStorage::soActiveControl);
        auto *second = new SampleEdit(s.form.get());
        second->setObjectName(QStringLiteral("Edit2"));
    });
    sample.form->show();
    // The name is read through this pointer next, so a null one has to stop the test.
    ASSERT_NE(sample.form->ActiveControl(), nullptr);
    EXPECT_EQ(sample.form->ActiveControl()->objectName(), QStringLiteral("Edit2"));
}

TEST(Storage, EntriesOfRemovedComponentsAreDropped)
{
    TemporaryRegistry hives;
    SampleForm sample([](SampleForm &s) {
        s.storage->SetStoredProps({QStringLiteral("Edit1.Text"),
                                   QStringLiteral("Options1.Checked")});
    });
    // The form owns this component, but deleting it early is allowed: it takes itself out of the
    // form, and the storage drops its entry. The pointer in the sample is dangling from here on.
    delete sample.options;
    sample.edit->setObjectName(QStringLiteral("Renamed"));
    sample.storage->Save();
    // The remaining entry follows the object rather than the name it was given by, so the list
    // shows the new name.
    EXPECT_EQ(sample.storage->StoredProps(), QStringList{"Renamed.Text"});
}

TEST(Storage, AMachineHiveThatCannotBeWrittenIsIgnored)
{
    TemporaryRegistry hives;
    // No directory can be created under /proc, so each write to the machine hive fails, whatever
    // rights the test runs with.
    SetRegistryRoot(RegistryHive::LocalMachine, QStringLiteral("/proc/no-such-hive"));
    TStorageManager manager;
    manager.SetStoreToLocalMachine(true);
    TStorage storage;
    EXPECT_NO_THROW(storage.WriteString(QStringLiteral("Name"), QStringLiteral("v")));
    const char bytes[] = {1};
    EXPECT_NO_THROW(storage.WriteBinary(QStringLiteral("Blob"), bytes, 1));
    // The failed machine write did not cost the user's copy, which is read back here.
    EXPECT_EQ(storage.ReadString(QStringLiteral("Name"), QString()), QStringLiteral("v"));
    // The value is not in the user hive and the machine hive cannot be read, so the default comes
    // back without an error.
    EXPECT_EQ(storage.ReadInteger(QStringLiteral("Missing"), 3), 3);
}

/*
 * Checks how the road information system refuses and fails: without registration, without the
 * right access key, on a database it cannot open and in a save that breaks halfway. Each test
 * starts with a TemporaryRegistry and then gets its system from RegisteredSystem or, where a
 * connection string is given at once, ConnectedSystem. Failures are mostly compared as text:
 * MessageOf turns the system's error into a string, and the test looks for a fragment of it.
 */
#include "RoadInfoTestSupport.h"
#include "platform/com/ComErrors.h"
#include "platform/data/ado/ADOConnection.h"
#include "platform/data/ado/ADOQuery.h"
#include "platform/data/tests/TargetDatabase.h"
#include "platform/registry/Registry.h"
#include "platform/roadinfo/RoadInfoError.h"
#include "platform/testing/QtPrinters.h"

#include <QFile>
#include <QTemporaryDir>
#include <gmock/gmock.h>

using testing::HasSubstr;

namespace {

// Works over a connection of its own, so the system under test does not notice the change.
void ExecuteDirectly(const QString &connectionString, const QString &sql)
{
    TADOConnection connection;
    connection.SetConnectionString(connectionString);
    TADOQuery query;
    query.SetConnection(&connection);
    query.SetSQL(sql);
    query.ExecSQL();
}

// Without an error the result is a text that holds none of the expected fragments, so the
// HasSubstr check fails and shows it. Exceptions of other types pass through and fail the test.
std::string MessageOf(const std::function<void()> &action)
{
    try {
        action();
    } catch (const ERoadInfoError &error) {
        return error.Message().toStdString();
    }
    return "no error";
}

TEST(RoadInfoRegistration, UnregisteredSystemIsNotCreatedAndSaysWhy)
{
    TemporaryRegistry registry;
    // Called for the registration it leaves behind; the object itself is dropped. The assertion
    // below then shows that there was a registration to remove.
    RegisteredSystem();
    ASSERT_TRUE(UnregisterInprocServer(RegistryHive::CurrentUser, CLSID_RoadInfoSystem));
    try {
        CreateComObject<IRoadInfoSystem>(CLSID_RoadInfoSystem);
        FAIL() << "created without registration";
    } catch (const EOleSysError &error) {
        // The match is case-sensitive, so the message must give the class id in upper case.
        EXPECT_THAT(error.Message().toStdString(), HasSubstr("701DCE56-4B17-4E0E-8A42-B7D3C8A89889"));
    }
}

TEST(RoadInfoRegistration, ObjectAnswersForTheSystemTheSaveGroupAndTheDumpOnly)
{
    TemporaryRegistry registry;
    auto system = RegisteredSystem();
    EXPECT_TRUE(Supports<IRoadInfoSaveGroup>(system));
    EXPECT_TRUE(Supports<IRoadInfoDump>(system));
    // An interface the object lacks must make the cast throw, not give an empty reference.
    EXPECT_THROW(InterfaceCast<IRoadTitle>(system), EIntfCastError);
}

TEST(RoadInfoAccess, AccessKeyHasDefaultAndMachineSetting)
{
    TemporaryRegistry registry;
    const QString defaultKey = RoadInfoAccessKey();
    // The length of a GUID written without braces: 32 digits and 4 hyphens.
    EXPECT_EQ(defaultKey.size(), 36);
    TRegistry machine(RegistryHive::LocalMachine);
    ASSERT_TRUE(machine.OpenKey(RoadInfoSettingsKey(), true));
    machine.WriteString(QStringLiteral("AccessKey"), QStringLiteral("11111111-2222-3333-4444-555555555555"));
    // The same call as before the write, so a key remembered from the first call would fail here.
    EXPECT_EQ(RoadInfoAccessKey(), QStringLiteral("11111111-2222-3333-4444-555555555555"));
}

TEST(RoadInfoAccess, WrongOrMissingKeyIsRefusedWithoutShowingTheKey)
{
    TemporaryRegistry registry;
    auto database = TargetDatabase::Create(TargetDatabase::Sqlite);
    auto system = RegisteredSystem();
    // With a usable database assigned, the refusals below can come only from the key.
    system->AssignConnectionString(database->connectionString);
    EXPECT_THAT(MessageOf([&] { system->RefreshTitles(); }), HasSubstr("ключ доступа"));
    const std::string wrong = MessageOf([&] { system->SetPassword(QStringLiteral("00000000-0000-0000-0000-000000000000"), {}); });
    // Must stand beside the next check: the "no error" text would not contain the key either and
    // would pass that one alone.
    EXPECT_THAT(wrong, HasSubstr("Неверный ключ доступа"));
    EXPECT_THAT(wrong, testing::Not(HasSubstr(RoadInfoAccessKey().toStdString())));
    // A refused key must leave the system locked, so this call fails as the one before SetPassword
    // did.
    EXPECT_THAT(MessageOf([&] { system->CreateTitle(); }), HasSubstr("ключ доступа"));
}

TEST(RoadInfoConnection, QueriedStringIsTheLastAssignedElseTheDefaultFile)
{
    TemporaryRegistry registry;
    QTemporaryDir dataHome;
    const QByteArray savedDataHome = qgetenv("XDG_DATA_HOME");
    // Set before the system is created, since the default file's path is expected to lie under
    // this folder.
    qputenv("XDG_DATA_HOME", dataHome.path().toUtf8());
    {
        // The inner block lets go of this system before the variable is restored and the temporary
        // folder is removed.
        auto fresh = RegisteredSystem();
        const QString defaultString = fresh->QueryConnectionString();
        EXPECT_THAT(defaultString.toStdString(), HasSubstr(dataHome.path().toStdString()));
        EXPECT_THAT(defaultString.toStdString(), HasSubstr("Provider=SQLite"));

        // The default file is made at the first connection, and the schema with it.
        fresh->SetPassword(RoadInfoAccessKey(), QString());
        EXPECT_EQ(fresh->GetTitleCount(), 0);
        EXPECT_TRUE(QFile::exists(dataHome.filePath(QStringLiteral("Corvanith/QuelmInfo(Road)/RoadInfo.sqlite"))));

        fresh->AssignConnectionString(QStringLiteral("Provider=SQLite;Location=/nowhere/road.db"));
        // A second object reads the string back, so the assignment must outlive the object that
        // made it. Only the strings are compared, so the path need not exist.
        EXPECT_EQ(RegisteredSystem()->QueryConnectionString(), QStringLiteral("Provider=SQLite;Location=/nowhere/road.db"));
    }
    qputenv("XDG_DATA_HOME", savedDataHome);
}

TEST(RoadInfoConnection, BrokenOrUnreachableDatabaseGivesDescribedError)
{
    TemporaryRegistry registry;
    QTemporaryDir folder;
    const QString broken = folder.filePath(QStringLiteral("broken.db"));
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(4096, 'x'));
    file.close();
    // In turn: a file that is not a database, a file that does not exist, a server address
    // expected to refuse, and an unknown provider. Unlike the default file, a missing file named
    // in the string must not be created.
    const QString cases[] = {
        QStringLiteral("Provider=SQLite;Location=%1").arg(broken),
        QStringLiteral("Provider=SQLite;Location=%1").arg(folder.filePath(QStringLiteral("missing.db"))),
        QStringLiteral("Provider=PostgreSQL OLE DB Provider;Data Source=127.0.0.1:1;Location=road;User ID=postgres"),
        QStringLiteral("Provider=Nothing"),
    };
    for (const QString &connectionString : cases) {
        auto system = ConnectedSystem(connectionString);
        // ConnectedSystem runs outside MessageOf, so the failure has to wait for this first use.
        // The fragment fits the store's general database error, but not its texts for a lost
        // connection or a missing string, which use other word endings.
        EXPECT_THAT(MessageOf([&] { system->RefreshTitles(); }), HasSubstr("базы данных")) << connectionString.toStdString();
    }
}

TEST(RoadInfoConnection, FailedSaveLeavesNothingHalfWritten)
{
    TemporaryRegistry registry;
    auto database = TargetDatabase::Create(TargetDatabase::Sqlite);
    auto system = ConnectedSystem(database->connectionString);
    auto title = system->CreateTitle();
    title->SetName(QStringLiteral("Дорога"));
    // Saved first, so that the tables exist before one is dropped and only the object's save can
    // fail.
    title->Save();
    auto fence = InterfaceCast<IRoadFenceSegment>(title->CreateObject(8));
    fence->SetStartKm(1);
    fence->SetEndKm(2);
    fence->SetLength(1000);
    // The property table disappears behind the system's back: the object row is written
    // first, the properties fail.
    ExecuteDirectly(database->connectionString, QStringLiteral("DROP TABLE rd_object_prop"));
    EXPECT_THAT(MessageOf([&] { fence->Save(); }), HasSubstr("Ошибка базы данных"));
    // The key must stay 0, as for an object never saved, though its row was inserted before the
    // failure.
    EXPECT_EQ(fence->GetKey(), 0);
    TADOConnection connection;
    connection.SetConnectionString(database->connectionString);
    TADOQuery query;
    query.SetConnection(&connection);
    query.SetSQL(QStringLiteral("SELECT COUNT(*) FROM rd_object"));
    query.Open();
    // Counted over a separate connection, which sees only committed rows: 1 would mean that the
    // object row outlived the failed save.
    EXPECT_EQ(query.Field(0).AsInteger(), 0);
}

} // namespace

/*
 * Exercises the creation of COM objects by class identifier, from factories registered in the
 * process and from plugin libraries named in the registry. Tests that touch the registry hold a
 * TemporaryRegistry while they run. Nothing here undoes a RegisterComClass, and such a class wins
 * over the registry, so each test that calls it has a class identifier of its own. Failures are
 * compared by their message text.
 */
#include "platform/com/ComErrors.h"
#include "platform/com/ComObject.h"
#include "platform/com/InprocServer.h"
#include "platform/com/tests/plugin/TestInterfaces.h"

#include "platform/testing/QtPrinters.h"
#include "platform/testing/TemporaryRegistry.h"

#include <gmock/gmock.h>

using ::testing::HasSubstr;
using ::testing::StartsWith;

namespace {

// Answers 5 where the plugin's greeter answers 42, so the number tells which implementation was
// created.
class TInProcessGreeter : public ITestGreeter
{
public:
    int Answer() const override { return 5; }
};

// Stands for a factory that is found and called but yields no object.
class TNothingFactory : public IClassFactory
{
public:
    std::shared_ptr<IInterface> CreateInstance() const override { return nullptr; }
};

const QString pluginPath = QStringLiteral(TEST_PLUGIN_PATH);

// The message of the EOleSysError that creating the class raises.
QString CreationError(const TCLSID &classId)
{
    try {
        // Only EOleSysError is turned into text; an exception of another type leaves the helper
        // and fails the test.
        CreateComObject(classId);
    } catch (const EOleSysError &error) {
        return error.Message();
    }
    // Reached only when creation succeeded. The failure is recorded without stopping the test, and
    // the caller's comparison then runs on a null string.
    ADD_FAILURE() << "no error";
    return QString();
}

} // namespace

TEST(ComObject, CreatesClassesRegisteredInTheProcess)
{
    const TCLSID classId = GUIDLiteral("{D1E5A0B3-2C47-4F68-9A1B-3E5C7D9F0A12}");
    RegisterComClass<TInProcessGreeter>(classId);
    const auto first = CreateComObject<ITestGreeter>(classId);
    const auto second = CreateComObject<ITestGreeter>(classId);
    EXPECT_EQ(first->Answer(), 5);
    // Both objects are alive at this point, so different pointers prove that each call made a new
    // one.
    EXPECT_NE(first, second);
    // The class exists but its object lacks the interface, which is a cast error rather than a
    // creation error.
    EXPECT_THROW(CreateComObject<ITestCounter>(classId), EIntfCastError);
}

TEST(ComObject, AClassRegisteredInTheProcessComesBeforeTheRegistry)
{
    TemporaryRegistry hives;
    const TCLSID classId = GUIDLiteral("{6A0F3B82-94D1-4C57-8E2A-1B7D5F3C9E04}");
    // The path leads nowhere on purpose: if the registry were consulted first, creation would
    // raise instead of answering 5.
    RegisterInprocServer(RegistryHive::CurrentUser, classId, QStringLiteral("/no/such/library.so"));
    RegisterComClass<TInProcessGreeter>(classId);
    EXPECT_EQ(CreateComObject<ITestGreeter>(classId)->Answer(), 5);
}

TEST(ComObject, AFactoryThatMakesNothingIsAnError)
{
    const TCLSID classId = GUIDLiteral("{0B7E6C15-A3F2-4D98-B1C4-7E2A9D5F3B60}");
    // The null result must surface as an error that names the class, not as a null pointer handed
    // to the caller.
    RegisterComClass(classId, std::make_shared<TNothingFactory>());
    EXPECT_EQ(CreationError(classId),
              QStringLiteral("Не удалось создать объект класса {0B7E6C15-A3F2-4D98-B1C4-7E2A9D5F3B60}"));
}

TEST(ComObject, CreatesAnInstalledClassFromItsPluginLibrary)
{
    TemporaryRegistry hives;
    RegisterInprocServer(RegistryHive::LocalMachine, CLSID_PluginGreeter, pluginPath);
    const std::shared_ptr<IInterface> object = CreateComObject(CLSID_PluginGreeter);

    // The object was made inside the library; its interfaces are still recognised here.
    const auto greeter = InterfaceCast<ITestGreeter>(object);
    EXPECT_EQ(greeter->Answer(), 42);
    EXPECT_FALSE(Supports<ITestCounter>(object));
    EXPECT_THROW(InterfaceCast<ITestCounter>(greeter), EIntfCastError);
    // The checks below name the interface by its IID at run time instead of by a template
    // argument. Both interfaces are registered first, so the false answer for ITestCounter is
    // about the object and not about an unknown IID.
    RegisterInterface<ITestGreeter>();
    RegisterInterface<ITestCounter>();
    EXPECT_TRUE(Supports(object, ITestGreeter::IID));
    EXPECT_FALSE(Supports(object, ITestCounter::IID));
}

TEST(ComObject, TheUserHiveComesBeforeTheMachineHive)
{
    TemporaryRegistry hives;
    const QString missing = QStringLiteral("/no/such/library.so");
    // The machine hive gets the unusable path, so the answer 42 can only come through the user
    // hive's entry.
    RegisterInprocServer(RegistryHive::LocalMachine, CLSID_PluginGreeter, missing);
    RegisterInprocServer(RegistryHive::CurrentUser, CLSID_PluginGreeter, pluginPath);
    EXPECT_EQ(CreateComObject<ITestGreeter>(CLSID_PluginGreeter)->Answer(), 42);

    EXPECT_TRUE(UnregisterInprocServer(RegistryHive::CurrentUser, CLSID_PluginGreeter));
    // The first call removed the entry, so a repeat has nothing to remove and says so.
    EXPECT_FALSE(UnregisterInprocServer(RegistryHive::CurrentUser, CLSID_PluginGreeter));
    // With the user entry gone, the lookup falls back to the machine hive, and the error names its
    // missing library.
    EXPECT_THAT(CreationError(CLSID_PluginGreeter).toStdString(), HasSubstr(missing.toStdString()));
}

TEST(ComObject, AnUninstalledClassIsNotRegistered)
{
    TemporaryRegistry hives;
    RegisterInprocServer(RegistryHive::LocalMachine, CLSID_PluginGreeter, pluginPath);
    // The same class could be created from this library while registered; removing the entry alone
    // must make it unknown again.
    EXPECT_TRUE(UnregisterInprocServer(RegistryHive::LocalMachine, CLSID_PluginGreeter));
    EXPECT_EQ(CreationError(CLSID_PluginGreeter),
              QStringLiteral("Класс не зарегистрирован: {8E4D2A19-C3F7-4B05-A61E-5D9B07F3C2A4}"));
}

// Each row gets one stage further than the one before: no registration, no file, a file that is
// not a library, a library without the entry point, and a working plugin that does not know the
// class.
TEST(ComObject, ALibraryThatCannotServeTheClassIsADescribedError)
{
    const TCLSID classId = GUIDLiteral("{4C9A7E30-5F18-4B2D-9E06-A3C1F7B8D254}");
    const QString notALibrary = QStringLiteral(FIXTURES_DIR "/not-a-library.so");
    const QString noEntry = QStringLiteral(NO_ENTRY_PLUGIN_PATH);
    const struct
    {
        QString library; // empty: nothing registered
        QString messageStart;
        // Part of the loader's own explanation. It is looked for anywhere in the message because
        // the wording around it belongs to the platform.
        std::string cause;
    } cases[] = {
        {QString(), QStringLiteral("Класс не зарегистрирован: {4C9A7E30-5F18-4B2D-9E06-A3C1F7B8D254}"), ""},
        {QStringLiteral("/no/such/library.so"),
         QStringLiteral("Не удалось загрузить библиотеку \"/no/such/library.so\": "),
         "No such file"},
        {notALibrary, QStringLiteral("Не удалось загрузить библиотеку \"%1\": ").arg(notALibrary), "not-a-library.so"},
        {noEntry,
         QStringLiteral("Библиотека \"%1\" не содержит точки входа DllGetClassFactory: ").arg(noEntry),
         "undefined symbol"},
        {pluginPath,
         QStringLiteral("Библиотека \"%1\" не может предоставить класс "
                        "{4C9A7E30-5F18-4B2D-9E06-A3C1F7B8D254}").arg(pluginPath),
         ""},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.library.toStdString());
        // Constructed inside the loop so that every row has its own registry scope and does not
        // build on the previous row's entry.
        TemporaryRegistry hives;
        if (!row.library.isEmpty())
            RegisterInprocServer(RegistryHive::CurrentUser, classId, row.library);
        const QString message = CreationError(classId);
        EXPECT_THAT(message.toStdString(), StartsWith(row.messageStart.toStdString()));
        EXPECT_THAT(message.toStdString(), HasSubstr(row.cause));
        // A second attempt fails the same way: nothing half-loaded is kept.
        EXPECT_EQ(CreationError(classId), message);
    }
}

TEST(ComObject, RegistrationWritesTheLibraryUnderTheClassKey)
{
    TemporaryRegistry hives;
    RegisterInprocServer(RegistryHive::CurrentUser, CLSID_PluginGreeter, pluginPath);
    TRegistry registry(RegistryHive::CurrentUser);
    // Reads the key directly, without the COM helpers, to pin the place where registration stores
    // the path. ASSERT ends the test here, as reading without an open key would tell nothing.
    ASSERT_TRUE(registry.OpenKeyReadOnly(QStringLiteral(
        "Software\\Classes\\CLSID\\{8E4D2A19-C3F7-4B05-A61E-5D9B07F3C2A4}\\InprocServer32")));
    EXPECT_EQ(registry.ReadString(QStringLiteral("(Default)")), pluginPath);
    // The lookup must find the same value that the direct read found.
    EXPECT_EQ(FindInprocServer(CLSID_PluginGreeter), pluginPath);
}

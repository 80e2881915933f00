// The main of every test binary: the application object exists for widget tests (which run
// with the offscreen platform), and both registry hives point at a temporary folder so that
// no test ever touches the real settings.
#include "platform/base/Application.h"
#include "platform/registry/Registry.h"

#include <QTemporaryDir>
#include <gmock/gmock.h>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen"
                                                                    : qgetenv("QT_QPA_PLATFORM"));
    ::testing::InitGoogleMock(&argc, argv);
    TApplication application(argc, argv);
    QTemporaryDir hives;
    SetRegistryRoot(RegistryHive::CurrentUser, hives.filePath("user"));
    SetRegistryRoot(RegistryHive::LocalMachine, hives.filePath("machine"));
    return RUN_ALL_TESTS();
}

// RegisterRoadInfo [--unregister] [--machine] [--connection-string TEXT]
// Registers the road information system's plug-in under its class id in the user hive (the
// machine hive with --machine), or removes the registration with --unregister. With
// --connection-string, the system's database is set for the user as an administrator would
// set it (the system's "ConnectionString"), so that the wizard offers it on its target page.
#include "platform/base/Exception.h"
#include "platform/com/InprocServer.h"
#include "platform/registry/Registry.h"
#include "platform/roadinfo/AccessKey.h"
#include "platform/roadinfo/RoadInfoSystem.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTextStream>

namespace {

void SetConnectionString(const QString &text)
{
    TRegistry registry(RegistryHive::CurrentUser);
    if (!registry.OpenKey(RoadInfoSettingsKey(), true))
        throw Exception(QStringLiteral("Не удалось записать строку подключения информационной системы"));
    registry.WriteString(QStringLiteral("ConnectionString"), text);
}

int Run(QStringList arguments)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    const qsizetype connectionOption = arguments.indexOf(QLatin1String("--connection-string"));
    QString connectionString;
    if (connectionOption > 0 && connectionOption + 1 < arguments.size()) {
        connectionString = arguments.takeAt(connectionOption + 1);
        arguments.removeAt(connectionOption);
    }
    for (const QString &argument : arguments.mid(1)) {
        if (argument != QLatin1String("--unregister") && argument != QLatin1String("--machine")) {
            err << "Usage: RegisterRoadInfo [--unregister] [--machine] [--connection-string TEXT]\n";
            return 2;
        }
    }
    if (!connectionString.isEmpty()) {
        SetConnectionString(connectionString);
        out << "The road information system's database is set.\n";
    }
    const RegistryHive hive =
        arguments.contains(QLatin1String("--machine")) ? RegistryHive::LocalMachine : RegistryHive::CurrentUser;
    if (arguments.contains(QLatin1String("--unregister"))) {
        const bool removed = UnregisterInprocServer(hive, CLSID_RoadInfoSystem);
        out << (removed ? "The road information system is unregistered.\n"
                        : "The road information system was not registered.\n");
        return 0;
    }
    RegisterInprocServer(hive, CLSID_RoadInfoSystem, QStringLiteral(ROADINFO_PLUGIN_PATH));
    out << "The road information system is registered: " << ROADINFO_PLUGIN_PATH << "\n";
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    try {
        return Run(application.arguments());
    } catch (const std::exception &error) {
        QTextStream(stderr) << QString::fromUtf8(error.what()) << "\n";
        return 1;
    }
}

// RegisterRoadInfo [--unregister] [--machine]
// Registers the road information system's plug-in under its class id in the user hive (the
// machine hive with --machine), or removes the registration with --unregister.
#include "platform/com/InprocServer.h"
#include "platform/roadinfo/RoadInfoSystem.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTextStream>

namespace {

int Run(const QStringList &arguments)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    for (const QString &argument : arguments.mid(1)) {
        if (argument != QLatin1String("--unregister") && argument != QLatin1String("--machine")) {
            err << "Usage: RegisterRoadInfo [--unregister] [--machine]\n";
            return 2;
        }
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

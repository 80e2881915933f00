/*
 * Sets up a private PostgreSQL cluster in a temporary folder and drives it with the server's
 * command-line tools. Start finds the binaries and a port, hands the folder to postgres, runs
 * initdb and then starts the server. Data, log and socket all lie under that one folder. Port and
 * folder stay the same for the object's life, so a server that was stopped and started again
 * answers to the same connection string.
 */
#include "import/tests/ThrowawayPostgreSql.h"

#include <QDir>
#include <QProcess>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// A loopback port that no one listens on now.
int FreePort()
{
    const int handle = socket(AF_INET, SOCK_STREAM, 0);
    if (handle < 0)
        return 0;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    // sin_port stays 0 from the initialisation above, which lets bind pick a free port;
    // getsockname then reads back which one it was.
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = 0;
    if (bind(handle, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0 &&
        getsockname(handle, reinterpret_cast<sockaddr *>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    // The server can bind the port only once this socket has let go of it.
    close(handle);
    return port;
}

// The bin folder of the newest PostgreSQL installed.
QString PostgreSqlBinFolder()
{
    QStringList versions = QDir(QStringLiteral("/usr/lib/postgresql")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // Compared as numbers, since as text "9" would sort after "16". A folder name that is not a
    // number counts as 0 and is therefore tried last.
    std::sort(versions.begin(), versions.end(), [](const QString &a, const QString &b) { return a.toInt() < b.toInt(); });
    for (auto version = versions.crbegin(); version != versions.crend(); ++version) {
        const QString bin = QStringLiteral("/usr/lib/postgresql/%1/bin").arg(*version);
        if (QFile::exists(bin + QStringLiteral("/pg_ctl")))
            return bin;
    }
    return QString();
}

} // namespace

std::unique_ptr<ThrowawayPostgreSql> ThrowawayPostgreSql::Start(QString &reason)
{
    if (geteuid() != 0) {
        reason = QStringLiteral("starting a PostgreSQL server of its own needs root (to run it as postgres)");
        return nullptr;
    }
    std::unique_ptr<ThrowawayPostgreSql> server(new ThrowawayPostgreSql);
    server->binFolder = PostgreSqlBinFolder();
    server->port = FreePort();
    if (server->binFolder.isEmpty() || server->port == 0 || !server->folder.isValid()) {
        reason = QStringLiteral("no PostgreSQL server binaries or no free port");
        return nullptr;
    }
    const QString data = server->folder.filePath(QStringLiteral("data"));
    // The folder was created by root, so postgres must own it before initdb can write there. The
    // chain stops at the first step that fails.
    if (QProcess::execute(QStringLiteral("chown"), {QStringLiteral("postgres"), server->folder.path()}) != 0 ||
        !server->RunAsPostgres(QStringLiteral("initdb"), {QStringLiteral("-D"), data, QStringLiteral("-A"), QStringLiteral("trust"),
                                                          QStringLiteral("-U"), QStringLiteral("postgres"), QStringLiteral("-E"),
                                                          QStringLiteral("UTF8")}) ||
        !server->StartServer()) {
        reason = QStringLiteral("the PostgreSQL server did not start");
        return nullptr;
    }
    return server;
}

ThrowawayPostgreSql::~ThrowawayPostgreSql()
{
    // The port is set before the server runs, so a Start that failed later also comes through
    // here. This body runs before the members are destroyed, so the server is told to stop before
    // QTemporaryDir removes its folder.
    if (port != 0)
        StopImmediately();
}

bool ThrowawayPostgreSql::RunAsPostgres(const QString &program, const QStringList &arguments) const
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    // The "--" ends runuser's own options, so that those in arguments reach the program.
    process.start(QStringLiteral("runuser"), QStringList{QStringLiteral("-u"), QStringLiteral("postgres"), QStringLiteral("--"),
                                                         binFolder + QLatin1Char('/') + program} + arguments);
    // False also when the program could not be started or is still running after two minutes.
    return process.waitForFinished(120000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

bool ThrowawayPostgreSql::StartServer() const
{
    // With -w pg_ctl waits until the server is up, so tests can connect as soon as this returns
    // true.
    return RunAsPostgres(QStringLiteral("pg_ctl"),
                         {QStringLiteral("-D"), folder.filePath(QStringLiteral("data")), QStringLiteral("-l"),
                          folder.filePath(QStringLiteral("server.log")), QStringLiteral("-w"), QStringLiteral("-o"),
                          QStringLiteral("-h 127.0.0.1 -p %1 -k %2").arg(port).arg(folder.path()), QStringLiteral("start")});
}

void ThrowawayPostgreSql::StopImmediately()
{
    (void)RunAsPostgres(QStringLiteral("pg_ctl"), {QStringLiteral("-D"), folder.filePath(QStringLiteral("data")),
                                                   QStringLiteral("-m"), QStringLiteral("immediate"), QStringLiteral("stop")});
}

void ThrowawayPostgreSql::StartAgain()
{
    (void)StartServer();
}

QString ThrowawayPostgreSql::ConnectionString() const
{
    return QStringLiteral("Provider=PostgreSQL OLE DB Provider;Data Source=127.0.0.1:%1;Location=postgres;User ID=postgres").arg(port);
}

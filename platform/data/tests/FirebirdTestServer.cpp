/*
 * Sets up and runs a Firebird server for a test. The constructor picks a port, writes the
 * configuration, creates the security database and starts the server, in this order, since each
 * step needs what the earlier ones left. Nothing is thrown: a step that goes wrong fills failure,
 * and the steps after it are left out. ServerEnvironment points both isql-fb and the server to the
 * same temporary folder.
 */
#include "FirebirdTestServer.h"

#include <QDir>
#include <QFile>
#include <QThread>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

const char serverProgram[] = "/usr/sbin/firebird";
// Where the package keeps firebird.msg and the character set module. The server looks for the
// module in the intl folder beside its configuration, and a symbolic link to it is not taken
// for it: the module is copied.
const char packageFolder[] = "/usr/lib/x86_64-linux-gnu/firebird/3.0";

sockaddr_in Loopback(int port)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    return address;
}

// Binding to port 0 makes the system choose a free port, and getsockname reads back which one. The
// socket is closed before returning, so that the server can bind the port itself. A result of 0
// means failure, which WriteConfiguration reports.
int FreePort()
{
    const int socketHandle = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = Loopback(0);
    socklen_t length = sizeof address;
    int port = 0;
    if (bind(socketHandle, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0 &&
        getsockname(socketHandle, reinterpret_cast<sockaddr *>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    close(socketHandle);
    return port;
}

// An accepted connection is the proof; it is dropped at once.
bool Listening(int port)
{
    const int socketHandle = socket(AF_INET, SOCK_STREAM, 0);
    const sockaddr_in address = Loopback(port);
    const bool connected = connect(socketHandle, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
    close(socketHandle);
    return connected;
}

// A short write counts as a failure. Empty text succeeds, with 0 bytes written of 0, and leaves an
// empty file.
bool WriteText(const QString &path, const QByteArray &text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

} // namespace

bool FirebirdTestServer::Installed()
{
    return QFile::exists(QString::fromLatin1(serverProgram));
}

FirebirdTestServer::FirebirdTestServer(const QString &password) : port(FreePort())
{
    WriteConfiguration();
    if (failure.isEmpty())
        CreateSecurityDatabase(password);
    if (failure.isEmpty())
        Start();
}

FirebirdTestServer::~FirebirdTestServer()
{
    // Also the case when an earlier step failed and the server was never started.
    if (server.state() == QProcess::NotRunning)
        return;
    // A polite request first, so that the server can close its files; after 5 seconds without an
    // end it is killed.
    server.terminate();
    if (!server.waitForFinished(5000)) {
        server.kill();
        server.waitForFinished(5000);
    }
}

QString FirebirdTestServer::DatabaseName(const QString &path) const
{
    return QStringLiteral("127.0.0.1/%1:%2").arg(port).arg(path);
}

// The server and the tools run for it read their configuration from the folder.
QProcessEnvironment FirebirdTestServer::ServerEnvironment() const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("FIREBIRD"), folder.path());
    environment.insert(QStringLiteral("FIREBIRD_MSG"), QString::fromLatin1(packageFolder));
    environment.insert(QStringLiteral("FIREBIRD_LOCK"), folder.filePath(QStringLiteral("lock")));
    return environment;
}

void FirebirdTestServer::WriteConfiguration()
{
    const QByteArray configuration = "RemoteServicePort = " + QByteArray::number(port) +
                                     "\nRemoteBindAddress = 127.0.0.1\nSecurityDatabase = " +
                                     QFile::encodeName(folder.filePath(QStringLiteral("security3.fdb"))) +
                                     "\nAuthServer = Srp\nUserManager = Srp\n";
    // The conditions run from left to right and stop at the first failure; the intl folder has to
    // exist before the module is copied into it.
    if (port == 0 || !WriteText(folder.filePath(QStringLiteral("firebird.conf")), configuration) ||
        !WriteText(folder.filePath(QStringLiteral("plugins.conf")), QByteArray()) ||
        !WriteText(folder.filePath(QStringLiteral("databases.conf")), QByteArray()) ||
        !QDir(folder.path()).mkdir(QStringLiteral("intl")) ||
        !QFile::copy(QString::fromLatin1(packageFolder) + QStringLiteral("/intl/libfbintl.so"),
                     folder.filePath(QStringLiteral("intl/libfbintl.so"))))
        failure = QStringLiteral("cannot configure the server in ") + folder.path();
}

// Runs before the server does: the name in the script has no host, so isql-fb opens the file
// itself. The path must be the one that WriteConfiguration named as SecurityDatabase, or the
// server would look for its users elsewhere.
void FirebirdTestServer::CreateSecurityDatabase(const QString &password)
{
    const QByteArray script = "create database '" +
                              QFile::encodeName(folder.filePath(QStringLiteral("security3.fdb"))) +
                              "' user 'SYSDBA';\ncreate user SYSDBA password '" + password.toLatin1() +
                              "' using plugin Srp;\ncommit;\n";
    QProcess isql;
    isql.setProcessEnvironment(ServerEnvironment());
    isql.setProcessChannelMode(QProcess::MergedChannels);
    isql.start(QStringLiteral("isql-fb"), {QStringLiteral("-q"), QStringLiteral("-b")});
    isql.write(script);
    // The script comes through standard input; without its end isql-fb would go on waiting for
    // statements until the timeout.
    isql.closeWriteChannel();
    if (!isql.waitForFinished(60000) || isql.exitStatus() != QProcess::NormalExit || isql.exitCode() != 0)
        failure = QStringLiteral("cannot create the security database: ") + QString::fromLocal8Bit(isql.readAll());
}

void FirebirdTestServer::Start()
{
    server.setProcessEnvironment(ServerEnvironment());
    server.setProcessChannelMode(QProcess::MergedChannels);
    // The server ends with the test even when the test crashes.
    server.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });
    server.start(QString::fromLatin1(serverProgram), {});
    if (!server.waitForStarted(10000)) {
        failure = QStringLiteral("cannot start the server: ") + server.errorString();
        return;
    }
    // A started process does not listen yet. Up to 200 attempts with pauses of 50 ms give it about
    // 10 seconds.
    for (int attempt = 0; attempt < 200; ++attempt) {
        if (Listening(port))
            return;
        // A server that has already ended will not listen any more; its output goes into the
        // failure below, as after a timeout.
        if (server.state() == QProcess::NotRunning)
            break;
        QThread::msleep(50);
    }
    failure = QStringLiteral("the server does not listen: ") + QString::fromLocal8Bit(server.readAll());
}

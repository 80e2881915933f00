#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// A Firebird server of the test's own (the Debian package firebird3.0-server), listening on a
// free port of 127.0.0.1 with its configuration, security database and lock files in a
// temporary folder. Its one user is SYSDBA with the given password.
class FirebirdTestServer
{
public:
    static bool Installed();

    explicit FirebirdTestServer(const QString &password);
    ~FirebirdTestServer();

    // Empty when the server runs, else what went wrong.
    const QString &Failure() const { return failure; }
    QString Folder() const { return folder.path(); }
    // The connection name of a database file on this server ("127.0.0.1/port:path").
    QString DatabaseName(const QString &path) const;

private:
    QProcessEnvironment ServerEnvironment() const;
    void WriteConfiguration();
    void CreateSecurityDatabase(const QString &password);
    void Start();

    QTemporaryDir folder;
    int port = 0;
    QProcess server;
    QString failure;
};

#pragma once

#include <QString>
#include <QTemporaryDir>
#include <memory>

// A PostgreSQL server of one test's own, so that the test may stop it (immediate shutdown,
// as a crash of the server would) and start it again without touching the server the other
// tests share. It runs as the postgres user on a free loopback port and is removed at the end.
class ThrowawayPostgreSql
{
public:
    // Null, with the reason, when no server can be started here (not root, no PostgreSQL).
    static std::unique_ptr<ThrowawayPostgreSql> Start(QString &reason);
    ~ThrowawayPostgreSql();

    void StopImmediately();
    void StartAgain();
    // Its "postgres" database, as the target's connection string names it.
    QString ConnectionString() const;

private:
    ThrowawayPostgreSql() = default;
    bool RunAsPostgres(const QString &program, const QStringList &arguments) const;
    bool StartServer() const;

    QString binFolder;
    QTemporaryDir folder;
    int port = 0;
};

#pragma once

#include <QString>
#include <QTemporaryDir>

// A Firebird database file made with the embedded engine (isql-fb) for one test: the tables
// T (A integer, B varchar) with three rows and ROADS (ID key, NAME) with three roads, and the
// selectable procedure ROADS_FROM (FIRST_ID) returning (ID, NAME) of the roads from FIRST_ID.
class FirebirdFile
{
public:
    FirebirdFile();
    const QString &Path() const { return path; }

    static const QString user;
    static const QString password;

private:
    QTemporaryDir folder;
    QString path;
};

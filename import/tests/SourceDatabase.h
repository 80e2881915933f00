#pragma once

#include <QString>

// A source road-data database made for a test in the folder with the embedded engine
// (isql-fb): the tables of the source schema, then the statements of the given script
// (UTF-8 text, stored as Windows-1251). Gives its path; raises when isql-fb fails.
QString CreateSourceDatabase(const QString &folder, const QString &dataScript);

// The text of a fixture file (UTF-8).
QString SourceFixture(const QString &name);

// The user and password the source databases are created with.
extern const char sourceUser[];
extern const char sourcePassword[];

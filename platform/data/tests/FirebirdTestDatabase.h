#pragma once

#include <QString>

// Creates a database file in the folder with the embedded engine (isql-fb) from the road
// fixture script, with the given default character set (WIN1251 or NONE); gives its path.
QString CreateFirebirdRoadDatabase(const QString &folder, const QString &characterSet);

// The user and password the test databases are created with.
extern const char firebirdTestUser[];
extern const char firebirdTestPassword[];

#pragma once

#include <QString>

class TIBDatabase;
class TIBQuery;

// The maintenance dump of the source database: every table but the dictionaries and a few
// large ones is written to "<table>.txt" in the folder, one line of "[name];" for the fields
// and one line of "[text];" per record. Fields of kinds that have no text are left out.
void DumpSourceTables(TIBDatabase &database, TIBQuery &query, const QString &folder);

// The folder the wizard dumps into: "!Temp" in the system's temporary folder.
QString TableDumpFolder();

// Whether the dump leaves a table out: dictionaries ("SPRAV_..."), the fixed list, and names
// that could leave the folder.
bool TableDumpSkips(const QString &tableName);

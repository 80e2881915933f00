#pragma once

#include <QString>

class TADOConnection;

// Runs a statement without results on the target connection.
void ExecuteTarget(TADOConnection &connection, const QString &sql);

// Creates the registry of dictionaries and the stored substitutions ("Справочник_справочников",
// "Синонимы") as the target system has them, with keys of the given generated type.
void CreateSubstitutionTables(TADOConnection &connection, const QString &generatedKeyType);

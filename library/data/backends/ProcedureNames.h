#pragma once

#include <QString>

// A procedure name without its group suffix: "PROC;1" is PROC. A ";" as the first character
// stays.
QString ProcedureNameWithoutGroup(const QString &name);

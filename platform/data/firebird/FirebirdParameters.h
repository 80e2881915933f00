#pragma once

#include "platform/data/firebird/FirebirdSqlda.h"
#include "platform/data/firebird/FirebirdStatement.h"

// Puts the value into the described parameter: the value's own type is handed over and the
// server converts it, except that BLOB parameters get a stored BLOB, date and time
// parameters read a number as a TDateTime, and BOOLEAN parameters read any value as a truth.
// Texts go as Windows-1251.
void BindFirebirdParameter(FirebirdSqlda &parameters, int index, const QVariant &value,
                           const FirebirdContext &context);

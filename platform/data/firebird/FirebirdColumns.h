#pragma once

#include "platform/data/firebird/FirebirdStatement.h"

// The field of a result column: its alias, platform type and size.
FetchedResult::Column DescribeFirebirdColumn(const XSQLVAR &var);
// The fetched value of a result column; BLOBs are read through the context.
QVariant ReadFirebirdValue(const XSQLVAR &var, const FirebirdContext &context);

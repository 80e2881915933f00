#pragma once

#include "platform/data/firebird/FirebirdStatement.h"

#include <QByteArray>

// The whole contents of a BLOB.
QByteArray ReadFirebirdBlob(const FirebirdContext &context, ISC_QUAD id);
// Stores the bytes as a new BLOB; gives its id for binding to a parameter.
ISC_QUAD WriteFirebirdBlob(const FirebirdContext &context, const QByteArray &bytes);

#pragma once

#include <QString>
#include <QStringList>

// The stored field of each of count parameters: the n-th ";"-separated part of stored for the
// n-th parameter, the last part for parameters beyond the stored parts.
QStringList LookupParamValues(const QString &stored, int count);
// The values joined with ";", an empty value keeping its place.
QString JoinLookupParamValues(const QStringList &values);

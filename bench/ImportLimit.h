#pragma once

#include <QString>

// The limit of an import into a target: the rows that an import left in the target's tables,
// read back, then inserted by plain prepared statements into a fresh database of the same
// schema (emptied first), the dictionaries in one transaction and each title's rows in one
// transaction of their own. Gives the seconds the inserts took, on the clock and of processor
// time.
struct TLimitTimes
{
    double Seconds = 0;
    double ProcessorSeconds = 0;
};
TLimitTimes InsertLikeTheImport(const QString &importedString, const QString &freshString);

// The processor time of the process so far, in seconds: on a shared machine it tells the work
// done apart from the waiting.
double ProcessorSeconds();

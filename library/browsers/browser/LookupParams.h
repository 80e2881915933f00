#pragma once

#include <QString>

class TDataSet;
class TLinkedDataset;
class TParams;

// The parameter list a lookup definition re-reads with the browsed record: that of a BDE query
// or stored-procedure definition; nullptr for any other definition.
TParams *LookupDefinitionParams(TLinkedDataset &definition);

// Gives the input parameters of a lookup query or procedure, in order, the values of the
// browsed record's fields named in fieldNames (";"-separated). A parameter takes a value that
// is neither null nor unassigned when it is null or differs from it; a parameter without a
// direction becomes an input. Result and output parameters are skipped. A field that cannot be
// read counts as unassigned. True when a parameter took a new value.
bool ApplyLookupParams(TParams &params, const QString &fieldNames, TDataSet *record);

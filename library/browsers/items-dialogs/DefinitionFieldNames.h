#pragma once

#include <QStringList>

class TLinkedDataset;

// The field names of a live dataset made from the definition, in order. Nothing when the
// dataset cannot be made.
QStringList DefinitionFieldNames(TLinkedDataset &dataset);

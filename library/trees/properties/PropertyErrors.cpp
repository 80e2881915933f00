/*
 * Throws EListError with the offending index put into its message.
 */
#include "library/trees/properties/PropertyErrors.h"

void RaiseListIndexError(int Index)
{
    throw EListError(QStringLiteral("Индекс списка вне допустимого диапазона (%1)").arg(Index));
}

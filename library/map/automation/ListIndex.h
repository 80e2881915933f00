#pragma once

#include "platform/base/Exception.h"

// Raises the list's index error unless 0 <= Index < Count.
inline void CheckListIndex(int Index, int Count)
{
    if (Index < 0 || Index >= Count)
        throw Exception(QStringLiteral("Индекс списка вне допустимого диапазона (%1)").arg(Index));
}

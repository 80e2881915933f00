#pragma once

#include "platform/com/Interface.h"

#include <cstdint>

// What an undo item may ask of the objects it keeps.

// An object's own estimate of the memory it keeps alive in an undo block, in 4-byte units.
class IUndoSizeInfo : public virtual IInterface
{
public:
    ROAD_INTERFACE(IUndoSizeInfo, "{60140004-170B-11D7-A13A-0050BF5A903A}");
    virtual int GetUndoSize() = 0;
};

// Told with its tag when a rolled-back level reaches the point where it had finished.
class IUndoFinishNotify : public virtual IInterface
{
public:
    ROAD_INTERFACE(IUndoFinishNotify, "{60140005-170B-11D7-A13A-0050BF5A903A}");
    virtual void UndoFinishNotify(std::int32_t Tag) = 0;
};

// Told with its tag when a rolled-back level reaches the point where it had started.
class IUndoStartNotify : public virtual IInterface
{
public:
    ROAD_INTERFACE(IUndoStartNotify, "{60140006-170B-11D7-A13A-0050BF5A903A}");
    virtual void UndoStartNotify(std::int32_t Tag) = 0;
};

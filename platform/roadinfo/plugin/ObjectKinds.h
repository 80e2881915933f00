#pragma once

#include "platform/roadinfo/plugin/RoadObjectCore.h"

// The kinds of road objects: which creation call and number makes which class, and the
// kind's name in texts for people.
struct TKindEntry
{
    TCreation Creation;
    int Number;
    const char *Caption;
    std::shared_ptr<TRoadObjectCore> (*Make)(TObjectContext context, TObjectData data);
};

// Null for a creation call and number that make nothing.
const TKindEntry *FindKind(TCreation creation, int number);

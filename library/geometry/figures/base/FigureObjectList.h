#pragma once

#include "library/core/containers/Object.h"

#include <cstddef>
#include <vector>

// The objects attached to the parts or points of a shape, one entry per part or point (nil
// allowed). While OwnsObjects is set the list frees the objects it holds when it is freed.
class TFigureObjectList : public TObject
{
public:
    TFigureObjectList(bool OwnsObjects, std::size_t Count) : OwnsObjects(OwnsObjects), Items(Count)
    {
    }
    ~TFigureObjectList() override
    {
        if (OwnsObjects)
            for (TObject *object : Items)
                delete object;
    }

    // The object at Index, its slot left nil.
    TObject *Take(std::size_t Index)
    {
        TObject *object = Items[Index];
        Items[Index] = nullptr;
        return object;
    }
    // Frees the object at Index when the list owns it; the slot becomes nil.
    void Clear(std::size_t Index)
    {
        if (OwnsObjects)
            delete Items[Index];
        Items[Index] = nullptr;
    }

    bool OwnsObjects;
    std::vector<TObject *> Items;
};

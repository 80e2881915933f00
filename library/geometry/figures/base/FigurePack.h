#pragma once

#include "library/core/containers/TypedPacks.h"
#include "library/geometry/figures/base/Figure.h"

// A pack of figures: an object pack that hands its entries out as figures.
class TFigurePack : public TObjectPack
{
public:
    using TObjectPack::TObjectPack;
    TFigure *GetFigure(int Index) const { return dynamic_cast<TFigure *>(ObjectAt(Index)); }
};

#pragma once

#include "platform/base/Exception.h"

#include <QString>

class TStream;

// Bytes that do not hold an image of the graphic's kind.
ROAD_DECLARE_EXCEPTION(EInvalidGraphic, Exception);

// An image that stores itself in a stream in its own file format. Loading reads from the
// stream's position to its end, so a caller that keeps other data after the image hands the
// graphic a stream of the image's bytes only.
class TGraphic
{
public:
    virtual ~TGraphic();

    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual bool Empty() const = 0;
    virtual QString ClassName() const = 0;
    // An empty graphic writes nothing.
    virtual void SaveToStream(TStream &stream) const = 0;
    // No bytes make an empty graphic; bytes of another kind raise EInvalidGraphic.
    virtual void LoadFromStream(TStream &stream) = 0;
};

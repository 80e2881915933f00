#pragma once

// Root of the objects that containers may own: a container that owns its objects frees
// them through this class.
class TObject
{
public:
    TObject() = default;
    TObject(const TObject &) = delete;
    TObject &operator=(const TObject &) = delete;
    virtual ~TObject() = default;
};

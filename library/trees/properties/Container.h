#pragma once

// What a map-view container offers the property rows that it fills; its operations come with
// the map view. Property trees only hold one and hand it to their rows' fill callbacks.
class IContainer
{
public:
    static constexpr const char *IID = "{48041D3E-99C9-4AE8-BC30-237A28DA6C01}";
    virtual ~IContainer() = default;
};

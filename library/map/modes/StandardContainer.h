#pragma once

#include "library/map/modes/StandardModes.h"
#include "library/map/view/Container.h"

// The published map view: registers the five standard modes and offers them as Mode.
class TContainer : public TCustomContainer
{
public:
    explicit TContainer(QWidget *parent = nullptr);

    // cmNone without a current handler, cmCustom for any class but the five standard ones
    // (their descendants included).
    TContainerMode Mode() const;
    // cmNone and cmCustom clear the mode; the others make the registered handler current.
    void SetMode(TContainerMode value);
};

#pragma once

#include "platform/ui/ScreenCursors.h"

#include <Qt>

class TCustomContainer;

// What the map view asks of its current mode handler around painting, drawing and view
// changes. The handlers themselves (zoom, pan, measuring, editing) derive from it; every
// answer here is the neutral one.
class TContainerModeHandler
{
public:
    virtual ~TContainerModeHandler() = default;

    virtual TCursor GetCursor(Qt::KeyboardModifiers shift, int x, int y) { return crDefault; }
    virtual void BeforePaint(TCustomContainer &container) {}
    virtual void AfterPaint(TCustomContainer &container) {}
    virtual void BeforeContentDraw(TCustomContainer &container) {}
    virtual void AfterContentDraw(TCustomContainer &container) {}
    virtual void ViewChanged(TCustomContainer &container) {}
    virtual void ContainerHandleCreated(TCustomContainer &container) {}
};

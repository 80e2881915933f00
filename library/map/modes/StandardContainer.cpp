/*
 * Registers the five standard mode handlers and translates between the current handler and the
 * TContainerMode enumeration. Mode derives the value from the handler's class on each call, so no
 * separate copy can fall out of step with it.
 */
#include "library/map/modes/StandardContainer.h"

#include <typeinfo>

TContainer::TContainer(QWidget *parent) : TCustomContainer(parent)
{
    AddModeHandler(std::make_unique<TContainerModeZoomIn>(this, 0));
    AddModeHandler(std::make_unique<TContainerModeZoomOut>(this, 0));
    AddModeHandler(std::make_unique<TContainerModePan>(this, 0));
    AddModeHandler(std::make_unique<TContainerModeMeasureDistance>(this, 0));
    AddModeHandler(std::make_unique<TContainerModeMeasureSquare>(this, 0));
}

TContainerMode TContainer::Mode() const
{
    TContainerModeHandler *handler = ModeHandler();
    if (!handler)
        return cmNone;
    // typeid compares the exact class, so a descendant of a standard mode falls through to
    // cmCustom. The null test above must come first, since typeid on a null pointer's target
    // throws.
    const std::type_info &type = typeid(*handler);
    if (type == typeid(TContainerModeZoomIn))
        return cmZoomIn;
    if (type == typeid(TContainerModeZoomOut))
        return cmZoomOut;
    if (type == typeid(TContainerModePan))
        return cmPan;
    if (type == typeid(TContainerModeMeasureDistance))
        return cmMeasureDistance;
    if (type == typeid(TContainerModeMeasureSquare))
        return cmMeasureSquare;
    return cmCustom;
}

void TContainer::SetMode(TContainerMode value)
{
    // Asking for cmPan while panning is current, for example, keeps the handler as it is.
    if (value == Mode())
        return;
    switch (value) {
    case cmZoomIn: SetModeByClass<TContainerModeZoomIn>(0, -1, -1); break;
    case cmZoomOut: SetModeByClass<TContainerModeZoomOut>(0, -1, -1); break;
    case cmPan: SetModeByClass<TContainerModePan>(0, -1, -1); break;
    case cmMeasureDistance: SetModeByClass<TContainerModeMeasureDistance>(0, -1, -1); break;
    case cmMeasureSquare: SetModeByClass<TContainerModeMeasureSquare>(0, -1, -1); break;
    default: SetModeHandler(nullptr, -1, -1); break;
    }
}

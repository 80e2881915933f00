/*
 * Gives callers single answers about a mode handler. The presentation functions have the handler
 * fill a whole TModeInfo and pick one field, so each call builds the record anew; the rest ask the
 * handler or its container directly.
 */
#include "library/map/modes/ModeHandlerInfo.h"
#include "library/map/view/Container.h"
#include "library/map/view/ContainerModeHandler.h"

namespace {

TModeInfo InfoOf(TContainerModeHandler &handler)
{
    // Starts from the defaults of TModeInfo, which remain for anything GetInfo leaves alone.
    TModeInfo info;
    handler.GetInfo(info);
    return info;
}

} // namespace

QString GetModeCaption(TContainerModeHandler &handler) { return InfoOf(handler).Caption; }
QString GetModeHint(TContainerModeHandler &handler) { return InfoOf(handler).Hint; }
QString GetModeButtonCaption(TContainerModeHandler &handler) { return InfoOf(handler).ButtonCaption; }
int GetModeImageIndex(TContainerModeHandler &handler) { return InfoOf(handler).ImageIndex; }
bool IsModeEnabled(TContainerModeHandler &handler) { return InfoOf(handler).Enabled; }
TShortCut GetModeShortCut(TContainerModeHandler &handler) { return InfoOf(handler).ShortCut; }

void GetModeGroupAndOrder(TContainerModeHandler &handler, int &group, int &order)
{
    const TModeInfo info = InfoOf(handler);
    group = info.Group;
    order = info.Order;
}

bool HasSubModes(TContainerModeHandler &handler) { return handler.GetSubModeCount() > 0; }

bool IsCurrentMode(const TContainerModeHandler &handler)
{
    // Compares identity, not class; a handler without a container is never current.
    return handler.Container && handler.Container->ModeHandler() == &handler;
}

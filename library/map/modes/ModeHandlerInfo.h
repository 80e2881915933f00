#pragma once

#include "library/core/system/ShortCutKeys.h"

#include <QString>

class TContainerModeHandler;

// One answer each from a handler's presentation (GetInfo) and its place among the view's modes.
QString GetModeCaption(TContainerModeHandler &handler);
QString GetModeHint(TContainerModeHandler &handler);
QString GetModeButtonCaption(TContainerModeHandler &handler);
int GetModeImageIndex(TContainerModeHandler &handler);
bool IsModeEnabled(TContainerModeHandler &handler);
TShortCut GetModeShortCut(TContainerModeHandler &handler);
void GetModeGroupAndOrder(TContainerModeHandler &handler, int &group, int &order);
// The handler offers at least one group of sub-modes.
bool HasSubModes(TContainerModeHandler &handler);
// The handler is its view's current one.
bool IsCurrentMode(const TContainerModeHandler &handler);

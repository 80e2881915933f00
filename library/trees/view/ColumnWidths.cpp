/*
 * Applies the limits to both column widths and reports whether a width changed.
 */
#include "library/trees/view/ColumnWidths.h"

#include <algorithm>

bool TColumnWidths::SetSourceWidth(int Value, int ClientWidth)
{
    // With a client of 300 and a parameter minimum of 100, a wanted 250 becomes 200. The caption
    // minimum is applied afterwards, so it wins when both do not fit.
    if (!showExtraArea && ClientWidth < Value + minParamWidth)
        Value = ClientWidth - minParamWidth;
    Value = std::max(Value, minSourceWidth);
    if (Value == sourceWidth)
        return false;
    sourceWidth = Value;
    return true;
}

bool TColumnWidths::SetParamWidth(int Value, int ClientWidth)
{
    Value = std::max(Value, minParamWidth);
    bool changed = false;
    if (!showExtraArea && ClientWidth < minParamWidth + sourceWidth)
        changed = SetSourceWidth(ClientWidth - minParamWidth, ClientWidth);
    if (Value == paramWidth)
        return changed;
    // Stored even without the extra area, though ParamWidth then ignores it.
    paramWidth = Value;
    return true;
}

bool TColumnWidths::SetMinSourceWidth(int Value, int ClientWidth)
{
    minSourceWidth = std::max(Value, 0);
    return SetSourceWidth(sourceWidth, ClientWidth);
}

bool TColumnWidths::SetMinParamWidth(int Value, int ClientWidth)
{
    minParamWidth = std::max(Value, 0);
    return SetParamWidth(ParamWidth(ClientWidth), ClientWidth);
}

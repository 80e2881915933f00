#pragma once

// The widths of a two-column tree's columns: the caption column (SourceWidth) and the
// parameter column right of it, which without the extra area takes the rest of the client
// width, and with it keeps a width of its own. Each setter tells whether a width changed.
class TColumnWidths
{
public:
    int SourceWidth() const { return sourceWidth; }
    int ParamWidth(int ClientWidth) const { return showExtraArea ? paramWidth : ClientWidth - sourceWidth; }
    // The parameter width kept for the extra area.
    int StoredParamWidth() const { return paramWidth; }
    int TreeWidth(int ClientWidth) const { return sourceWidth + ParamWidth(ClientWidth); }
    int MinSourceWidth() const { return minSourceWidth; }
    int MinParamWidth() const { return minParamWidth; }
    bool ShowExtraArea() const { return showExtraArea; }

    // Without the extra area the parameter column keeps MinParamWidth; the caption column never
    // goes below MinSourceWidth.
    bool SetSourceWidth(int Value, int ClientWidth);
    // At least MinParamWidth; without the extra area a client too narrow for both minimums
    // first pushes the caption column narrower.
    bool SetParamWidth(int Value, int ClientWidth);
    // Negative limits count as 0; the width they limit is applied again.
    bool SetMinSourceWidth(int Value, int ClientWidth);
    bool SetMinParamWidth(int Value, int ClientWidth);
    void SetShowExtraArea(bool Value) { showExtraArea = Value; }

private:
    int sourceWidth = 250;
    int paramWidth = 100;
    int minSourceWidth = 100;
    int minParamWidth = 100;
    bool showExtraArea = false;
};

#pragma once

#include "library/trees/selectors/Selector.h"
#include "platform/base/Color.h"

// The colour field of forms: a selector whose drop-down shows the palette, an optional none
// cell (top right, with AllowNone), the sixteen user colours and a field that opens the colour
// dialog. The hot cell's colour is written as hexadecimal digits into the field's picture.
class TColorSelector : public TCustomSelector
{
    Q_OBJECT
public:
    static constexpr TColor UndefinedColor = TColor(0xFFFFFFFF);

    explicit TColorSelector(QWidget *parent = nullptr);

    TColor Color() const { return color; }
    // A changed colour closes the grid and fires OnChange.
    void SetColor(TColor value);
    bool AllowNone() const { return allowNone; }
    void SetAllowNone(bool value);
    bool None() const override { return color == Colors::clNone; }
    // True sets clNone (only with AllowNone); False turns a colour beyond $00FFFFFF (none,
    // undefined, a system colour) into black.
    void SetNone(bool value);
    bool Undefined() const { return color == UndefinedColor; }
    void SetUndefined(bool value);

    QPoint CellFromPoint(QPoint Point) const override;
    QRect GetCellsRect(int Col1, int Row1, int Col2, int Row2) const override;
    void HighlightCell(int Col, int Row) override;
    void SelectCell(int Col, int Row) override;
    // The colour of a palette or user-colour cell; clNone for the none cell.
    TColor CellColor(int Col, int Row) const;

protected:
    // Runs the colour dialog on the colour; true when the user accepted it.
    virtual bool ExecuteColorDialog(TColor &Color);
    void DrawHighlight(QPainter &painter) override;

private:
    void DrawColorCell(QPainter &painter, const QRect &rect, int col, int row);
    void DrawColorValue(QPainter &painter, QRect rect);
    void ResetToBlack();

    TColor color = Colors::clBlack;
    bool allowNone = false;
};

// The other-colour picture of the system's language, white made transparent.
const QImage &OtherColorPicture();

#pragma once

#include "library/trees/colors/ColorPanel.h"
#include "library/trees/colors/PaletteNavigation.h"

#include <QImage>

#include <map>

class TColorBar;
class TColorCircle;
class TColorCube;
class TColorMultiplier;
class TComboEdit;
class TPaletteGrid;
class QLabel;

enum TColorControlType { ctHSBHue, ctHSBBrightness, ctHSBWheel, ct3DAdditive, ct3DSubtractive, ctPalette };

// One colour shown in six presentations on four pages: a hue strip with a saturation and
// brightness square, a hue and saturation field or a wheel with a brightness slider, an
// additive or subtractive cube with a slider, and the 51 palettes in a 16 x 16 grid.
class TColorControls : public TCustomBufferedPanel
{
    Q_OBJECT
public:
    explicit TColorControls(QWidget *parent = nullptr);

    int ColorControlType() const { return type; }
    // Nothing for the current type; 255 shows the current page again.
    void SetColorControlType(int value);
    TColor ColorValue() const { return colorValue; }
    void SetColorValue(TColor value);
    int PaletteIndex() const;
    void SetPaletteIndex(int value);
    int PaletteColorIndex() const;
    // A negative value selects cell 0; a cell beyond the palette is ignored.
    void SetPaletteColorIndex(int value);
    bool IsBeyondPalette(int cell) const;

    TColorChangeEvent OnChange;

    void UpdateControls();
    void ArrangeControls();

    TColorBar *Bar() const { return bar; }
    TColorCircle *HueStrip() const { return hueStrip; }
    TColorCircle *Wheel() const { return wheel; }
    TColorMultiplier *WheelMultiplier() const { return wheelMultiplier; }
    TColorCube *Cube() const { return cube; }
    TColorMultiplier *CubeMultiplier() const { return cubeMultiplier; }
    TPaletteGrid *Grid() const { return grid; }
    TComboEdit *PaletteCombo() const { return paletteCombo; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void BuildPages();
    void BindHandlers();
    void ShowPage(QWidget *page);
    void BarOrStripChanged();
    void DrawPaletteItem(QPainter &painter, int index, const QRect &rect, bool selected);
    const QImage &PalettePreview(int palette, const QSize &size);

    int type = ctHSBHue;
    TColor colorValue = Colors::clWhite;
    bool updating = false;
    QWidget *huePage = nullptr, *wheelPage = nullptr, *cubePage = nullptr, *palettePage = nullptr;
    TColorBar *bar = nullptr;
    TColorCircle *hueStrip = nullptr;
    TColorCircle *wheel = nullptr;
    TColorMultiplier *wheelMultiplier = nullptr;
    TColorCube *cube = nullptr;
    TColorMultiplier *cubeMultiplier = nullptr;
    QLabel *paletteLabel = nullptr;
    TComboEdit *paletteCombo = nullptr;
    TPaletteGrid *grid = nullptr;
    std::map<int, QImage> previews;
};

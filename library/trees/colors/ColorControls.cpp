/*
 * Keeps one colour value in step with several pickers spread over four pages, of which one is
 * shown at a time. A picker's change handler passes its colour to SetColorValue, which stores it,
 * shows it in the pickers and then raises OnChange. The updating flag marks the times when the
 * pickers are being set by the control, so that their handlers do not write a colour back. The
 * Suppress flag of the cube's multiplier does the same for that one slider.
 */
#include "library/trees/colors/ColorControls.h"

#include "library/controls/combos/ComboEdit.h"
#include "library/controls/drawing/Palettes.h"
#include "library/trees/colors/ColorCube.h"
#include "library/trees/colors/ColorPickers.h"
#include "library/trees/colors/ColorValues.h"
#include "library/trees/colors/PaletteGrid.h"

#include <QLabel>
#include <QPainter>

using namespace Colors;

namespace {

QColor ToQColor(TColor color)
{
    return QColor(RedOf(color), GreenOf(color), BlueOf(color));
}

QWidget *NewPage(QWidget *parent, const char *name)
{
    auto *page = new TBufferedPanel(parent);
    page->setObjectName(QString::fromLatin1(name));
    page->hide();
    return page;
}

}  // namespace

TColorControls::TColorControls(QWidget *parent) : TCustomBufferedPanel(parent)
{
    // The pickers must exist before their handlers are bound, and what BuildPages sets on them
    // happens before a handler could react. UpdateControls comes last and brings the pickers to
    // the initial value.
    resize(300, 266);
    BuildPages();
    BindHandlers();
    wheelPage->show();
    ArrangeControls();
    UpdateControls();
}

// Most positions here are starting values that ArrangeControls replaces. The grid's left and top
// and the combo's top and height are kept, since ArrangeControls reads them back.
void TColorControls::BuildPages()
{
    huePage = NewPage(this, "HuePage");
    wheelPage = NewPage(this, "WheelPage");
    cubePage = NewPage(this, "CubePage");
    palettePage = NewPage(this, "PalettePage");

    bar = new TColorBar(huePage);
    bar->setObjectName(QStringLiteral("ColorBar"));
    bar->setGeometry(2, 2, 270, 266);
    hueStrip = new TColorCircle(huePage);
    hueStrip->setObjectName(QStringLiteral("HueCircle"));
    hueStrip->setGeometry(272, 2, 26, 268);
    hueStrip->SetColorCircleType(ccVerticalBar);
    hueStrip->SetWithControl(true);

    wheel = new TColorCircle(wheelPage);
    wheel->setObjectName(QStringLiteral("ColorCircle"));
    wheel->setGeometry(2, 2, 266, 266);
    wheel->SetColorCircleType(ccHorizontalBar);
    wheel->SetDecLightness(true);
    wheel->SetWithControl(true);
    wheelMultiplier = new TColorMultiplier(wheelPage);
    wheelMultiplier->setObjectName(QStringLiteral("CircleMultiplier"));
    wheelMultiplier->setGeometry(272, 2, 26, 266);
    wheelMultiplier->SetMultiColor(clWhite);
    wheel->SetColorMultiplier(wheelMultiplier);

    cube = new TColorCube(cubePage);
    cube->setObjectName(QStringLiteral("ColorCube"));
    cube->setGeometry(2, 2, 270, 266);
    cubeMultiplier = new TColorMultiplier(cubePage);
    cubeMultiplier->setObjectName(QStringLiteral("CubeMultiplier"));
    cubeMultiplier->setGeometry(272, 2, 26, 266);
    cubeMultiplier->SetMultiColor(clWhite);
    cubeMultiplier->SetValueQuietly(1);
    cube->SetColorMultiplier(cubeMultiplier);

    paletteLabel = new QLabel(QStringLiteral("Палитра:"), palettePage);
    paletteLabel->setGeometry(4, 5, 36, 13);
    paletteCombo = new TComboEdit(palettePage);
    paletteCombo->setObjectName(QStringLiteral("PaletteComboBox"));
    paletteCombo->SetStyle(csOwnerDrawFixed);
    paletteCombo->SetItemHeight(15);
    paletteCombo->SetDroppedWidth(350);
    paletteCombo->setGeometry(44, 2, 292 - 4 - 36, 21);
    for (int i = 0; i < PaletteCount; ++i)
        paletteCombo->addItem(GetPaletteName(i));
    paletteCombo->SetItemIndex(0);
    grid = new TPaletteGrid(palettePage);
    grid->setObjectName(QStringLiteral("PaletteGrid"));
    grid->setGeometry(4, 32, 291, 227);
}

// While the control shows its value (the updating flag), the pickers only move their
// markers: a marker stands on a grid of hues and levels, so the colour read back from it may
// differ from the value by a step, and the value stays what it was set to.
void TColorControls::BindHandlers()
{
    wheel->OnChange = [this](QObject *) {
        // The slider follows the wheel's colour even while the control is updating; just the write
        // to the value is held back.
        wheelMultiplier->SetMultiColor(wheel->GetColor());
        if (!updating)
            SetColorValue(wheel->GetColor());
    };
    wheelMultiplier->OnChange = [this](QObject *) {
        if (updating)
            return;
        // The wheel is redrawn for the new multiplier first and then read at its marker, so the
        // marker stays put and the colour under it changes.
        wheel->RequestRedraw();
        wheel->PickAtMarker();
        SetColorValue(wheel->GetColor());
    };
    bar->OnChange = [this](QObject *) { BarOrStripChanged(); };
    hueStrip->OnChange = [this](QObject *) {
        if (updating)
            return;
        bar->SetHue(hueStrip->GetColor());
        BarOrStripChanged();
    };
    cube->OnChange = [this](QObject *) {
        // Without Suppress, a change raised by the slider here would reach its handler below and
        // be applied to the cube again.
        cubeMultiplier->Suppress = true;
        cubeMultiplier->SetMultiColor(cube->GetColor());
        cubeMultiplier->Suppress = false;
        if (!updating)
            SetColorValue(cube->GetColor());
    };
    cubeMultiplier->OnChange = [this](QObject *) {
        if (cubeMultiplier->Suppress || updating)
            return;
        cube->ApplyMultiplier();
        SetColorValue(cube->GetColor());
    };
    grid->OnSelectCell = [this](const TPaletteCell &cell) {
        if (!updating)
            SetColorValue(PaletteCellColor(cell.Palette, cell.Index()));
    };
    grid->OnPaletteChange = [this](int palette) {
        // The combo follows a palette that the grid has already taken, so its signals are blocked
        // while it moves.
        QSignalBlocker block(paletteCombo);
        paletteCombo->SetItemIndex(palette);
    };
    paletteCombo->OnChange = [this](QObject *) { SetPaletteIndex(paletteCombo->ItemIndex()); };
    paletteCombo->OnDrawItem = [this](QObject *, QPainter &painter, int index, const QRect &rect,
                                      TOwnerDrawState state) {
        DrawPaletteItem(painter, index, rect, state & odSelected);
    };
}

// The bar and the strip move only their own markers: the flag keeps the new colour from
// being shown back to them.
void TColorControls::BarOrStripChanged()
{
    if (updating)
        return;
    updating = true;
    SetColorValue(ColorWithSaturationValue(hueStrip->GetColor(), bar->GetSaturation(), bar->GetBrightness()));
    updating = false;
}

void TColorControls::ShowPage(QWidget *page)
{
    for (QWidget *each : {huePage, wheelPage, cubePage, palettePage})
        each->setVisible(each == page);
    page->raise();
}

void TColorControls::SetColorControlType(int value)
{
    if (value == type)
        return;
    // The value 255 asks for the current page to be set up again. It gets past the equality test
    // above, which ignores a repeated type, and is then replaced by that type. Other values
    // outside the range are ignored.
    const bool reapplied = value == 255;
    if (reapplied)
        value = type;
    if (value < ctHSBHue || value > ctPalette)
        return;
    type = value;
    setUpdatesEnabled(false);
    // A page shows the value without changing it; only a switch to the palette page takes the
    // colour of its current cell, as choosing that cell would.
    const bool was = updating;
    updating = true;
    switch (type) {
    case ctHSBHue:
        ShowPage(huePage);
        bar->SetColor(colorValue);
        bar->SetHue(colorValue);
        hueStrip->SetColor(colorValue);
        break;
    case ctHSBBrightness:
    case ctHSBWheel:
        ShowPage(wheelPage);
        wheel->SetColorCircleType(type == ctHSBBrightness ? ccHorizontalBar : ccCircle);
        // The colour one below goes in first, so that the second call is a change even when the
        // wheel already holds this value.
        wheel->SetColor(colorValue - 1);
        wheel->SetColor(colorValue);
        break;
    case ct3DAdditive:
    case ct3DSubtractive:
        ShowPage(cubePage);
        cube->SetDecremental(type == ct3DSubtractive);
        cube->SetColor(colorValue);
        cubeMultiplier->Suppress = true;
        cubeMultiplier->SetMultiColor(colorValue);
        cubeMultiplier->Suppress = false;
        break;
    case ctPalette:
        ShowPage(palettePage);
        // On a real switch the flag falls back to its former state, so selecting the current cell
        // sets the value through OnSelectCell. When the page is reapplied the flag stays set and
        // the value is kept.
        updating = was || reapplied;
        grid->SelectCell(grid->Current().Row, grid->Current().Column);
        break;
    }
    // The former state is restored rather than cleared, because the call may come from within an
    // update.
    updating = was;
    ArrangeControls();
    setUpdatesEnabled(true);
}

// An equal value ends here, which stops a handler from looping by setting the same colour again.
// The value is stored before anything is told of it, and OnChange is raised even when updating
// holds back UpdateControls.
void TColorControls::SetColorValue(TColor value)
{
    if (value == colorValue)
        return;
    colorValue = value;
    if (!updating) {
        updating = true;
        UpdateControls();
        updating = false;
    }
    if (OnChange)
        OnChange(this);
}

void TColorControls::UpdateControls()
{
    // The constructor calls this without the flag set, so the method sets it itself and then puts
    // back what it found.
    const bool was = updating;
    updating = true;
    bar->SetColor(colorValue);
    bar->SetHue(colorValue);
    hueStrip->SetColor(colorValue);
    wheel->SetColor(colorValue);
    cube->SetColor(colorValue);
    cubeMultiplier->Suppress = true;
    cubeMultiplier->SetMultiColor(colorValue);
    cubeMultiplier->Suppress = false;
    grid->update();
    updating = was;
}

int TColorControls::PaletteIndex() const
{
    return paletteCombo->ItemIndex();
}

// A value out of range is brought to the nearest palette. When the combo itself started the change
// its index already matches and it is left alone. The control then takes the colour of the grid's
// current cell in the new palette.
void TColorControls::SetPaletteIndex(int value)
{
    value = std::clamp(value, 0, PaletteCount - 1);
    if (paletteCombo->ItemIndex() != value) {
        QSignalBlocker block(paletteCombo);
        paletteCombo->SetItemIndex(value);
    }
    grid->SetPalette(value);
    const TPaletteCell cell = grid->Current();
    SetColorValue(PaletteCellColor(cell.Palette, cell.Index()));
}

int TColorControls::PaletteColorIndex() const
{
    return grid->Current().Index();
}

// A negative index becomes 0, and one beyond the palette changes nothing. Cells are counted along
// the rows, so index PaletteGridSize is the first cell of the second row.
void TColorControls::SetPaletteColorIndex(int value)
{
    if (value < 0)
        value = 0;
    if (IsBeyondPalette(value))
        return;
    grid->SelectCell(value / PaletteGridSize, value % PaletteGridSize);
}

bool TColorControls::IsBeyondPalette(int cell) const
{
    // The cell must fit both the square grid and the current palette, which may fill just part of
    // it. The leading :: picks the free function, as the plain name would find this member.
    return cell >= PaletteGridSize * PaletteGridSize || ::IsBeyondPalette(grid->Current().Palette, cell);
}

void TColorControls::resizeEvent(QResizeEvent *event)
{
    TCustomBufferedPanel::resizeEvent(event);
    ArrangeControls();
}

// The pages fill the control; the large picker takes 266/300 of the width, the slider 26/300
// at 272/300 (at least 14 wide), the palette grid 97%.
void TColorControls::ArrangeControls()
{
    for (QWidget *page : {huePage, wheelPage, cubePage, palettePage})
        page->setGeometry(rect());
    // At a width of 300 the picker takes 266 and the slider 26 at 272. At 150 the slider would be
    // 13 wide, so it is set to 14 at 134, and the picker gets 132, ending where the slider starts.
    const int cw = width();
    const int top = 2;
    const int height = std::max(this->height() - top - 2, 12);
    int circleWidth = RoundHalfEven(cw * 266.0 / 300);
    int sliderWidth = RoundHalfEven(cw * 26.0 / 300);
    int sliderLeft = RoundHalfEven(cw * 272.0 / 300);
    if (sliderWidth < 14) {
        sliderWidth = 14;
        sliderLeft = cw - 16;
        circleWidth = cw - 2 - 16;
    }
    for (QWidget *large : std::initializer_list<QWidget *>{wheel, bar, cube})
        large->setGeometry(2, top, std::max(circleWidth, 12), height);
    for (QWidget *slider : std::initializer_list<QWidget *>{wheelMultiplier, cubeMultiplier, hueStrip})
        slider->setGeometry(sliderLeft, top, sliderWidth, height);
    const int gridTop = grid->y();
    const int gridHeight = std::max(top + height - gridTop, 16);
    // N cells of width w with one-pixel lines between them take N * (w + 1) - 1. The division
    // rounds down and the grid is then sized from whole cells, so it may end a little short of the
    // space but has no partial row or column.
    const int rowHeight = (gridHeight + 1) / PaletteGridSize - 1;
    const int gridWidth = RoundHalfEven(cw * 0.97);
    const int columnWidth = (gridWidth + 1) / PaletteGridSize - 1;
    grid->setGeometry(grid->x(), gridTop, (columnWidth + 1) * PaletteGridSize - 1,
                      (rowHeight + 1) * PaletteGridSize - 1);
    // The caption keeps its whole text in the control's font; the combo starts 4 right of it.
    paletteLabel->resize(paletteLabel->sizeHint());
    // QRect's right() is the last pixel inside, so 1 is added to get the edge before the gap; the
    // combo's width below allows for the same so that it ends level with the grid.
    const int comboLeft = paletteLabel->geometry().right() + 1 + 4;
    paletteCombo->setGeometry(comboLeft, paletteCombo->y(), grid->geometry().right() - comboLeft + 1,
                              paletteCombo->height());
}

// Keeps one image per palette and paints it again when another size is asked for. The returned
// reference is to that stored image, so a later call with a different size changes what it shows.
const QImage &TColorControls::PalettePreview(int palette, const QSize &size)
{
    QImage &preview = previews[palette];
    if (preview.size() == size)
        return preview;
    preview = QImage(size, QImage::Format_RGB32);
    const int w = size.width();
    for (int x = 0; x < w; ++x) {
        TColor color;
        if (palette == 4) {
            // Runs from white at the left toward black: at a width of 100 the first column is 255
            // and the last 255 - 252 = 3.
            const int grey = 255 - RoundHalfEven(double(x) / w * 255);
            color = RGBColor(grey, grey, grey);
        } else if (palette == WebPalette) {
            // The ratio stays below 1, so the index runs from 0 to 215: at a width of 432 the last
            // column gives 215.5, cut to 215.
            color = WebSafeColor(static_cast<int>(std::floor(double(x) / w * 216)));
        } else {
            color = PaletteColorByRatio(x, w - x, palette);
        }
        for (int y = 0; y < size.height(); ++y)
            preview.setPixel(x, y, ToQColor(color).rgb());
    }
    return preview;
}

void TColorControls::DrawPaletteItem(QPainter &painter, int index, const QRect &rect, bool selected)
{
    painter.fillRect(rect, ToQColor(selected ? clHighlight : clWindow));
    const QString name = GetPaletteName(index);
    const int nameWidth = painter.fontMetrics().horizontalAdvance(name);
    painter.setPen(ToQColor(selected ? clHighlightText : clWindowText));
    painter.drawText(rect.adjusted(3, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, name);
    // The preview takes what the name leaves, with 10 pixels before it and 6 after. In an item 350
    // wide with a name of 80 it is 254 wide and starts at 90. Where a long name leaves no room,
    // the name stands alone.
    const QSize size(rect.width() - nameWidth - 16, rect.height() - 6);
    if (size.width() > 0 && size.height() > 0)
        painter.drawImage(rect.left() + nameWidth + 10, rect.top() + 3, PalettePreview(index, size));
}

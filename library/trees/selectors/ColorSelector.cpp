/*
 * Turns the general grid selector into a colour field whose whole state is one colour value. The
 * constructor supplies the grid and the drawing callbacks, and the overrides translate between
 * points, cells and colours. A picked cell ends in SetColor, the one place that changes the value,
 * closes the grid and notifies. None and undefined are special values of the same field, so code
 * that needs a real colour must test for them first.
 */
#include "library/trees/selectors/ColorSelector.h"

#include "library/controls/drawing/ColorBlending.h"
#include "library/trees/colors/ColorSelectDlg.h"
#include "library/trees/selectors/ColorPalette.h"

#include <QLocale>
#include <QPainter>
#include <qdrawutil.h>

namespace {

constexpr int DigitWidth = 5;
constexpr int DigitHeight = 8;
constexpr int GlyphRowTop = 22;
constexpr int DashGlyph = 16;

// Only the three colour channels are compared, so a white pixel of any opacity becomes fully
// transparent. The conversion comes first because the loop needs 32-bit pixels with an alpha
// channel.
QImage WhiteTransparent(const QImage &picture)
{
    QImage result = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < result.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x)
            if ((line[x] & 0xFFFFFF) == 0xFFFFFF)
                line[x] = 0;
    }
    return result;
}

void DrawCross(QPainter &painter, const QRect &rect)
{
    painter.fillRect(rect, Qt::white);
    painter.setPen(Qt::black);
    painter.drawLine(rect.topLeft(), rect.bottomRight());
    painter.drawLine(rect.bottomLeft(), rect.topRight());
}

bool IsPlainColor(TColor color)
{
    // The unsigned cast makes values with the top bit set compare as large: $FFFFFFFF is not
    // plain, $00FFFFFF is.
    return std::uint32_t(color) <= 0x00FFFFFFu;
}

} // namespace

const QImage &OtherColorPicture()
{
    // Loaded once per process, so a later change of the system language does not swap the picture.
    static const QImage picture = WhiteTransparent(QImage(
        QLocale::system().language() == QLocale::Russian ? QStringLiteral(":/selectors/CS_OTHERCOLOR_RU.png")
                                                         : QStringLiteral(":/selectors/CS_OTHERCOLOR_EN.png")));
    return picture;
}

TColorSelector::TColorSelector(QWidget *parent) : TCustomSelector(parent)
{
    // Early enough for the drop-down, because DropDown measures the popup from the grid at each
    // opening.
    Grid = ColorSelectorGrid();
    OnDrawCell = [this](TCustomSelector *, QPainter &painter, const QRect &rect, int col, int row) {
        DrawColorCell(painter, rect, col, row);
    };
    OnDrawValue = [this](TCustomSelector *, QPainter &painter, const QRect &rect, int, int) {
        DrawColorValue(painter, rect);
    };
}

void TColorSelector::SetColor(TColor value)
{
    // Setting the present colour again neither closes the grid nor fires a change.
    if (value == color)
        return;
    // Stored before closing, so the OnCloseUp and OnChange handlers called below read the new
    // colour. After a mouse pick the grid is already closed and CloseUp returns at once.
    color = value;
    CloseUp(false);
    Change();
}

void TColorSelector::ResetToBlack()
{
    // A plain colour stays: SetNone(false) on $0000FF changes nothing, on clNone it gives black.
    if (!IsPlainColor(color))
        SetColor(Colors::clBlack);
}

void TColorSelector::SetNone(bool value)
{
    if (value) {
        if (allowNone)
            SetColor(Colors::clNone);
    } else {
        ResetToBlack();
    }
}

void TColorSelector::SetUndefined(bool value)
{
    if (value)
        SetColor(UndefinedColor);
    else
        ResetToBlack();
}

void TColorSelector::SetAllowNone(bool value)
{
    allowNone = value;
    // None must not outlive the permission for it, so the value falls back to black.
    if (!allowNone && None())
        SetColor(Colors::clBlack);
    Repaint();
}

QPoint TColorSelector::CellFromPoint(QPoint Point) const
{
    return ColorCellFromPoint(Point);
}

QRect TColorSelector::GetCellsRect(int Col1, int Row1, int Col2, int Row2) const
{
    return ColorCellsRect(Col1, Row1, Col2, Row2);
}

TColor TColorSelector::CellColor(int Col, int Row) const
{
    switch (ColorCellKindAt(Col, Row, allowNone)) {
    case ColorCellKind::NoneCell:
        return Colors::clNone;
    case ColorCellKind::UserColor:
        return UserColors()[UserColorIndex(Col, Row)];
    // Separators and the other-colour field also land here; their rows have no palette entry and
    // give black.
    default:
        return PaletteColor(Col, Row);
    }
}

void TColorSelector::HighlightCell(int Col, int Row)
{
    // Over this field the previous hot cell stays, so its digits remain readable there.
    if (ColorCellKindAt(Col, Row, allowNone) == ColorCellKind::OtherColorField)
        return;
    TCustomSelector::HighlightCell(Col, Row);
}

// Replaces the base selection entirely: the base's selected column and row are not updated, since
// the colour alone is the value.
void TColorSelector::SelectCell(int Col, int Row)
{
    // Cells outside the grid are pulled to the nearest edge, so (-1, -1) acts as (0, 0).
    Col = qBound(0, Col, Grid.ColCount - 1);
    Row = qBound(0, Row, Grid.RowCount - 1);
    switch (ColorCellKindAt(Col, Row, allowNone)) {
    case ColorCellKind::NoneCell:
        SetNone(true);
        break;
    case ColorCellKind::OtherColorField: {
        TColor chosen = color;
        // A mouse pick has closed the popup by now, so the dialog does not open over it. The list
        // is saved before SetColor, hence before OnChange runs.
        const bool accepted = ExecuteColorDialog(chosen);
        // The colour joins the user colours even when the dialog was cancelled.
        UseUserColor(chosen);
        if (accepted)
            SetColor(chosen);
        break;
    }
    case ColorCellKind::Separator:
        break;
    default:
        SetColor(CellColor(Col, Row));
    }
}

bool TColorSelector::ExecuteColorDialog(TColor &Color)
{
    TExColorDialog dialog;
    dialog.SetColor(Color);
    const bool accepted = dialog.Execute();
    // Written back on cancel too; only the return value tells the caller whether the colour was
    // accepted.
    Color = dialog.Color();
    return accepted;
}

void TColorSelector::DrawColorCell(QPainter &painter, const QRect &rect, int col, int row)
{
    const ColorCellKind kind = ColorCellKindAt(col, row, allowNone);
    if (kind == ColorCellKind::Separator) {
        // The strip is painted once, from the last column, over the full row. The 2 pixels added
        // on each side cover the sunken edges PaintGrid drew around these cells.
        if (col == Grid.ColCount - 1)
            painter.fillRect(GetCellsRect(0, row, col, row).adjusted(-2, -2, 2, 2),
                             palette().color(QPalette::Button));
        return;
    }
    if (kind == ColorCellKind::OtherColorField) {
        // Fourteen cells share one field, so only the last one, column 14 of row 17, paints it.
        if (col != Grid.ColCount - 1 || row != Grid.RowCount - 1)
            return;
        const QRect field = GetCellsRect(8, 16, 14, 17);
        qDrawWinPanel(&painter, field.adjusted(-2, -2, 2, 2), palette(), true,
                      &palette().brush(QPalette::Button));
        painter.save();
        painter.setClipRect(field);
        painter.drawImage(field.topLeft(), OtherColorPicture());
        painter.restore();
        return;
    }
    const TColor cellColor = CellColor(col, row);
    if (kind == ColorCellKind::NoneCell)
        DrawCross(painter, rect);
    else
        painter.fillRect(rect.adjusted(0, 0, 1, 1), ColorToQColor(cellColor));
    // Each cell holding the current colour is marked, so one colour can show several marks:
    // $0000FF is in column 1, row 0 and in column 7, row 3.
    if (cellColor == color) {
        const QPoint centre((rect.left() + rect.right() + 1) / 2, (rect.top() + rect.bottom() + 1) / 2);
        const QRect mark(centre.x() - 2, centre.y() - 2, 5, 5);
        painter.fillRect(mark, Qt::white);
        painter.setPen(Qt::black);
        painter.setBrush(Qt::NoBrush);
        // drawRect outlines one pixel beyond the given size, hence the shrink that keeps the frame
        // inside the 5 by 5 mark.
        painter.drawRect(mark.adjusted(0, 0, -1, -1));
    }
}

void TColorSelector::DrawHighlight(QPainter &painter)
{
    TCustomSelector::DrawHighlight(painter);
    if (HotCol < 0 || HotRow < 0 || HotCol >= Grid.ColCount || HotRow >= Grid.RowCount)
        return;
    const TColor hot = CellColor(HotCol, HotRow);
    const bool noneCell = ColorCellKindAt(HotCol, HotRow, allowNone) == ColorCellKind::NoneCell;
    // The low byte is red, so the digits read red, green, blue: $00C08040 shows as 40 80 C0.
    const int channels[3] = {hot & 0xFF, (hot >> 8) & 0xFF, (hot >> 16) & 0xFF};
    const QRect field = GetCellsRect(8, 16, 14, 17);
    const QImage &picture = OtherColorPicture();
    painter.save();
    painter.setClipRect(field);
    for (int i = 0; i < 6; ++i) {
        const int channel = channels[i / 2];
        // Even places take the high half of a channel, odd places the low half; the none cell uses
        // glyph 16 in all six.
        const int glyph = noneCell ? DashGlyph : (i % 2 == 0 ? channel >> 4 : channel & 0xF);
        // Digits step by 6 pixels with 7 more between channels, giving offsets 28, 34, 47, 53, 66
        // and 72.
        const QPoint at(field.left() + 28 + 6 * i + 7 * (i / 2), field.top() + 2);
        // The glyphs' white is transparent, so the ground is filled first to hide the picture
        // beneath. A digit C is then cut from x 60 of the same picture.
        painter.fillRect(QRect(at, QSize(DigitWidth, DigitHeight)), palette().color(QPalette::Button));
        painter.drawImage(at, picture, QRect(DigitWidth * glyph, GlyphRowTop, DigitWidth, DigitHeight));
    }
    painter.restore();
}

void TColorSelector::DrawColorValue(QPainter &painter, QRect rect)
{
    LoadUserColors();
    painter.setPen(Qt::black);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
    rect.adjust(1, 1, -1, -1);
    if (None()) {
        DrawCross(painter, rect);
    } else if (Undefined()) {
        // The undefined value is no colour that could be filled in, so a question mark on white
        // stands for it.
        painter.fillRect(rect, Qt::white);
        QFont font(QStringLiteral("MS Sans Serif"));
        font.setPointSize(7);
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(Qt::black);
        const QPoint at((rect.left() + rect.right() + 1) / 2 - 2, (rect.top() + rect.bottom() + 1) / 2 - 5);
        painter.drawText(QRect(at, QSize(rect.width(), rect.height())), Qt::AlignLeft | Qt::AlignTop,
                         QStringLiteral("?"));
    } else {
        // A disabled field mixes its colour with the button face, while the stored value stays as
        // it is.
        const TColor shown = isEnabled() ? color : BlendColors(color, Colors::clBtnFace, 1, 3);
        painter.fillRect(rect, ColorToQColor(shown));
    }
}

/*
 * Paints a data grid whose cells can show glyphs, check marks, pick-list captions or lookup text
 * in place of the raw field text. DrawCell switches default drawing off and remembers the owner's
 * setting; DrawColumnCell uses that setting to decide whether to paint the cell itself, with
 * HighlightCell choosing the colours and CellGlyph or CellText the content. GetEditText makes the
 * same choice between caption, lookup and plain text as CellText, so a caption stays a caption
 * when editing starts. CreateColumn makes each column a TDBXColumn, which the unchecked casts rely
 * on.
 */
#include "library/browsers/grid/DBXGrid.h"

#include "library/browsers/grid/DBXGridInplaceEdit.h"
#include "library/browsers/grid/GridGlyphs.h"
#include "library/browsers/grid/TitleLayout.h"
#include "library/browsers/viewers/FieldViewers.h"
#include "library/controls/drawing/CaptionMarkup.h"
#include "platform/data/fields/FieldText.h"
#include "platform/ui/drawing/Canvas.h"

#include <QHeaderView>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <qdrawutil.h>

// Titles drawn as formatted text in raised edges, the selected column's title sunken.
class TCustomDBXGrid::TitleHeader : public QHeaderView
{
public:
    explicit TitleHeader(TCustomDBXGrid &grid) : QHeaderView(Qt::Horizontal, &grid), grid(grid) {}

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override
    {
        try {
            PaintTitle(*painter, rect, logicalIndex);
        } catch (const std::exception &) {
            // A title that cannot be painted stays as it is.
        }
    }

private:
    void PaintTitle(QPainter &painter, const QRect &rect, int index) const
    {
        painter.fillRect(rect, palette().color(QPalette::Button));
        if (index < 0 || index >= grid.ColumnCount())
            return;
        const TDBXColumn &column = grid.XColumn(index);
        const bool lines = (grid.Options() & dgColLines) && (grid.Options() & dgRowLines);
        const int margin = lines ? 1 : 2;
        // Before any arrow is placed, text keeps two pixels from the edge either way: with lines,
        // one for the frame plus a margin of one; without them, a margin of two.
        const QRect textRect = lines ? rect.adjusted(1, 1, -1, -1) : rect;
        const TTitleLayout layout = LayOutTitle(textRect, style()->pixelMetric(QStyle::PM_ScrollBarExtent), column.Expandable(),
                                                column.Expanded(), grid.layoutDirection() == Qt::RightToLeft, taLeftJustify);
        if (layout.Arrow != Qt::NoArrow)
            PaintArrow(painter, layout);
        TCanvas canvas(painter);
        canvas.Font = font();
        canvas.BrushStyle = bsClear;
        DrawFormattedText(canvas, column.TitleCaption(), layout.Text.adjusted(margin, margin, -margin, -margin),
                          layout.Alignment, true, true, false, nullptr, 2, 2);
        if (lines)
            qDrawShadePanel(&painter, rect, palette(), column.Selected(), 1);
    }

    // A flat scroll arrow in its square, clipped to the square less one pixel.
    void PaintArrow(QPainter &painter, const TTitleLayout &layout) const
    {
        // The clip set below must not outlive the arrow, because PaintTitle draws the caption with
        // the same painter afterwards.
        painter.save();
        painter.fillRect(layout.ArrowSquare, palette().color(QPalette::Button));
        const QRect inner = layout.ArrowSquare.adjusted(1, 1, -1, -1);
        painter.setClipRect(inner);
        QStyleOption option;
        option.initFrom(this);
        option.rect = inner;
        option.state = QStyle::State_Enabled;
        option.direction = Qt::LeftToRight; // the layout already chose the physical direction
        const QStyle::PrimitiveElement arrow = layout.Arrow == Qt::RightArrow ? QStyle::PE_IndicatorArrowRight : QStyle::PE_IndicatorArrowLeft;
        style()->drawPrimitive(arrow, &option, &painter, this);
        painter.restore();
    }

    TCustomDBXGrid &grid;
};

TCustomDBXGrid::TCustomDBXGrid(QWidget *parent) : TCustomDBGrid(parent)
{
    SetTitleHeader(new TitleHeader(*this));
}

// Hands keyboard focus to the parent, so that it does not vanish with the grid while the window
// stays open.
TCustomDBXGrid::~TCustomDBXGrid()
{
    if (hasFocus() && parentWidget())
        parentWidget()->setFocus();
}

std::unique_ptr<TColumn> TCustomDBXGrid::CreateColumn()
{
    return std::make_unique<TDBXColumn>(*this);
}

TInplaceEdit *TCustomDBXGrid::CreateEditor(QWidget *parent)
{
    return new TDBXGridInplaceEdit(*this, parent);
}

// The stored index is checked again on each call, because the number of columns may have shrunk
// since it was set.
TDBXColumn *TCustomDBXGrid::SelectedColumn() const
{
    return selectedColumnIndex >= 0 && selectedColumnIndex < ColumnCount() ? &XColumn(selectedColumnIndex) : nullptr;
}

void TCustomDBXGrid::SetSelectedColumn(TDBXColumn *column)
{
    SetSelectedColumnIndex(column ? column->Index() : -1);
}

// An index out of range is clamped: with five columns, 9 becomes 4 and -3 becomes -1, which means
// no selection; a grid with no columns can only yield -1. Titles and cells are repainted only when
// the index really changes.
void TCustomDBXGrid::SetSelectedColumnIndex(int index)
{
    index = std::clamp(index, -1, ColumnCount() - 1);
    if (index == selectedColumnIndex)
        return;
    selectedColumnIndex = index;
    horizontalHeader()->viewport()->update();
    viewport()->update();
}

// A column without a field is never a glyph column. Otherwise a non-text kind, a boolean type, or
// just one of the two check values being set is enough.
bool TCustomDBXGrid::IsGlyphColumn(const TDBXColumn &column)
{
    const TField *field = column.Field();
    return field && (GetCellKind(*field) != gckText || field->DataType() == ftBoolean
                     || !column.ValueChecked().isEmpty() || !column.ValueUnchecked().isEmpty());
}

QVariant TCustomDBXGrid::RecordValue(int row, TField &field) const
{
    return RowValue(row, field);
}

// Non-text kinds pick their glyph from the kind and from whether the value is null, while text
// kinds go through a check state worked out from the value, its text and the column's checked and
// unchecked values.
int TCustomDBXGrid::CellGlyph(int row, TDBXColumn &column)
{
    TField *field = column.Field();
    if (!field || !IsGlyphColumn(column))
        return -1;
    const QVariant value = RecordValue(row, *field);
    const TGridCellKind kind = GetCellKind(*field);
    if (kind != gckText)
        return GlyphIndexOfKind(kind, value.isNull());
    return GlyphIndexOfCheckState(GetCheckState(value, field->DataType(), ValueText(value, field->DataType()),
                                                column.ValueChecked(), column.ValueUnchecked()));
}

QString TCustomDBXGrid::CellText(int row, TDBXColumn &column)
{
    TField *field = column.Field();
    if (!field)
        return QString();
    const QString text = RecordDisplayText(row, *field);
    // Captions are used only when each has a value to pair with. Two captions with one value fail
    // the size test, and the cell falls back to the lookup text or the plain display text.
    if (!column.PickList().isEmpty() && column.PickValues().size() == column.PickList().size())
        return PickCaption(text, column.PickList(), column.PickValues());
    return column.LookupActive() ? column.LookupText(RecordValue(row, *field)) : text;
}

// The handler, when set, takes the place of the multi-select test and starts from false. A record
// that neither of them selects can still be highlighted as the selected cell, provided the grid
// has focus or always shows its selection.
bool TCustomDBXGrid::HighlightCell(int, int row, const QString &, TGridDrawState state)
{
    bool selected = false;
    if (DataLink().Active()) {
        if (OnGetRecordSelected)
            OnGetRecordSelected(*this, selected);
        else if (Options() & dgMultiSelect)
            selected = RowSelected(row);
    }
    if (selected)
        return true;
    return (state & gdSelected) && ((Options() & dgAlwaysShowSelection) || hasFocus());
}

void TCustomDBXGrid::DrawCell(QPainter &painter, const QRect &rect, int row, int dataCol, TGridDrawState state)
{
    // Kept in a member because DrawColumnCell needs the owner's setting while the property itself
    // reads false.
    savedDefaultDrawing = DefaultDrawing();
    SetDefaultDrawing(false);
    try {
        TCustomDBGrid::DrawCell(painter, rect, row, dataCol, state);
    } catch (...) {
        // Without this a failed paint would leave default drawing switched off for good.
        SetDefaultDrawing(savedDefaultDrawing);
        throw;
    }
    SetDefaultDrawing(savedDefaultDrawing);
}

void TCustomDBXGrid::DrawColumnCell(QPainter &painter, const QRect &rect, int dataCol, TColumn &baseColumn, TGridDrawState state)
{
    auto &column = static_cast<TDBXColumn &>(baseColumn);
    const int row = PaintingRecord();
    if (savedDefaultDrawing) {
        TField *field = column.Field();
        if (!field) {
            painter.fillRect(rect, column.Color());
            qDrawShadePanel(&painter, rect, palette(), false, 1);
        } else {
            const QString text = IsGlyphColumn(column) ? RecordDisplayText(row, *field) : CellText(row, column);
            const bool highlight = HighlightCell(dataCol, row, text, state);
            painter.fillRect(rect, highlight ? palette().color(QPalette::Highlight) : column.Color());
            const int glyph = CellGlyph(row, column);
            if (glyph >= 0) {
                const QPixmap &image = GetGridGlyphs().at(glyph);
                // Centred by halving the spare space: a 16-pixel glyph in a 40-pixel cell starts
                // 12 pixels in. A glyph larger than the cell gets a negative offset and overhangs
                // on both sides.
                painter.drawPixmap(rect.left() + (rect.width() - image.width()) / 2,
                                   rect.top() + (rect.height() - image.height()) / 2, image);
            } else {
                painter.setPen(palette().color(highlight ? QPalette::HighlightedText : QPalette::Text));
                const TAlignment align = column.Alignment();
                const Qt::Alignment flags = align == taRightJustify ? Qt::AlignRight : align == taCenter ? Qt::AlignHCenter : Qt::AlignLeft;
                painter.drawText(rect.adjusted(2, 2, -2, -1), flags | Qt::AlignTop | Qt::TextSingleLine, text);
            }
        }
    }
    TCustomDBGrid::DrawColumnCell(painter, rect, dataCol, column, state);
}

// Reads the field's current value, where CellText takes a row. An inactive link, a column out of
// range or a column without a field gives an empty text.
QString TCustomDBXGrid::GetEditText(int dataCol)
{
    if (!DataLink().Active() || dataCol < 0 || dataCol >= ColumnCount())
        return QString();
    TDBXColumn &column = XColumn(dataCol);
    TField *field = column.Field();
    if (!field)
        return QString();
    if (!column.PickList().isEmpty() && column.PickValues().size() == column.PickList().size())
        return PickCaption(field->Text(), column.PickList(), column.PickValues());
    if (column.LookupActive())
        return column.LookupText(field->Value());
    return field->Text();
}

bool TCustomDBXGrid::CanEditShow()
{
    if (LayoutLock() > 0 || !TCustomDBGrid::CanEditShow())
        return false;
    const TDBXColumn *column = static_cast<TDBXColumn *>(SelectedField());
    const TField *field = column ? column->Field() : nullptr;
    if (!field)
        return true;
    return GetCellKind(*field) == gckText && field->DataType() != ftBoolean
           && (column->ValueChecked().isEmpty() || column->ValueUnchecked().isEmpty());
}

void TCustomDBXGrid::TitleClick(TColumn &baseColumn)
{
    auto &column = static_cast<TDBXColumn &>(baseColumn);
    if (columnSelect && column.Field())
        column.SetSelected(!column.Selected());
    TCustomDBGrid::TitleClick(column);
}

void TCustomDBXGrid::DblClick()
{
    TColumn *column = SelectedField();
    TField *field = column ? column->Field() : nullptr;
    // Only memo and graphic fields have a viewer here. Other BLOB types, and a grid without a data
    // source, fall through to the ordinary double click.
    if (field && field->IsBlob() && DataSource()) {
        if (field->DataType() == ftMemo) {
            ShowMemoFieldView(DataSource()->DataSet(), field, true);
            return;
        }
        if (field->DataType() == ftGraphic) {
            ShowImageFieldView(DataSource()->DataSet(), field, true);
            return;
        }
    }
    TCustomDBGrid::DblClick();
}

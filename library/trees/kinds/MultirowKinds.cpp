#include "library/trees/kinds/MultirowKinds.h"

#include "library/core/texts/HexDump.h"
#include "library/trees/editors/EditorProtocol.h"
#include "library/trees/kinds/KindValues.h"
#include "platform/ui/drawing/Canvas.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QPainter>
#include <QTextLayout>
#include <cmath>

namespace {

constexpr int BytesPerLine = 16;
constexpr int BinaryLineHeight = 10;

// "Courier New" at 8 points where the system has it, else its fixed-pitch font at 8 points.
QFont BinaryViewFont()
{
    QFont font(QStringLiteral("Courier New"), 8);
    if (!QFontInfo(font).exactMatch()) {
        font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        font.setPointSize(8);
    }
    font.setBold(false);
    font.setItalic(false);
    return font;
}

} // namespace

// Multi-row base

TPropertyMultirow::TPropertyMultirow(TProperties *Parent) : TProperty(Parent)
{
    SetRows(3);
}

void TPropertyMultirow::SetMinRows(int Value)
{
    minRows = std::clamp(Value, 1, std::max(maxRows, 1));
    ClampRows();
}

void TPropertyMultirow::SetMaxRows(int Value)
{
    maxRows = std::clamp(Value, minRows, LargestRowCount);
    ClampRows();
}

void TPropertyMultirow::ClampRows()
{
    SetRows(std::clamp(Rows(), minRows, maxRows));
}

void TPropertyMultirow::GetRowRange(int &MinRows, int &MaxRows) const
{
    MinRows = minRows;
    MaxRows = maxRows;
}

bool TPropertyMultirow::Merge(const TProperty *Other)
{
    if (!TProperty::Merge(Other))
        return false;
    const auto *other = static_cast<const TPropertyMultirow *>(Other);
    minRows = std::min(minRows, other->minRows);
    maxRows = std::min(maxRows, other->maxRows);
    return true;
}

void TPropertyMultirow::Assign(const TProperty *Source)
{
    TProperty::Assign(Source);
    if (const auto *source = dynamic_cast<const TPropertyMultirow *>(Source)) {
        minRows = source->minRows;
        maxRows = source->maxRows;
    }
}

// Multi-line text

TPropertyMemo::~TPropertyMemo()
{
    HideEditor();
}

void TPropertyMemo::SetValue(const QString &Value)
{
    if (value == Value)
        return;
    value = Value;
    if (editor) {
        editor->OnChange = nullptr;
        editor->SetText(value);
        editor->OnChange = [this](QObject *) { EditorChanged(); };
    } else {
        Invalidate();
    }
}

// The text word-wrapped into the cell, one line per row where the font allows it, and only
// whole lines: a line that would reach below the cell is left out rather than cut.
void TPropertyMemo::DrawText(TCanvas &Canvas, const QRect &Rect, TCustomDrawState)
{
    QPainter &painter = Canvas.Painter();
    painter.save();
    painter.setFont(Canvas.Font);
    painter.setPen(ColorToQColor(Canvas.FontColor));
    painter.setClipRect(Rect);
    const QFontMetrics metrics(Canvas.Font);
    const QRect room = Rect.adjusted(0, 1, 0, 0);
    const int rowPitch = Rows() > 0 ? room.height() / Rows() : room.height();
    const int pitch = metrics.lineSpacing() > rowPitch && metrics.height() <= rowPitch ? rowPitch : metrics.lineSpacing();
    QTextLayout layout(value, Canvas.Font);
    QTextOption option(Qt::AlignLeft);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    int top = room.top();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(room.width());
        if (top + metrics.height() > room.bottom() + 1)
            break;
        line.setPosition(QPointF(0, 0));
        line.draw(&painter, QPointF(room.left(), top));
        top += pitch;
    }
    layout.endLayout();
    painter.restore();
}

void TPropertyMemo::ShowEditor(QWidget *Parent, const QRect &Rect)
{
    if (IsReadOnly())
        return;
    if (editor)
        editor->OnChange = nullptr;
    else
        editor = new TMemoInProperty(this);
    editor->SetMaxLength(maxLength);
    editor->SetText(value);
    PlaceEditor(editor, Parent, Rect, Rect.width());
    editor->OnChange = [this](QObject *) { EditorChanged(); };
}

void TPropertyMemo::HideEditor()
{
    delete editor.data();
}

void TPropertyMemo::EditorChanged()
{
    const QString text = editor->Text();
    if (text == value)
        return;
    value = text;
    Changed(false);
}

bool TPropertyMemo::Merge(const TProperty *Other)
{
    if (!TPropertyMultirow::Merge(Other))
        return false;
    const auto *other = static_cast<const TPropertyMemo *>(Other);
    if (value != other->value)
        value.clear();
    maxLength = MergedLimit(maxLength, other->maxLength);
    return true;
}

void TPropertyMemo::Assign(const TProperty *Source)
{
    TPropertyMultirow::Assign(Source);
    if (const auto *source = dynamic_cast<const TPropertyMemo *>(Source)) {
        SetValue(source->value);
        maxLength = source->maxLength;
    }
}

// Picture

void TPropertyPicture::SetPicture(const QImage &Picture)
{
    picture = Picture;
    Invalidate();
}

QRect PictureRectInCell(const QSize &Picture, const QRect &Cell)
{
    const qint64 w = Picture.width();
    const qint64 h = Picture.height();
    if (w < 1 || h < 1)
        return {};
    const qint64 cw = Cell.width();
    const qint64 ch = Cell.height();
    if (w * ch < h * cw)
        return {Cell.left(), Cell.top(), int(std::llround(double(w * ch) / double(h))), int(ch)};
    return {Cell.left(), Cell.top(), int(cw), int(std::llround(double(h * cw) / double(w)))};
}

void TPropertyPicture::DrawText(TCanvas &Canvas, const QRect &Rect, TCustomDrawState State)
{
    TProperty::DrawText(Canvas, Rect, State);
    const QRect place = PictureRectInCell(picture.size(), Rect);
    if (place.isEmpty())
        return;
    QPainter &painter = Canvas.Painter();
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(place, picture);
    painter.restore();
}

void TPropertyPicture::Assign(const TProperty *Source)
{
    TPropertyMultirow::Assign(Source);
    if (const auto *source = dynamic_cast<const TPropertyPicture *>(Source))
        picture = source->picture;
}

// Byte data

QStringList BinaryViewLines(const std::vector<std::uint8_t> &Data, int CellHeight)
{
    QStringList lines;
    const auto total = std::uint32_t(Data.size());
    for (std::size_t first = 0; first < Data.size(); first += BytesPerLine) {
        const int line = int(first / BytesPerLine);
        if (BinaryLineHeight * (line + 1) >= CellHeight)
            break;
        const int last = int(std::min<std::size_t>(Data.size() - first, BytesPerLine)) - 1;
        lines << HexDumpLine(std::uint32_t(first), total, BytesPerLine,
                             HexDumpFlags::Text | HexDumpFlags::DotControls, last, Data.data() + first);
    }
    return lines;
}

void TPropertyBinary::DrawText(TCanvas &Canvas, const QRect &Rect, TCustomDrawState State)
{
    TProperty::DrawText(Canvas, Rect, State);
    if (data.empty())
        return;
    const QStringList lines = BinaryViewLines(data, Rect.height());
    QPainter &painter = Canvas.Painter();
    painter.save();
    painter.setClipRect(Rect);
    painter.setFont(BinaryViewFont());
    painter.setPen(Qt::black);
    painter.setBackgroundMode(Qt::TransparentMode);
    const int ascent = painter.fontMetrics().ascent();
    for (int k = 0; k < lines.size(); ++k)
        painter.drawText(Rect.left() + 1, Rect.top() + BinaryLineHeight * k - 2 + ascent, lines[k]);
    painter.restore();
}

void TPropertyBinary::Assign(const TProperty *Source)
{
    TPropertyMultirow::Assign(Source);
    if (const auto *source = dynamic_cast<const TPropertyBinary *>(Source))
        data = source->data;
}

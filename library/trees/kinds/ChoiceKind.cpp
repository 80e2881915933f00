/*
 * Shows a choice among texts with optional pictures and edits it in an owner-drawn combo. The base
 * class holds the items, draws them for the tree cell, the combo's edit part and its list through
 * the one virtual DrawItem, and fills the combo from Items when it is shown. The derived class
 * adds the selected index: a pick in the combo arrives at EditorChanged, which stores it through
 * SetItemIndex and then reports it. Changes made by code silence the combo's OnChange first, so
 * they are not reported as picks.
 */
#include "library/trees/kinds/ChoiceKind.h"

#include "library/trees/images/ImageListDrawing.h"
#include "library/trees/images/SharedImageList.h"
#include "library/trees/editors/EditorProtocol.h"
#include "library/trees/kinds/KindValues.h"
#include "platform/ui/drawing/Canvas.h"

#include <QPainter>

namespace {

constexpr int EditPartHeight = 11;
constexpr int ListItemHeight = 14;
constexpr int SeparatorHeight = 3;

// Removes the trailing separator marker, a control character that must not be drawn.
QString ShownText(QString text)
{
    if (text.endsWith(ItemSeparatorMarker))
        text.chop(1);
    return text;
}

void DrawFocusFrame(QPainter &painter, const QRect &rect)
{
    QPen pen(ColorToQColor(Colors::clHighlightText), 1, Qt::DotLine);
    painter.save();
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
    painter.restore();
}

} // namespace

TPropertyIntComboCustom::~TPropertyIntComboCustom()
{
    // The combo's callbacks capture this object, so the combo has to go first.
    HideEditor();
}

void TPropertyIntComboCustom::ClearItems()
{
    Items.clear();
    ItemImages.clear();
}

void TPropertyIntComboCustom::AddItem(const QString &Text, int ImageIndex)
{
    Items << Text;
    // Items is public and may have been filled without pictures. With three such texts and no
    // pictures, a fourth item first adds three entries of -1, so that its own picture lands at
    // index 3.
    while (ItemImages.size() < Items.size() - 1)
        ItemImages << -1;
    ItemImages << ImageIndex;
}

int TPropertyIntComboCustom::ItemImage(int Index) const
{
    // A picture list shorter than Items is allowed; the items beyond its end have no picture.
    return Index >= 0 && Index < ItemImages.size() ? ItemImages[Index] : -1;
}

bool TPropertyIntComboCustom::HasSeparator(int Index) const
{
    return Index >= 0 && Index < Items.size() && Items[Index].endsWith(ItemSeparatorMarker);
}

QString TPropertyIntComboCustom::GetText() const
{
    const int index = GetItemIndex();
    return index >= 0 && index < Items.size() ? Items[index] : QString();
}

bool TPropertyIntComboCustom::HasImage(const QRect &Rect, int Index) const
{
    return Rect.height() > 10 && Index >= 0 && Index < Items.size() && ItemImage(Index) >= 0;
}

void TPropertyIntComboCustom::DrawItem(int Index, TCanvas &Canvas, const QRect &Rect, TItemDrawState State,
                                       bool Transparent)
{
    QPainter &painter = Canvas.Painter();
    QRect r = Rect;
    // The edit part and the tree cell show a single item, so the separator space is kept for list
    // rows.
    const bool separator = HasSeparator(Index) && !(State & odComboBoxEdit);
    if (separator)
        r.setBottom(r.bottom() - SeparatorHeight);
    if (!Transparent) {
        // The whole row is cleared, but the highlight fills just r, which leaves the separator
        // strip unselected.
        painter.fillRect(Rect, ColorToQColor(Colors::clWindow));
        if (State & odSelected)
            painter.fillRect(r, ColorToQColor(Colors::clHighlight));
    }
    // Rows lower than 11 pixels get the text alone, without picture, focus frame or indent.
    if (Rect.height() >= 11) {
        const bool image = HasImage(Rect, Index);
        const int w = GetImageWidth() + 2;
        // Takes the highlight away from behind the picture. With the default width of 16 the strip
        // is 18 pixels wide, and the text starts 2 pixels after it, at 20.
        if (image && !Transparent)
            painter.fillRect(QRect(r.left(), r.top(), w, r.height()), ColorToQColor(Colors::clWindow));
        if ((State & odFocused) && (State & odSelected)) {
            DrawFocusFrame(painter, Rect);
            DrawFocusFrame(painter, r.adjusted(image ? w : 0, 0, 0, 0));
        }
        if (image) {
            const int down = (State & odComboBoxEdit) ? 1 : 0;
            DrawItemImage(Index, Canvas, true, r.translated(0, down));
            r.setLeft(r.left() + w);
        }
        r.setLeft(r.left() + 2);
    }
    {
        // The saver's scope ends with this block, so the font colour chosen for this item does not
        // carry over to the next drawing.
        CanvasStateSaver saver(Canvas);
        Canvas.BrushStyle = bsClear;
        Canvas.FontColor = (State & odSelected) && !(State & odComboBoxEdit) && !Transparent ? Colors::clHighlightText
                                                                                             : Canvas.FontColor;
        DrawItemText(Index, Canvas, Transparent, r);
    }
    if (separator) {
        // In a 17-pixel row starting at 0 the item takes rows 0 to 13, row 14 stays empty, and the
        // line's dark and light halves fall on rows 15 and 16.
        const int y = Rect.top() + Rect.height() - 2;
        painter.fillRect(QRect(Rect.left(), y, Rect.width(), 1), ColorToQColor(Colors::clBtnShadow));
        painter.fillRect(QRect(Rect.left(), y + 1, Rect.width(), 1), ColorToQColor(Colors::clBtnHighlight));
    }
}

void TPropertyIntComboCustom::DrawItemText(int Index, TCanvas &Canvas, bool, const QRect &Rect)
{
    // An index of -1, meaning no choice, draws no text.
    if (Index < 0 || Index >= Items.size())
        return;
    QPainter &painter = Canvas.Painter();
    painter.save();
    painter.setFont(Canvas.Font);
    painter.setPen(ColorToQColor(Canvas.FontColor));
    painter.setClipRect(Rect);
    const QString text = painter.fontMetrics().elidedText(ShownText(Items[Index]), Qt::ElideRight, Rect.width());
    painter.drawText(Rect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
    painter.restore();
}

void TPropertyIntComboCustom::DrawItemImage(int Index, TCanvas &Canvas, bool Enabled, const QRect &Rect)
{
    const int image = ItemImage(Index);
    if (image < 0)
        return;
    // Centres a 16-pixel picture on the row: a row at 100 with height 20 gives 110 - 8 = 102.
    const int top = (Rect.top() + Rect.top() + Rect.height()) / 2 - 8;
    DrawImageListImage(Canvas.Painter(), Rect.left(), top, Enabled, image, GetSharedImageList());
}

void TPropertyIntComboCustom::DrawText(TCanvas &Canvas, const QRect &Rect, TCustomDrawState)
{
    // Going through the virtual DrawItem makes the cell follow a derived class's drawing.
    // Transparent leaves out the background and highlight fills.
    DrawItem(GetItemIndex(), Canvas, Rect, odComboBoxEdit, true);
}

void TPropertyIntComboCustom::ShowEditor(QWidget *Parent, const QRect &Rect)
{
    if (IsReadOnly())
        return;
    if (editor) {
        // Silences a reused combo while its items and index are brought up to date; AttachChange
        // hooks it up again at the end.
        editor->OnChange = nullptr;
    } else {
        editor = new TComboEditInProperty(this);
        editor->SetStyle(csOwnerDrawVariable);
        editor->SetItemHeight(EditPartHeight);
        editor->SetDropDownCount(32);
        editor->OnDrawItem = [this](QObject *, QPainter &Painter, int Index, const QRect &ItemRect, TOwnerDrawState State) {
            TCanvas canvas(Painter);
            canvas.Font = editor->font();
            // The edit part is painted on the combo itself, the list rows on another widget, so
            // the paint device tells them apart.
            const bool editPart = Painter.device() == editor.data();
            DrawItem(Index, canvas, ItemRect, State | (editPart ? odComboBoxEdit : 0), false);
        };
        editor->OnMeasureItem = [this](QObject *, int Index, int &Height) {
            // The default height is set before MeasureItem so that an override can keep or change
            // it. The separator space is added afterwards: 14 + 3 = 17 for a default list row.
            Height = Index < 0 ? EditPartHeight : ListItemHeight;
            MeasureItem(Index, Height);
            if (HasSeparator(Index))
                Height += SeparatorHeight;
        };
    }
    // The items must be in place before the index is set, since the index refers to them.
    SyncEditorItems();
    editor->SetItemIndex(GetItemIndex());
    if (!editor->parentWidget())
        editor->move(100000, Rect.top());
    PlaceEditor(editor, Parent, Rect, EditorWidthIn(EditorWidth, Rect.width()));
    AttachChange();
}

void TPropertyIntComboCustom::AttachChange()
{
    editor->OnChange = [this](QObject *) { EditorChanged(); };
}

// The combo's items follow Items: replaced in place when the counts agree, else all anew.
void TPropertyIntComboCustom::SyncEditorItems()
{
    if (editor->count() == Items.size()) {
        for (int i = 0; i < Items.size(); ++i) {
            if (editor->itemText(i) != Items[i])
                editor->setItemText(i, Items[i]);
            // The picture index travels as the item's data. Entries are compared first, so
            // unchanged ones are not written again.
            if (editor->itemData(i).toInt() != ItemImage(i))
                editor->setItemData(i, ItemImage(i));
        }
        return;
    }
    editor->clear();
    for (int i = 0; i < Items.size(); ++i)
        editor->addItem(Items[i], ItemImage(i));
}

void TPropertyIntComboCustom::HideEditor()
{
    delete editor.data();
}

void TPropertyIntComboCustom::KeyDown(int &Key, Qt::KeyboardModifiers)
{
    // Space opens the list just when the combo exists and lacks the focus; otherwise the key is
    // left unconsumed.
    if (Key != Qt::Key_Space || !editor || editor->hasFocus())
        return;
    Key = 0;
    editor->setFocus(Qt::OtherFocusReason);
    editor->showPopup();
}

bool TPropertyIntComboCustom::Merge(const TProperty *Other)
{
    if (!TProperty::Merge(Other))
        return false;
    const auto *other = static_cast<const TPropertyIntComboCustom *>(Other);
    if (Items != other->Items)
        ClearItems();
    EditorWidth = MergedLimit(EditorWidth, other->EditorWidth);
    return true;
}

void TPropertyIntComboCustom::Assign(const TProperty *Source)
{
    TProperty::Assign(Source);
    if (const auto *source = dynamic_cast<const TPropertyIntComboCustom *>(Source)) {
        Items = source->Items;
        ItemImages = source->ItemImages;
        EditorWidth = source->EditorWidth;
    }
}

// Choice by index

void TPropertyIntCombo::SetItemIndex(int Value)
{
    if (itemIndex == Value)
        return;
    itemIndex = Value;
    if (editor) {
        // The handler is removed around the index change so that EditorChanged does not run for a
        // change made by code.
        editor->OnChange = nullptr;
        editor->SetItemIndex(itemIndex);
        AttachChange();
    } else {
        Invalidate();
    }
}

void TPropertyIntCombo::EditorChanged()
{
    // Picking the item that is already selected is not a change and is not reported.
    if (!editor || editor->ItemIndex() == itemIndex)
        return;
    // The index is stored before Changed, so whoever is told reads the new choice.
    SetItemIndex(editor->ItemIndex());
    Changed(false);
}

void TPropertyIntCombo::MeasureItem(int Index, int &Height)
{
    // The handler receives the default height in Height and may leave it as it is.
    if (OnMeasureItem)
        OnMeasureItem(this, Index, Height);
    else
        TPropertyIntComboCustom::MeasureItem(Index, Height);
}

void TPropertyIntCombo::DrawItem(int Index, TCanvas &Canvas, const QRect &Rect, TItemDrawState State, bool Transparent)
{
    if (OnDrawItem)
        OnDrawItem(this, Index, Canvas, Rect, State, Transparent);
    else
        TPropertyIntComboCustom::DrawItem(Index, Canvas, Rect, State, Transparent);
}

bool TPropertyIntCombo::Merge(const TProperty *Other)
{
    if (!TPropertyIntComboCustom::Merge(Other))
        return false;
    if (itemIndex != static_cast<const TPropertyIntCombo *>(Other)->itemIndex)
        itemIndex = -1;
    return true;
}

void TPropertyIntCombo::Assign(const TProperty *Source)
{
    // The items are copied before the index that selects among them.
    TPropertyIntComboCustom::Assign(Source);
    if (const auto *source = dynamic_cast<const TPropertyIntCombo *>(Source))
        SetItemIndex(source->itemIndex);
}

/*
 * Shows a three-state value as a picture and lets the mouse or the Space key switch it without a
 * separate editor. Both inputs end in Toggle, which stores the new state through SetState, thereby
 * asking for a repaint, and then reports the change.
 */
#include "library/trees/kinds/BooleanKind.h"

#include "library/trees/images/ImageListDrawing.h"
#include "library/trees/images/SharedImageList.h"
#include "platform/ui/drawing/Canvas.h"

namespace {

// First and last column that count as the box, both included: a click at 0 or 16 does nothing.
constexpr int BoxFirst = 1;
constexpr int BoxLast = 15;

bool InsideBox(int x)
{
    return x >= BoxFirst && x <= BoxLast;
}

} // namespace

void TPropertyBoolean::SetState(std::uint8_t Value)
{
    if (state == Value)
        return;
    state = Value;
    Invalidate();
}

int TPropertyBoolean::StateImage(bool Greyed) const
{
    // Both tables are indexed by state, in the order unchecked, checked, mixed. A state above 2 is
    // limited to the mixed entry, which keeps the index inside the table.
    static constexpr int normal[] = {1583, 1581, 1582};
    static constexpr int greyed[] = {1588, 1586, 1587};
    const int index = std::min<int>(state, Mixed);
    return Greyed ? greyed[index] : normal[index];
}

void TPropertyBoolean::DrawValue(TCanvas &Canvas, const QRect &Rect, TCustomDrawState DrawState, int, int)
{
    const bool greyed = IsReadOnly() || (DrawState & cdsDisabled);
    DrawImageListImage(Canvas.Painter(), Rect.left(), Rect.top(), true, StateImage(greyed), GetSharedImageList());
}

QString TPropertyBoolean::GetText() const
{
    if (state == Mixed)
        return {};
    return GetChecked() ? QStringLiteral("1") : QStringLiteral("0");
}

void TPropertyBoolean::Toggle()
{
    SetChecked(!GetChecked());
    Changed(false);
}

void TPropertyBoolean::Click(int DownX, int UpX)
{
    // Press and release must both fall inside the box, so dragging off it cancels the click.
    if (!IsReadOnly() && InsideBox(DownX) && InsideBox(UpX))
        Toggle();
}

void TPropertyBoolean::KeyDown(int &Key, Qt::KeyboardModifiers)
{
    if (Key != Qt::Key_Space)
        return;
    // The key is consumed even on a read-only row, where Space then does nothing.
    Key = 0;
    if (!IsReadOnly())
        Toggle();
}

bool TPropertyBoolean::Merge(const TProperty *Other)
{
    if (!TProperty::Merge(Other))
        return false;
    if (state != static_cast<const TPropertyBoolean *>(Other)->state)
        state = Mixed;
    return true;
}

void TPropertyBoolean::Assign(const TProperty *Source)
{
    TProperty::Assign(Source);
    if (const auto *source = dynamic_cast<const TPropertyBoolean *>(Source))
        SetState(source->state);
}

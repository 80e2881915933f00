/*
 * Rows keep their own state and pass it on to the tree node bound to them, so a row without a node
 * can be filled first and shown later. Setters return early when nothing changes; otherwise they
 * store the value, then update the node, its height or its screen area. The tree is looked up
 * through the parent list on each use and may be absent. Action buttons are measured and drawn
 * here, and drawing records the hit ranges. A change made by the user leaves as a posted message,
 * while Merge and Assign combine or copy rows without touching their keys.
 */
#include "library/trees/properties/Property.h"

#include "library/controls/drawing/ActionButtons.h"
#include "library/trees/properties/Properties.h"
#include "library/trees/properties/PropertyDisplay.h"
#include "library/trees/properties/PropertyErrors.h"
#include "library/trees/properties/PropertyIdPacks.h"
#include "library/trees/properties/PropertyTree.h"
#include "platform/base/FormatSettings.h"
#include "platform/ui/drawing/Canvas.h"
#include "platform/ui/events/PostedMessage.h"

#include <charconv>

namespace {

// Parses the whole text as a number in the machine form (a point as decimal separator).
bool ParseMachineDouble(const QString &text, double &value)
{
    const QByteArray bytes = text.trimmed().toLatin1();
    if (bytes.isEmpty())
        return false;
    const char *end = bytes.constData() + bytes.size();
    const auto [pointer, error] = std::from_chars(bytes.constData(), end, value);
    // The parse must use up the whole text: "12.5" is accepted, while "12.5 m" stops at the space
    // and is rejected, though value may already hold 12.5 by then.
    return error == std::errc() && pointer == end;
}

QImage ActionImage(const TPropertyAction &action, const TPropertyTree *tree)
{
    if (action.ImageIndex() < 0 || !tree || !tree->Images())
        return {};
    return tree->Images()->Image(action.ImageIndex());
}

} // namespace

TProperty::TProperty(TProperties *Parent) : Parent(Parent), serial(RegisterLiveObject(this))
{
}

TProperty::~TProperty()
{
    // The serial goes first, so that a message still queued for this row no longer refers to a
    // registered object.
    UnregisterLiveObject(serial);
    // The node may already hold a placeholder or another row; its data is cleared only while it
    // still points here.
    if (Node && NodeProperty(Node) == this)
        Node->SetData(nullptr);
    children.reset();
    actions.clear();
}

TPropertyTree *TProperty::Tree() const
{
    const TTreeProperties *root = Parent ? Parent->TreeRoot() : nullptr;
    return root ? root->Tree : nullptr;
}

void TProperty::SetName(const QString &Value)
{
    if (name == Value)
        return;
    name = Value;
    if (Node)
        Node->SetText(Value);
}

void TProperty::SetImageIndex(int Value)
{
    if (imageIndex == Value)
        return;
    imageIndex = Value;
    if (Node) {
        // Both indexes get the same value, so the icon stays the same when the node is selected.
        Node->SetImageIndex(Value);
        Node->SetSelectedIndex(Value);
    }
}

void TProperty::SetStateIndex(int Value)
{
    if (stateIndex == Value)
        return;
    stateIndex = Value;
    if (Node)
        Node->SetStateIndex(Value);
}

void TProperty::SetRows(int Value)
{
    if (rows == Value)
        return;
    rows = Value;
    if (Node)
        if (TPropertyTree *tree = Tree())
            tree->UpdateNodeHeight(Node);
}

void TProperty::SetFontStyle(TFontStyleBits Value)
{
    if (fontStyle == Value)
        return;
    fontStyle = Value;
    Invalidate();
}

void TProperty::SetColor(TColor Value)
{
    if (color == Value)
        return;
    color = Value;
    Invalidate();
}

bool TProperty::SetCollapsed(bool Value)
{
    collapsed = Value && !noCollapse;
    return collapsed;
}

void TProperty::SetReadOnly(bool Value)
{
    // Read-only and disabled share one field, so the last call wins: SetReadOnly(false) on a
    // disabled row makes it editable.
    const auto state = Value ? pasReadOnly : pasEditable;
    if (accessState == state)
        return;
    accessState = state;
    Invalidate();
    if (TPropertyTree *tree = Tree(); tree && Node && tree->Selected() == Node)
        tree->UpdateEditor();
}

void TProperty::SetDisabled(bool Value)
{
    const auto state = Value ? pasDisabled : pasEditable;
    if (accessState == state)
        return;
    accessState = state;
    Invalidate();
    if (TPropertyTree *tree = Tree(); tree && Node && tree->Selected() == Node)
        tree->UpdateEditor();
}

bool TProperty::IsCollapsed() const
{
    return IsPropertyNodeCollapsed(this);
}

void TProperty::Invalidate()
{
    TPropertyTree *tree = Tree();
    if (!tree || !Node || !Node->IsVisible())
        return;
    // The update is only scheduled, so several setters called in a row normally end in a single
    // paint.
    const QRect rect = Node->DisplayRect(false);
    if (!rect.isEmpty())
        tree->viewport()->update(rect);
}

int TProperty::GetIndex() const
{
    return Parent ? Parent->IndexOf(this) : -1;
}

TProperties *TProperty::GetChildren()
{
    if (!children)
        children = std::make_unique<TProperties>(this);
    return children.get();
}

void TProperty::TakeChildrenOf(TProperty *Source)
{
    // The list object itself changes hands, so its rows' Parent pointers stay valid and only Owner
    // has to be redirected. Any children this row had are destroyed.
    children = std::move(Source->children);
    if (children)
        children->Owner = this;
}

TPropertyButton *TProperty::AddButton(const QString &Caption, TPropertyButtonClick OnClick, bool Enabled)
{
    // An image index of -1 means no picture. The button stays disabled when OnClick is empty,
    // whatever Enabled says.
    return AddButtonEx(Caption, -1, std::move(OnClick), Enabled);
}

TPropertyButton *TProperty::AddImageButton(int ImageIndex, TPropertyButtonClick OnClick, bool Enabled)
{
    return AddButtonEx(QString(), ImageIndex, std::move(OnClick), Enabled);
}

TPropertyMenu *TProperty::AddMenu(bool Enabled)
{
    auto menu = std::make_unique<TPropertyMenu>();
    menu->Property = this;
    menu->Enabled = Enabled;
    // The row owns the menu; the returned pointer is good until the actions are cleared, which
    // Merge and Assign both do.
    TPropertyMenu *added = menu.get();
    actions.push_back(std::move(menu));
    return added;
}

TPropertyAction *TProperty::GetAction(int Index) const
{
    if (Index < 0 || Index >= GetActionCount())
        throw EPropertyError(QStringLiteral("Недопустимый номер кнопки в свойстве"));
    return actions[std::size_t(Index)].get();
}

int TProperty::GetActionsWidth(TCanvas &Canvas) const
{
    if (actions.empty())
        return 0;
    CanvasStateSaver saver(Canvas);
    // DrawActions resets the same font flags; the two must agree, or the measured width would not
    // match the drawn buttons.
    Canvas.Font.setBold(false);
    Canvas.Font.setItalic(false);
    Canvas.Font.setUnderline(false);
    Canvas.Font.setStrikeOut(false);
    int width = 3;
    for (const auto &action : actions)
        width += ActionButtonWidth(Canvas, action->Caption(), ActionImage(*action, Tree()), false);
    return width;
}

void TProperty::DrawActions(TCanvas &Canvas, QRect &Rect, int MouseX, int PressedIndex, bool Active,
                            TPropertyTree *OwnerTree)
{
    if (actions.empty())
        return;
    CanvasStateSaver saver(Canvas);
    Canvas.Font.setBold(false);
    Canvas.Font.setItalic(false);
    Canvas.Font.setUnderline(false);
    Canvas.Font.setStrikeOut(false);
    // The last action takes the right end and each earlier one goes to its left. With Rect
    // starting at 100 and 200 wide, a 30 wide button covers 270 to 299 and leaves Rect 170 wide,
    // ending at 269.
    for (int index = GetActionCount() - 1; index >= 0; --index) {
        TPropertyAction &action = *actions[std::size_t(index)];
        const bool enabled = action.IsActive();
        Canvas.FontColor = enabled ? Colors::clWindowText : Colors::clGrayText;
        const QImage image = ActionImage(action, OwnerTree);
        const int width = ActionButtonFitWidth(Canvas, Rect, action.Caption(), image, false);
        const int right = Rect.left() + Rect.width();
        const int left = right - width;
        const bool hovered = MouseX >= left && MouseX < right;
        const bool pressed = hovered && PressedIndex == index;
        // While a button is held down, no other button lights up under the mouse; -1 means that
        // none is held.
        const bool hot = hovered && Active && (PressedIndex == -1 || PressedIndex == index);
        DrawActionButton(Canvas, Rect, pressed, !action.Enabled, action.Caption(), true, hot, image, false);
        action.Left = left;
        action.Right = right - 1;
        Rect.setRight(left - 1);
    }
}

void TProperty::Changed(bool StateClicked)
{
    // The message carries the serial, not a pointer, because the row may be destroyed before the
    // message is handled. Without a tree nothing is posted.
    if (TPropertyTree *tree = Tree())
        PostMessage(tree, PropertyChangeMessage, std::intptr_t(serial), StateClicked ? 1 : 0);
}

void TProperty::DrawValue(TCanvas &Canvas, const QRect &Rect, TCustomDrawState State, int, int)
{
    DrawText(Canvas, Rect, State);
}

void TProperty::DrawText(TCanvas &Canvas, const QRect &Rect, TCustomDrawState)
{
    DrawPropertyText(GetText(), Canvas, Rect);
}

bool TProperty::Merge(const TProperty *Other)
{
    // Only rows of exactly the same class and key merge; a refusal leaves this row unchanged.
    if (!Other || typeid(*Other) != typeid(*this) || Other->Ids != Ids)
        return false;
    if (Tag != Other->Tag)
        Tag = -1;
    rows = std::max(rows, Other->rows);
    actions.clear();
    // The enum is ordered by strictness, so the larger value wins: editable with disabled gives
    // disabled.
    accessState = std::max(accessState, Other->accessState);
    collapsed = collapsed || Other->collapsed;
    noCollapse = noCollapse || Other->noCollapse;
    // A missing picture wins, since -1 is below any real index; of 3 and 5, 3 stays. Only font
    // styles common to both rows survive, and differing colours fall back to the default.
    imageIndex = std::min(imageIndex, Other->imageIndex);
    fontStyle = TFontStyleBits(fontStyle & Other->fontStyle);
    if (color != Other->color)
        color = Colors::clDefault;
    return true;
}

void TProperty::GetRowRange(int &MinRows, int &MaxRows) const
{
    // A plain row offers no choice of height: both limits equal its current row count.
    MinRows = rows;
    MaxRows = rows;
}

void TProperty::Assign(const TProperty *Source)
{
    if (!Source)
        return;
    // These three go through the setters so that a bound node follows; the fields below are stored
    // directly, without a repaint or a height update.
    SetName(Source->name);
    SetImageIndex(Source->imageIndex);
    SetStateIndex(Source->stateIndex);
    Tag = Source->Tag;
    rows = Source->rows;
    actions.clear();
    for (const auto &action : Source->actions) {
        std::unique_ptr<TPropertyAction> copy = action->Clone();
        // Assign does not copy the owner, so the copy is pointed at this row separately; otherwise
        // it would have no link to it.
        copy->Assign(action.get());
        copy->Property = this;
        actions.push_back(std::move(copy));
    }
    // Child rows are dropped, not copied.
    children.reset();
    accessState = Source->accessState;
    collapsed = Source->collapsed;
    noCollapse = Source->noCollapse;
    NoGridLines = Source->NoGridLines;
    fontStyle = Source->fontStyle;
    color = Source->color;
}

int TProperty::GetAsInteger() const
{
    const QByteArray text = GetText().trimmed().toLatin1();
    int value = 0;
    const char *end = text.constData() + text.size();
    const auto [pointer, error] = std::from_chars(text.constData(), end, value);
    // Text that is not wholly an integer, or does not fit an int, counts as 0: "42" gives 42, but
    // "12.5" and "" give 0.
    return error == std::errc() && pointer == end && !text.isEmpty() ? value : 0;
}

double TProperty::GetAsFloat() const
{
    const QString text = GetText();
    double value = 0;
    // The point form is tried first, then the local one: with a comma as separator, "12,5" becomes
    // "12.5" and gives 12.5, while "1,2,3" fails both ways.
    if (ParseMachineDouble(text, value))
        return value;
    QString local = text;
    local.replace(CurrentFormatSettings().DecimalSeparator, QLatin1Char('.'));
    if (CurrentFormatSettings().DecimalSeparator != QLatin1Char('.') && ParseMachineDouble(local, value))
        return value;
    // A literal 0 is returned because value may hold the number read from the start of a rejected
    // text.
    return 0;
}

bool TProperty::GetAsBoolean() const
{
    const QString text = GetText();
    // Any text other than "0" counts as true, even "False" or "00".
    return !text.isEmpty() && text != QStringLiteral("0");
}

TProperty *NodeProperty(const TTreeNode *Node)
{
    // The cast requires node data to be null or a TObject pointer; the dynamic cast then tells
    // rows from placeholders.
    return Node ? dynamic_cast<TProperty *>(static_cast<TObject *>(Node->Data())) : nullptr;
}

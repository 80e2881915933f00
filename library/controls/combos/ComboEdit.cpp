/*
 * Extends the Qt combo box with a None state, automatic hints, a computed list width and owner
 * drawing. User changes arrive through the activated signal or the line edit and reach Change,
 * which raises OnChange; any change of the current text, by program or user, reaches TextChanged,
 * which raises no event. Both end None and refresh placeholder and hint. Opening the list raises
 * OnDropDown, measures the items and resizes the popup. While the form loads, some repainting and
 * recolouring is held back, and Loaded catches up.
 */
#include "library/controls/combos/ComboEdit.h"

#include "library/controls/combos/ComboColors.h"
#include "library/controls/combos/ComboEditRules.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QKeyEvent>
#include <QStylePainter>
#include <QLineEdit>
#include <QPainter>
#include <QStyleOptionComboBox>
#include <QStyledItemDelegate>
#include <QToolTip>

namespace {

// Draws and measures the items of the owner-draw styles through the combo edit's events.
class OwnerDrawDelegate : public QStyledItemDelegate
{
public:
    explicit OwnerDrawDelegate(TCustomComboEdit *combo) : QStyledItemDelegate(combo), combo(combo) {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        if (!combo->OnDrawItem) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        TOwnerDrawState state = 0;
        if (option.state & QStyle::State_Selected)
            state |= odSelected;
        if (option.state & QStyle::State_HasFocus)
            state |= odFocused;
        // Saving and restoring keeps the handler's pen, font or clip from leaking into the next
        // item.
        painter->save();
        combo->OnDrawItem(combo, *painter, index.row(), option.rect, state);
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // Only the variable style asks for a height per row; otherwise every row gets ItemHeight.
        // The width stays the default one.
        const int height = combo->Style() == csOwnerDrawVariable ? combo->MeasureItem(index.row()) : combo->ItemHeight();
        return QSize(QStyledItemDelegate::sizeHint(option, index).width(), height);
    }

private:
    TCustomComboEdit *combo;
};

} // namespace

TCustomComboEdit::TCustomComboEdit(QWidget *parent) : QComboBox(parent), noneText(DefaultNoneText())
{
    SetStyle(csDropDown);
    setMaxVisibleItems(8);
    setInsertPolicy(QComboBox::NoInsert);
    ApplyColors();
    // Qt emits activated for a user's pick but not for setCurrentIndex, so setting the index from
    // code does not raise OnChange.
    connect(this, &QComboBox::activated, this, [this] {
        Change();
        if (OnSelect)
            OnSelect(this);
    });
    // Key presses in the open list go to the view, so eventFilter needs to watch it.
    view()->installEventFilter(this);
    connect(this, &QComboBox::currentTextChanged, this, [this] { TextChanged(); });
}

QString TCustomComboEdit::DefaultNoneText()
{
    return QStringLiteral("(нет)");
}

TColor TCustomComboEdit::Color() const
{
    return isEnabled() ? Colors::clWindow : Colors::clBtnFace;
}

void TCustomComboEdit::SetStyle(TComboBoxStyle value)
{
    comboStyle = value;
    const bool editable = value == csDropDown || value == csSimple;
    setEditable(editable);
    if (editable) {
        // Setting an editable style again keeps the same line edit; the unique connection stops
        // EditChanged from running twice per keystroke.
        connect(lineEdit(), &QLineEdit::textEdited, this, &TCustomComboEdit::EditChanged, Qt::UniqueConnection);
        ShowPlaceholder();
        SetAutoComplete(autoComplete);
    }
    const bool ownerDraw = value == csOwnerDrawFixed || value == csOwnerDrawVariable;
    if (ownerDraw)
        setItemDelegate(new OwnerDrawDelegate(this));
}

bool TCustomComboEdit::GetNone()
{
    if (currentIndex() >= 0)
        none = false;
    return none;
}

void TCustomComboEdit::SetNone(bool value)
{
    if (value == GetNone())
        return;
    if (value) {
        setCurrentIndex(-1);
        if (isEditable())
            setEditText(QString());
    }
    // Must follow the clearing above: a changed text runs TextChanged, which sets none to false,
    // so an earlier assignment would be lost.
    none = value;
    ShowPlaceholder();
    update();
}

void TCustomComboEdit::SetNoneText(const QString &value)
{
    if (value == noneText)
        return;
    noneText = value;
    ShowPlaceholder();
    // The list style paints this text itself in paintEvent and needs a repaint.
    if (none)
        update();
}

// The edit part of the drop-down style shows the placeholder itself.
void TCustomComboEdit::ShowPlaceholder()
{
    // Styles that are not editable have no line edit.
    if (lineEdit())
        lineEdit()->setPlaceholderText(none ? noneText : QString());
}

void TCustomComboEdit::SetAutoComplete(bool value)
{
    autoComplete = value;
    if (!isEditable())
        return;
    if (!value)
        setCompleter(nullptr);
    else if (!completer())
        setCompleter(new QCompleter(model(), this));
}

// Keys such as Return and Backspace carry control characters as text, which are not printable, so
// they do not open the list.
bool TCustomComboEdit::DropDownOnTyping(QKeyEvent *event)
{
    const QString typed = event->text();
    return autoDropDown && !view()->isVisible() && !typed.isEmpty() && typed.front().isPrint();
}

void TCustomComboEdit::keyPressEvent(QKeyEvent *event)
{
    // Decided before the base class handles the key, because that handling may itself change
    // whether the list is visible.
    const bool dropDown = DropDownOnTyping(event);
    QComboBox::keyPressEvent(event);
    if (dropDown)
        showPopup();
}

// Return in the dropped list picks and closes it as in any combo box; the arrows only move the
// selection unless AutoCloseUp asks for the pick to close the list.
bool TCustomComboEdit::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == view() && event->type() == QEvent::KeyPress && autoCloseUp) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            // The row is held within the list: with 5 items, Down on row 4 stays at 4 and Up on
            // row 0 stays at 0.
            const int row = std::clamp(view()->currentIndex().row() + (key == Qt::Key_Down ? 1 : -1), 0, count() - 1);
            // OnCloseUp runs here, before the new index is set, so its handler still sees the
            // earlier selection.
            hidePopup();
            setCurrentIndex(row);
            // setCurrentIndex does not emit this signal; emitting it here runs Change and OnSelect
            // as for a mouse pick.
            emit activated(row);
            return true;
        }
    }
    return QComboBox::eventFilter(watched, event);
}

// A fixed width and the automatic width exclude each other: a positive value switches the
// automatic one off, and switching that on resets the fixed width to 0. A negative value is stored
// as 0.
void TCustomComboEdit::SetDroppedWidth(int value)
{
    droppedWidth = std::max(value, 0);
    if (droppedWidth > 0)
        autoDroppedWidth = false;
}

void TCustomComboEdit::SetAutoDroppedWidth(bool value)
{
    if (value == autoDroppedWidth)
        return;
    autoDroppedWidth = value;
    if (value)
        droppedWidth = 0;
}

void TCustomComboEdit::SetAutoHint(bool value)
{
    if (value == autoHint)
        return;
    autoHint = value;
    if (value)
        UpdateAutoHint();
    else
        setToolTip(QString());
}

// Collects the style, text and measurements for ComboAutoHint, which decides on the hint. It has
// to run again whenever the text, font, size or enabled state changes, since each can alter
// whether the text fits.
void TCustomComboEdit::UpdateAutoHint()
{
    if (!autoHint)
        return;
    const QString before = toolTip();
    AutoHintInput input;
    input.enabled = isEnabled();
    input.editOrListStyle = comboStyle == csDropDown || comboStyle == csDropDownList;
    input.editStyle = comboStyle == csDropDown;
    input.text = currentText();
    if (input.text.isEmpty() && currentIndex() >= 0)
        input.text = itemText(currentIndex());
    input.textWidth = QFontMetrics(font()).horizontalAdvance(input.text);
    input.clientWidth = contentsRect().width();
    input.scrollBarWidth = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    input.format = autoHintFormat;
    input.simple = autoHintSimple;
    const QString hint = ComboAutoHint(input);
    if (hint == before)
        return;
    setToolTip(hint);
    // A tip already on screen would go on showing the old text.
    QToolTip::hideText();
}

void TCustomComboEdit::SetItemIndex(int value)
{
    if (value == currentIndex())
        return;
    setCurrentIndex(value);
    if (!IsLoading())
        update();
    UpdateAutoHint();
}

// Without an edit part the text must match an item; findText gives -1 for an unknown text, which
// clears the selection.
void TCustomComboEdit::SetText(const QString &value)
{
    if (isEditable())
        setEditText(value);
    else
        setCurrentIndex(findText(value));
}

void TCustomComboEdit::Change()
{
    // None ends before OnChange is raised, so the handler already sees the new state.
    none = false;
    ShowPlaceholder();
    UpdateAutoHint();
    if (OnChange)
        OnChange(this);
}

// The edit part takes the typing itself: a typed change drops the list down when asked.
void TCustomComboEdit::EditChanged()
{
    Change();
    if (autoDropDown && !view()->isVisible())
        showPopup();
}

void TCustomComboEdit::TextChanged()
{
    const bool wasNone = none;
    none = false;
    ShowPlaceholder();
    UpdateAutoHint();
    if (wasNone && !IsLoading())
        update();
}

void TCustomComboEdit::Loaded()
{
    // changeEvent skips the recolouring while the form loads, so a control disabled during loading
    // gets its grey colours here. The enabled colours were set by the constructor.
    if (!isEnabled())
        ApplyColors();
    UpdateAutoHint();
}

void TCustomComboEdit::ApplyColors()
{
    SetComboColors(this, isEnabled());
    if (lineEdit())
        lineEdit()->deselect();
}

void TCustomComboEdit::changeEvent(QEvent *event)
{
    QComboBox::changeEvent(event);
    if (event->type() == QEvent::EnabledChange && !IsLoading()) {
        ApplyColors();
        UpdateAutoHint();
    } else if (event->type() == QEvent::FontChange) {
        // A new font changes the measured text width, so the text may no longer fit.
        UpdateAutoHint();
    }
}

void TCustomComboEdit::resizeEvent(QResizeEvent *event)
{
    QComboBox::resizeEvent(event);
    UpdateAutoHint();
}

// The repaint here and in focusOutEvent keeps an owner-drawn box current, because its handler
// receives odFocused only while the control has focus.
void TCustomComboEdit::focusInEvent(QFocusEvent *event)
{
    QComboBox::focusInEvent(event);
    update();
}

void TCustomComboEdit::focusOutEvent(QFocusEvent *event)
{
    QComboBox::focusOutEvent(event);
    update();
}

// The list style paints the placeholder over the box; the drop-down style's edit part shows
// it as its own placeholder.
void TCustomComboEdit::paintEvent(QPaintEvent *event)
{
    const bool ownerDraw = comboStyle == csOwnerDrawFixed || comboStyle == csOwnerDrawVariable;
    // With nothing selected or no handler, the box falls back to the ordinary painting.
    if (ownerDraw && OnDrawItem && currentIndex() >= 0) {
        PaintOwnerDrawnItem();
        return;
    }
    QComboBox::paintEvent(event);
    if (!none || comboStyle != csDropDownList)
        return;
    QStyleOptionComboBox option;
    initStyleOption(&option);
    const QRect field = this->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    QPainter painter(this);
    painter.setClipRect(field);
    painter.setPen(ColorToQColor(Colors::clGrayText));
    painter.drawText(field, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, noneText);
}

// The box of an owner-drawn combo shows its selected item as the list draws it.
void TCustomComboEdit::PaintOwnerDrawnItem()
{
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // The handler draws the contents, so the style is given neither text nor icon.
    option.currentText.clear();
    option.currentIcon = QIcon();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    const QRect field = this->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    TOwnerDrawState state = odSelected;
    if (hasFocus())
        state |= odFocused;
    painter.setClipRect(field);
    OnDrawItem(this, painter, currentIndex(), field, state);
}

// Measures every item's text in the current font, so the cost grows with the list each time it
// opens.
int TCustomComboEdit::CurrentDroppedWidth() const
{
    DroppedWidthInput input;
    input.autoDroppedWidth = autoDroppedWidth;
    input.editOrListStyle = comboStyle == csDropDown || comboStyle == csDropDownList;
    const QFontMetrics metrics(font());
    for (int i = 0; i < count(); ++i)
        input.widestItem = std::max(input.widestItem, metrics.horizontalAdvance(itemText(i)));
    input.itemCount = count();
    input.dropDownCount = maxVisibleItems();
    input.scrollBarWidth = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    input.droppedWidth = droppedWidth;
    input.controlWidth = width();
    return ComboDroppedWidth(input);
}

// The handler starts from ItemHeight and may change it through the reference. The const_cast is
// needed because the event takes a non-const object.
int TCustomComboEdit::MeasureItem(int index) const
{
    int height = itemHeight;
    if (OnMeasureItem)
        OnMeasureItem(const_cast<TCustomComboEdit *>(this), index, height);
    return height;
}

// The sum of the measured heights, capped at ItemHeight x DropDownCount.
int TCustomComboEdit::OwnerDrawListHeight() const
{
    int height = 0;
    for (int i = 0; i < count(); ++i)
        height += MeasureItem(i);
    // With ItemHeight 16 and 8 visible rows the cap is 128: ten items of 20 add up to 200 and are
    // cut to 128, while five add up to 100 and stay.
    if (maxVisibleItems() > 0)
        height = std::min(height, itemHeight * maxVisibleItems());
    return height;
}

void TCustomComboEdit::showPopup()
{
    // Raised first, so a handler can still fill or change the items before they are measured.
    if (OnDropDown)
        OnDropDown(this);
    const int width = CurrentDroppedWidth();
    QComboBox::showPopup();
    QWidget *popup = view()->window();
    // If the view has no window of its own, resizing would change the form instead of the list.
    if (popup == window())
        return;
    int height = popup->height();
    if (comboStyle == csOwnerDrawVariable)
        height = OwnerDrawListHeight() + 2;
    // Comes after the base call, which sets the popup's geometry itself.
    if (popup->width() != width || popup->height() != height)
        popup->resize(width, height);
}

void TCustomComboEdit::hidePopup()
{
    QComboBox::hidePopup();
    if (OnCloseUp)
        OnCloseUp(this);
}

/*
 * Makes the grid's editor a plain edit, an edit with an ellipsis button or an edit with a
 * drop-down list, as UpdateContents chooses for the cell. DropDown fills and places the list;
 * CloseUp reads the choice, hides the list and, if accepted, passes the choice to WriteListValue.
 * The editor takes the keyboard focus while a list is open, so it hands keys on to the list and
 * follows a drag that began on its button. The flags pressed, tracking and trackingList describe
 * that drag, and listVisible guards against opening or closing twice.
 */
#include "library/browsers/grid/DBXGridInplaceEdit.h"

#include "library/browsers/grid/DBXGrid.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <qdrawutil.h>

TDBXGridInplaceEdit::TDBXGridInplaceEdit(TCustomDBXGrid &grid, QWidget *parent)
    : TInplaceEdit(grid, parent), buttonWidth(style()->pixelMetric(QStyle::PM_ScrollBarExtent))
{
}

// Both lists are created without a parent, so Qt's ownership does not delete them. One that was
// never needed is still null, and deleting null does nothing.
TDBXGridInplaceEdit::~TDBXGridInplaceEdit()
{
    delete pickList;
    delete dataList;
}

TCustomDBXGrid &TDBXGridInplaceEdit::XGrid() const
{
    return static_cast<TCustomDBXGrid &>(Grid());
}

TDBXColumn *TDBXGridInplaceEdit::CurrentColumn() const
{
    return static_cast<TDBXColumn *>(Grid().SelectedField());
}

QWidget *TDBXGridInplaceEdit::ActiveList() const
{
    switch (editStyle) {
    case esPickList:
        return pickList;
    case esDataList:
        return dataList;
    default:
        return nullptr;
    }
}

TEditStyle TDBXGridInplaceEdit::StyleForCell() const
{
    TEditStyleInputs in;
    TDBXColumn *column = CurrentColumn();
    TField *field = column ? column->Field() : nullptr;
    in.ButtonStyle = column ? column->ButtonStyle() : cbsAuto;
    in.HasField = field != nullptr;
    if (field) {
        in.FieldType = field->DataType();
        in.IsLookupField = field->FieldKind() == fkLookup;
        // A lookup field is edited through its key field, so the key, the column, the grid and an
        // active, writable data link together decide whether a list is offered.
        if (in.IsLookupField) {
            // A missing key field raises the dataset's field-not-found error.
            TField &key = field->DataSet()->FieldByName(field->KeyFields());
            in.LookupKeyWritable = key.CanModify() && !column->ReadOnly() && !Grid().ReadOnly()
                                   && Grid().DataLink().Active() && !Grid().DataLink().ReadOnly();
        }
        in.LookupSourceActive = column->LookupActive();
        in.HasPickList = !column->PickList().isEmpty();
        in.ColumnReadOnly = column->ReadOnly();
    }
    return ChooseEditStyle(in);
}

void TDBXGridInplaceEdit::SetEditStyle(TEditStyle style)
{
    if (style == editStyle)
        return;
    editStyle = style;
    if (style == esPickList && !pickList) {
        pickList = new TDBXPopupListbox(nullptr);
        pickList->OnCloseUp = [this](bool accept) { CloseUp(accept); };
    }
    if (style == esDataList && !dataList) {
        dataList = new TPopupDataList(nullptr);
        dataList->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        dataList->setAttribute(Qt::WA_ShowWithoutActivating);
        // Losing the source while the list is open closes it without a choice.
        dataList->OnSourceLost = [this] {
            if (listVisible)
                CloseUp(false);
        };
        connect(dataList, &QListWidget::itemClicked, this, [this] { CloseUp(true); });
    }
    const TDBXColumn *column = CurrentColumn();
    // The text of a lookup column is not the field's own value, so it cannot be typed over; a new
    // value comes from the list.
    setReadOnly(column && (column->ReadOnly() || column->LookupDataSource()));
    setTextMargins(0, 0, style == esSimple ? 0 : buttonWidth, 0);
    update();
}

void TDBXGridInplaceEdit::UpdateContents()
{
    TInplaceEdit::UpdateContents();
    SetEditStyle(StyleForCell());
}

QRect TDBXGridInplaceEdit::ButtonRect() const
{
    if (layoutDirection() == Qt::RightToLeft)
        return QRect(0, 0, buttonWidth, height());
    return QRect(width() - buttonWidth, 0, buttonWidth, height());
}

void TDBXGridInplaceEdit::paintEvent(QPaintEvent *event)
{
    TInplaceEdit::paintEvent(event);
    if (editStyle == esSimple)
        return;
    QPainter painter(this);
    const QRect button = ButtonRect();
    if (editStyle == esEllipsis) {
        qDrawShadePanel(&painter, button, palette(), pressed, 1, &palette().brush(QPalette::Button));
        // Three square dots spaced two sides apart: a 17-pixel button gives a side of 2, with dots
        // starting 5 and 1 pixels left of the centre and 3 right of it. While pressed they shift
        // by one pixel.
        const int side = std::max(1, buttonWidth / 8);
        const QPoint centre = button.center() + (pressed ? QPoint(1, 1) : QPoint());
        for (int i = -1; i <= 1; ++i)
            painter.fillRect(centre.x() - side / 2 + i * 2 * side, centre.y() - side / 2, side, side, Qt::black);
        return;
    }
    QStyleOptionComboBox option;
    option.initFrom(this);
    option.rect = button;
    option.state = ActiveList() ? (QStyle::State_Enabled | (pressed ? QStyle::State_Sunken : QStyle::State_Raised)) : QStyle::State_None;
    option.subControls = QStyle::SC_ComboBoxArrow;
    style()->drawComplexControl(QStyle::CC_ComboBox, &option, &painter, this);
}

void TDBXGridInplaceEdit::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && editStyle != esSimple && ButtonRect().contains(event->position().toPoint())) {
        // A press on the button while the list is open dismisses it unchanged. An ellipsis button
        // has no list, so it only goes down here and acts on release.
        if (listVisible) {
            CloseUp(false);
        } else {
            pressed = true;
            tracking = true;
            update();
            if (ActiveList())
                DropDown();
        }
        return;
    }
    TInplaceEdit::mousePressEvent(event);
}

std::pair<bool, QListWidgetItem *> TDBXGridInplaceEdit::ListItemAt(const QPoint &globalPos) const
{
    auto *list = qobject_cast<QListWidget *>(ActiveList());
    if (!listVisible || !list)
        return {false, nullptr};
    const QPoint inList = list->viewport()->mapFromGlobal(globalPos);
    if (!list->viewport()->rect().contains(inList))
        return {false, nullptr};
    // Blank space below the last item still counts as inside the list, with a null item.
    return {true, list->itemAt(inList)};
}

void TDBXGridInplaceEdit::StopTracking()
{
    tracking = false;
    trackingList = false;
    if (pressed) {
        pressed = false;
        update();
    }
}

void TDBXGridInplaceEdit::mouseMoveEvent(QMouseEvent *event)
{
    if (!tracking) {
        TInplaceEdit::mouseMoveEvent(event);
        return;
    }
    // The widget that took the press keeps receiving the moves until release, so the list sees
    // none of them and the position has to be mapped to it by hand.
    const auto [inList, item] = ListItemAt(event->globalPosition().toPoint());
    if (inList || trackingList) {
        // The held mouse now works the list: its item under the mouse becomes the current one.
        trackingList = true;
        if (pressed) {
            pressed = false;
            update();
        }
        if (item)
            static_cast<QListWidget *>(ActiveList())->setCurrentItem(item);
        return;
    }
    // Leaving the button raises it and coming back lowers it again, so an ellipsis click counts
    // only if the release happens over the button.
    const bool overButton = ButtonRect().contains(event->position().toPoint());
    if (overButton != pressed) {
        pressed = overButton;
        update();
    }
}

void TDBXGridInplaceEdit::mouseReleaseEvent(QMouseEvent *event)
{
    const bool wasPressed = pressed;
    const bool releasedInList = trackingList;
    StopTracking();
    if (releasedInList) {
        // Released after dragging into the list: the item under the mouse is chosen; a release
        // outside the list closes it unchanged.
        const auto [inList, item] = ListItemAt(event->globalPosition().toPoint());
        if (item)
            static_cast<QListWidget *>(ActiveList())->setCurrentItem(item);
        CloseUp(inList && item);
        return;
    }
    if (event->button() == Qt::LeftButton && editStyle == esEllipsis && wasPressed) {
        Grid().EditButtonClick();
        return;
    }
    TInplaceEdit::mouseReleaseEvent(event);
}

void TDBXGridInplaceEdit::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Swallowed so that a quick second click on the button does not select text, as a double click
    // in the edit would.
    if (editStyle != esSimple && ButtonRect().contains(event->position().toPoint()))
        return;
    TInplaceEdit::mouseDoubleClickEvent(event);
}

void TDBXGridInplaceEdit::focusOutEvent(QFocusEvent *event)
{
    const QWidget *list = ActiveList();
    const bool toOwnList = list && QApplication::focusWidget() && (QApplication::focusWidget() == list);
    if (!toOwnList)
        CloseUp(false);
    TInplaceEdit::focusOutEvent(event);
}

bool TDBXGridInplaceEdit::PreviewKey(QKeyEvent *event)
{
    if (editStyle == esEllipsis) {
        const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
        // The keypad's Enter carries an extra modifier, which is masked off so that it works like
        // the main one. Shift or Alt held together with Ctrl does not match.
        if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier) {
            // The whole key is used here, so no character reaches the text.
            Grid().EditButtonClick();
            return true;
        }
        return false;
    }
    if (editStyle == esPickList || editStyle == esDataList)
        return DoDropDownKeys(event);
    return false;
}

// Enter accepts an open list and Escape abandons it. Alt with Up or Down opens a closed list and
// accepts an open one. Other keys go to the list while it is open, which is how arrows and typed
// search reach it without focus; while it is closed, false leaves them to the caller.
bool TDBXGridInplaceEdit::DoDropDownKeys(QKeyEvent *event)
{
    const bool alt = event->modifiers() & Qt::AltModifier;
    const int key = event->key();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) && listVisible && !alt) {
        CloseUp(key != Qt::Key_Escape);
        return true;
    }
    if ((key == Qt::Key_Up || key == Qt::Key_Down) && alt) {
        if (listVisible)
            CloseUp(true);
        else
            DropDown();
        return true;
    }
    if (listVisible) {
        QApplication::sendEvent(ActiveList(), event);
        return true;
    }
    return false;
}

void TDBXGridInplaceEdit::DropDown()
{
    TDBXColumn *column = CurrentColumn();
    QWidget *list = ActiveList();
    if (listVisible || !list || !column)
        return;
    list->resize(width(), list->height());
    if (editStyle == esDataList) {
        if (!DropDownDataList(*column))
            return;
    } else {
        DropDownPickList(*column);
    }
    const QRect editorOnScreen(mapToGlobal(QPoint(0, 0)), size());
    const QScreen *screen = this->screen();
    // Without a screen the limit is set to exactly where the list would end below the editor, so
    // DropDownPosition keeps it there.
    const int bottom = screen ? screen->geometry().bottom() : editorOnScreen.bottom() + list->height() + 1;
    const bool columnLookup = editStyle == esDataList && column->LookupDataSource();
    list->move(DropDownPosition(editorOnScreen, list->size(), bottom, columnLookup, column->DropDownAlign()));
    list->show();
    listVisible = true;
    update();
    setFocus();
}

void TDBXGridInplaceEdit::DropDownPickList(TDBXColumn &column)
{
    pickList->setPalette(palette());
    pickList->setFont(font());
    pickList->clear();
    pickList->addItems(column.PickList());
    const int itemHeight = std::max(11, pickList->fontMetrics().height());
    const int height = PickListHeight(pickList->count(), column.DropDownRows(), itemHeight);
    TField *field = column.Field();
    pickList->setCurrentRow(!field || field->IsNull() ? -1 : column.PickList().indexOf(text()));
    int widest = pickList->width();
    for (const QString &item : column.PickList())
        widest = std::max(widest, pickList->fontMetrics().horizontalAdvance(item) + 8);
    pickList->resize(widest, height);
}

bool TDBXGridInplaceEdit::DropDownDataList(TDBXColumn &column)
{
    TField *field = column.Field();
    if (!field)
        return false;
    dataList->setPalette(palette());
    dataList->setFont(font());
    dataList->SetRowCount(column.DropDownRows());
    QVariant key;
    // A column lookup is keyed by the field's own value, and a lookup field by the value of its
    // key field, with lookupSource giving the list access to the lookup dataset. A drop-down width
    // of zero means the column's width.
    if (column.LookupDataSource()) {
        dataList->SetKeyField(column.KeyField());
        dataList->SetListField(column.ListField());
        dataList->SetListSource(column.LookupDataSource());
        dataList->resize(column.DropDownWidth() ? column.DropDownWidth() : column.Width(), dataList->height());
        key = field->Value();
    } else {
        lookupSource.SetDataSet(field->LookupDataSet());
        dataList->SetKeyField(field->LookupKeyFields());
        dataList->SetListField(field->LookupResultField());
        dataList->SetListSource(&lookupSource);
        key = field->DataSet()->FieldByName(field->KeyFields()).Value();
    }
    dataList->Fill(key);
    // Three records with seven rows allowed and 16-pixel rows give 3 * 16 + 4 = 52. An empty list
    // shrinks to 4, as its row count is zero.
    const int rows = std::min(dataList->count(), std::max(1, dataList->RowCount()));
    dataList->resize(dataList->width(), rows * std::max(11, dataList->sizeHintForRow(0)) + 4);
    return true;
}

QVariant TDBXGridInplaceEdit::ListValue(TDBXColumn &column) const
{
    if (editStyle == esDataList)
        return dataList->KeyValue();
    const int index = pickList->currentRow();
    // A row can be current without being selected; that counts as no choice and yields a null
    // value, which WriteListValue does not write for a pick list.
    if (index < 0 || !pickList->currentItem() || !pickList->currentItem()->isSelected())
        return QVariant();
    return PickValueOf(index, column.PickList(), column.PickValues());
}

void TDBXGridInplaceEdit::CloseUp(bool accept)
{
    QWidget *list = ActiveList();
    if (!listVisible || !list)
        return;
    TDBXColumn *column = CurrentColumn();
    const QVariant value = column ? ListValue(*column) : QVariant();
    const QString caption = editStyle == esPickList && pickList->currentItem() ? pickList->currentItem()->text() : QString();
    list->hide();
    // Cleared before the source is detached, so that the source-lost handler cannot call CloseUp
    // again.
    listVisible = false;
    if (dataList) {
        dataList->SetListSource(nullptr);
        lookupSource.SetDataSet(nullptr);
    }
    update();
    if (accept && column) {
        WriteListValue(*column, value);
        if (!caption.isEmpty() && !value.isNull())
            setText(caption);
        setModified(false);
    }
}

void TDBXGridInplaceEdit::WriteListValue(TDBXColumn &column, const QVariant &value)
{
    TField *field = column.Field();
    if (!field)
        return;
    if (editStyle == esDataList) {
        // A lookup field takes its value from its key field, so that is the one written. CanModify
        // is tested before Edit, so a field that refuses changes does not put the dataset into
        // edit mode.
        TField *target = column.LookupDataSource() ? field : &field->DataSet()->FieldByName(field->KeyFields());
        if (target->CanModify() && Grid().DataLink().Edit())
            target->SetValue(value);
        return;
    }
    if (!value.isNull() && field->CanModify() && !Grid().ReadOnly() && Grid().DataLink().Edit())
        field->SetAsString(value.toString());
}

/*
 * Lets the user pick a picture from an image list by its cell or by typing its index, or just
 * browse the list. The list and the index field follow each other: ListBoxClick carries the
 * selection into the field, EditIndexChange carries the number back, and the shared flag following
 * stops one from setting off the other. SelectImageIndex runs the dialog modally; it selects the
 * initial picture or turns on browsing, then calls FormResize and ListBoxClick so that the columns
 * and the field agree with the list before exec.
 */
#include "library/toolbars/editor/ImageListSelectForm.h"

#include "library/controls/edits/IntegerEdit.h"
#include "library/core/storage/Storage.h"
#include "library/toolbars/editor/BackColorSelector.h"
#include "platform/base/Color.h"
#include "platform/ui/drawing/CustomImageList.h"

#include <QApplication>
#include <QClipboard>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>

namespace {
constexpr int CellSize = 18;

// One cell: the background (the info colour when selected), the picture at (1, 1) and a focus
// frame.
class CellDelegate : public QStyledItemDelegate
{
public:
    CellDelegate(TCustomImageList *images, QWidget *back, QObject *parent)
        : QStyledItemDelegate(parent), images(images), back(back)
    {
    }

    // The row number is the image index, so items must stay in image order. The background colour
    // is read at each paint, which is why a colour change needs only a repaint of the list.
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const bool selected = option.state & QStyle::State_Selected;
        const QColor background = selected ? QApplication::palette().color(QPalette::ToolTipBase)
                                           : ColorToQColor(BackColor(*back));
        painter->fillRect(option.rect, background);
        if (images)
            painter->drawImage(option.rect.topLeft() + QPoint(1, 1), images->Image(index.row()));
        if (option.state & QStyle::State_HasFocus) {
            painter->setPen(Qt::black);
            painter->setBrush(Qt::NoBrush);
            // A one-pixel outline reaches one pixel past the rectangle's width and height, so an
            // 18-pixel cell needs a 17-pixel frame to stay inside.
            painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
        }
    }

    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        return QSize(CellSize, CellSize);
    }

private:
    QPointer<TCustomImageList> images;
    QWidget *back;
};
}

TImageListSelectForm::TImageListSelectForm(TCustomImageList *images, QWidget *parent)
    : QDialog(parent), images(images)
{
    setObjectName(QStringLiteral("ImageListSelectForm"));
    setWindowTitle(QStringLiteral("Выбор картинки"));
    setMinimumSize(400, 300);
    resize(384, 264);
    listBox = new QListWidget(this);
    listBox->setObjectName(QStringLiteral("ListBox"));
    listBox->setViewMode(QListView::IconMode);
    listBox->setFlow(QListView::LeftToRight);
    listBox->setWrapping(true);
    listBox->setMovement(QListView::Static);
    listBox->setUniformItemSizes(true);
    listBox->setGridSize(QSize(CellSize, CellSize));
    colorSelectorBack = CreateBackColorSelector(this, TColor(0xFFFFFF), [this] { listBox->viewport()->update(); });
    colorSelectorBack->setObjectName(QStringLiteral("ColorSelectorBack"));
    listBox->setItemDelegate(new CellDelegate(images, colorSelectorBack, listBox));
    const int count = images ? images->Count() : 0;
    // The items are empty and only reserve cells, as the delegate draws the pictures. Without an
    // image list there are none, and the largest index allowed below becomes -1.
    for (int i = 0; i < count; ++i)
        listBox->addItem(QString());
    editIndex = new TIntegerEdit(this);
    editIndex->setObjectName(QStringLiteral("EditIndex"));
    editIndex->SetAllowNone(true);
    editIndex->SetMinValue(-1);
    editIndex->SetMaxValue(count - 1);
    editIndex->SetNone(true);
    buttonOk = new QPushButton(QStringLiteral("OK"), this);
    buttonOk->setObjectName(QStringLiteral("ButtonOk"));
    buttonOk->setDefault(true);
    buttonCancel = new QPushButton(QStringLiteral("Отмена"), this);
    buttonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    auto *layout = new QGridLayout(this);
    layout->addWidget(listBox, 0, 0, 1, 6);
    layout->addWidget(new QLabel(QStringLiteral("Иконка:"), this), 1, 0);
    layout->addWidget(editIndex, 1, 1);
    layout->addWidget(new QLabel(QStringLiteral("Фон:"), this), 1, 2);
    layout->addWidget(colorSelectorBack, 1, 3);
    layout->addWidget(buttonOk, 1, 4);
    layout->addWidget(buttonCancel, 1, 5);
    storage = new TStorage(this);
    storage->SetStoredProps({QStringLiteral("ColorSelectorBack.Color")});

    connect(buttonOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(buttonCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(listBox, &QListWidget::itemSelectionChanged, this, &TImageListSelectForm::ListBoxClick);
    // Goes through the button, so a double click takes the same path as pressing OK.
    connect(listBox, &QListWidget::itemDoubleClicked, buttonOk, &QPushButton::click);
    // Set only after the field has its starting values, so setting up the form does not run
    // EditIndexChange.
    editIndex->OnChange = [this](QObject *) { EditIndexChange(); };
}

int TImageListSelectForm::SelectedIndex() const
{
    const QList<QListWidgetItem *> selected = listBox->selectedItems();
    return selected.isEmpty() ? -1 : listBox->row(selected.first());
}

// An index outside the list, such as -1 or the item count, clears the selection.
void TImageListSelectForm::Select(int index)
{
    if (index >= 0 && index < listBox->count())
        listBox->setCurrentRow(index);
    else
        listBox->clearSelection();
}

void TImageListSelectForm::SetBrowseOnly()
{
    buttonOk->hide();
    buttonCancel->setText(QStringLiteral("Закрыть"));
    setWindowTitle(QStringLiteral("Библиотека картинок"));
}

void TImageListSelectForm::FormResize()
{
    // Whole cells that fit once 2 pixels are taken off: a width of 380 gives 378 / 18 = 21.
    listBox->setProperty("Columns", (listBox->width() - 2) / CellSize);
}

void TImageListSelectForm::ListBoxClick()
{
    if (following)
        return;
    following = true;
    const int index = SelectedIndex();
    if (index < 0)
        editIndex->SetNone(true);
    else
        editIndex->SetValue(index);
    following = false;
}

void TImageListSelectForm::EditIndexChange()
{
    if (following)
        return;
    // Select makes the list signal a selection change; without the flag ListBoxClick would write
    // into the field the user is still typing in.
    following = true;
    Select(editIndex->GetNone() ? -1 : int(editIndex->GetValue()));
    following = false;
}

void TImageListSelectForm::keyPressEvent(QKeyEvent *event)
{
    // Ctrl must be the only modifier, so Ctrl+Shift+C goes on to QDialog, as does the shortcut
    // when nothing is selected.
    const bool copy = event->modifiers() == Qt::ControlModifier
                      && (event->key() == Qt::Key_C || event->key() == Qt::Key_Insert);
    if (copy && SelectedIndex() >= 0) {
        QApplication::clipboard()->setText(QString::number(SelectedIndex()));
        return;
    }
    QDialog::keyPressEvent(event);
}

void TImageListSelectForm::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    FormResize();
}

// A null index means browsing only. Otherwise *index gives the initial selection and is written
// only when the dialog is accepted; it becomes -1 if nothing is selected then.
bool SelectImageIndex(TCustomImageList *images, int *index)
{
    TImageListSelectForm form(images, QApplication::activeWindow());
    if (index)
        form.Select(*index);
    else
        form.SetBrowseOnly();
    form.FormResize();
    form.ListBoxClick();
    if (form.exec() != QDialog::Accepted)
        return false;
    if (index)
        *index = form.SelectedIndex();
    return true;
}

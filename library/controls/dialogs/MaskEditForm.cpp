/*
 * Runs a modal dialog for composing an edit mask and trying it out. The mask field is the master:
 * a change of its text updates the test edit, the blank character and the check box, and drops a
 * sample selection that no longer matches. In the other direction, the blank character and the
 * check box rebuild the mask text, and a chosen sample replaces it, both through the same field.
 * The updating flag and a signal blocker keep these links from running in circles. EditMaskDialog
 * fills the form, shows it and hands back the text of the mask field.
 */
#include "library/controls/dialogs/MaskEditForm.h"

#include "library/controls/dialogs/MaskSamples.h"
#include "platform/ui/controls/EditMask.h"
#include "platform/ui/controls/MaskEdit.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>

namespace {

// The two columns of a sample line: the description up to x = 230, a line, and the sample
// input as it looks under its mask.
class SampleDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const bool selected = option.state & QStyle::State_Selected;
        const QPalette &colors = option.palette;
        const QColor back = colors.color(selected ? QPalette::Highlight : QPalette::Base);
        const QColor text = colors.color(selected ? QPalette::HighlightedText : QPalette::Text);
        const QRect rect = option.rect;
        // The pen and the clipping changed below belong to the view's painter, so they are saved
        // here and restored at the end.
        painter->save();
        painter->fillRect(rect, back);
        const SampleColumns columns = SampleLineColumns(index.data().toString());
        if (columns.hasDescription) {
            painter->setPen(text);
            // The corners of a QRect built from two points are inclusive: the description ends at
            // 229, the line stands at 230 and the sample begins at 231.
            const QRect left(QPoint(rect.left(), rect.top()), QPoint(229, rect.bottom()));
            painter->setClipRect(left);
            painter->drawText(left.adjusted(1, 1, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                              columns.description);
            // The line at 230 lies outside the description's clip and would not be drawn with the
            // clipping on.
            painter->setClipping(false);
            painter->drawLine(230, rect.top(), 230, rect.bottom());
        }
        if (columns.hasSample) {
            const QRect right(QPoint(231, rect.top()), QPoint(rect.right(), rect.bottom()));
            painter->setClipRect(right);
            // Starts one pixel inside the column; the width rect.right() - 231 makes it end
            // exactly at the right edge of the row.
            painter->drawText(QRect(232, rect.top() + 1, rect.right() - 231, rect.height() - 1),
                              Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, columns.sample);
        }
        painter->restore();
    }

    // The same size for each row, which is what setUniformItemSizes on the list relies on.
    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override { return QSize(100, 16); }
};

QLabel *Caption(QWidget *parent, const QString &name, const QString &text, const QRect &geometry)
{
    // The parent owns the label and deletes it.
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(geometry);
    return label;
}

} // namespace

TMaskEditForm::TMaskEditForm(QWidget *parent) : QDialog(parent), OpenDialog(this)
{
    setObjectName(QStringLiteral("MaskEditForm"));
    setWindowTitle(QStringLiteral("Редактор маски для редактирования текста"));
    QFont tahoma(QStringLiteral("Tahoma"));
    tahoma.setPixelSize(11);
    setFont(tahoma);
    setFixedSize(560, 272);
    // The controls are built before the handlers are connected: ConnectHandlers needs the
    // pointers, and the values set while building must not run the handlers.
    CreateControls();
    ConnectHandlers();
    OpenDialog.DefaultExt = QStringLiteral("dem");
    OpenDialog.Filter = QStringLiteral("Маски редактирования (*.dem)|*.dem|Все файлы (*.*)|*.*");
    OpenDialog.Title = QStringLiteral("Загрузка образцов масок");
    OpenDialog.Options = ofHideReadOnly | ofPathMustExist | ofFileMustExist | ofNoReadOnlyReturn;
}

void TMaskEditForm::CreateControls()
{
    LabelMask = Caption(this, QStringLiteral("LabelMask"), QStringLiteral("&Маска для ввода текста:"), QRect(8, 7, 129, 13));
    InputMask = new QLineEdit(this);
    InputMask->setObjectName(QStringLiteral("InputMask"));
    InputMask->setGeometry(8, 23, 198, 21);
    // The buddy receives the focus when the shortcut marked by & in the caption is pressed, so it
    // has to exist before this call.
    LabelMask->setBuddy(InputMask);
    LabelBlank = Caption(this, QStringLiteral("LabelBlank"), QStringLiteral("Символ для &пустых мест:"), QRect(9, 49, 129, 13));
    Blanks = new QLineEdit(QStringLiteral("_"), this);
    Blanks->setObjectName(QStringLiteral("Blanks"));
    Blanks->setGeometry(145, 47, 33, 21);
    // A mask has a single blank character, so the field takes no more than one.
    Blanks->setMaxLength(1);
    LabelBlank->setBuddy(Blanks);
    SaveMaskCheck = new QCheckBox(QStringLiteral("Хранить &форматирующие символы"), this);
    SaveMaskCheck->setObjectName(QStringLiteral("SaveMaskCheck"));
    SaveMaskCheck->setGeometry(8, 69, 202, 15);
    Bevel = new QFrame(this);
    Bevel->setObjectName(QStringLiteral("Bevel"));
    Bevel->setFrameShape(QFrame::Box);
    Bevel->setFrameShadow(QFrame::Sunken);
    Bevel->setGeometry(8, 85, 198, 53);
    LabelTest = Caption(this, QStringLiteral("LabelTest"), QStringLiteral("&Тестирование маски:"), QRect(15, 92, 107, 13));
    TestEdit = new TCustomMaskEdit(this);
    TestEdit->setObjectName(QStringLiteral("TestEdit"));
    TestEdit->setGeometry(16, 109, 179, 21);
    // A starting mask of 12 places, matching the maximum length below. The mask field is still
    // empty at this point, and EditMaskDialog replaces this mask before the form is shown.
    TestEdit->SetEditMask(QStringLiteral("0000000 0000;1;_"));
    TestEdit->SetMaxLength(12);
    LabelTest->setBuddy(TestEdit);
    GroupBox1 = new QGroupBox(QStringLiteral("P.S. Допустимые символы"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setGeometry(8, 140, 198, 95);
    // The label is a child of the group, so its coordinates count from the group's corner. The
    // text begins with an empty line, which leaves room for the group's title.
    Label2 = Caption(GroupBox1, QStringLiteral("Label2"),
                     QStringLiteral("\n0 - цифра, при отсутствии \"0\";\n# - цифра;\n. - десятичная точка;\n"
                                    ", - разделитель разрядов;\n!,>,<,<>,\\,L,l,A,a,C,c,:,/,;,_\n"),
                     QRect(9, 6, 170, 85));
    Label2->setWordWrap(true);
    Label2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    LabelSamples = Caption(this, QStringLiteral("LabelSamples"), QStringLiteral("&Образцы масок:"), QRect(214, 6, 81, 13));
    ListBox = new QListWidget(this);
    ListBox->setObjectName(QStringLiteral("ListBox"));
    ListBox->setGeometry(214, 22, 339, 212);
    // A view does not take ownership of its delegate; the list as parent is what deletes it.
    ListBox->setItemDelegate(new SampleDelegate(ListBox));
    ListBox->setUniformItemSizes(true);
    ListBox->addItems(BuiltInSampleMasks());
    LabelSamples->setBuddy(ListBox);
    Masks = new QPushButton(QStringLiteral("&Загрузить образцы масок..."), this);
    Masks->setObjectName(QStringLiteral("Masks"));
    Masks->setGeometry(8, 241, 198, 25);
    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setGeometry(398, 241, 75, 25);
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("Отмена"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    CancelBtn->setGeometry(478, 241, 75, 25);
    // Runs once all controls exist, because it measures the captions and shifts the controls
    // beside them.
    FitCaptions();
    // Each call links one pair, so the calls have to follow the chain from the first control to
    // the last.
    setTabOrder(InputMask, Blanks);
    setTabOrder(Blanks, SaveMaskCheck);
    setTabOrder(SaveMaskCheck, TestEdit);
    setTabOrder(TestEdit, ListBox);
    setTabOrder(ListBox, Masks);
    setTabOrder(Masks, OKBtn);
    setTabOrder(OKBtn, CancelBtn);
    InputMask->setFocus();
}

// Fits the left column to captions that need more room than their set width, for example in
// another font. The form has a fixed size, so the list on the right gives up what the column
// gains.
void TMaskEditForm::FitCaptions()
{
    // Widths only grow; a caption shorter than its set width keeps it.
    for (QLabel *label : {LabelMask, LabelBlank, LabelTest, LabelSamples})
        label->resize(std::max(label->width(), label->sizeHint().width()), label->height());
    SaveMaskCheck->resize(std::max(SaveMaskCheck->width(), SaveMaskCheck->sizeHint().width()), SaveMaskCheck->height());
    // The field moves right only when the caption would come too close, and then leaves 4 free
    // pixels between them.
    Blanks->move(std::max(Blanks->x(), LabelBlank->geometry().right() + 5), Blanks->y());
    const int left = InputMask->x();
    // The widest need in the left column, measured from the left edge of the mask field. The 14
    // added to the test caption is its inset of 7 pixels inside the bevel, counted on both sides.
    const int column = std::max({InputMask->width(), LabelMask->width(), SaveMaskCheck->width(),
                                 Blanks->geometry().right() + 1 - left, LabelTest->width() + 14});
    // Not negative, since the width of the mask field is itself one of the candidates. A check box
    // 230 wide against a field of 198 gives 32.
    const int grow = column - InputMask->width();
    for (QWidget *control : std::initializer_list<QWidget *>{InputMask, Bevel, GroupBox1, Masks, TestEdit, Label2})
        control->resize(control->width() + grow, control->height());
    LabelSamples->move(LabelSamples->x() + grow, LabelSamples->y());
    // Moving right and narrowing by the same amount keeps the right edge in place: with 32, x goes
    // from 214 to 246 and the width from 339 to 307.
    ListBox->setGeometry(ListBox->x() + grow, ListBox->y(), ListBox->width() - grow, ListBox->height());
    // The list of allowed characters keeps all its lines inside the group: its leading blank
    // line may move up under the group's title.
    const int textHeight = Label2->heightForWidth(Label2->width());
    if (textHeight > Label2->height()) {
        // With a group 95 high, a text of 90 moves up from 6 to 3 and fits exactly. The top stops
        // at 2, so a text higher than 91 is cut at the bottom.
        const int top = std::max(2, std::min(Label2->y(), GroupBox1->height() - 2 - textHeight));
        Label2->setGeometry(Label2->x(), top, Label2->width(), std::min(textHeight, GroupBox1->height() - 2 - top));
    }
}

void TMaskEditForm::ConnectHandlers()
{
    // textChanged also fires when code sets the text. BlanksChange and ListBoxSelect depend on
    // this: they only write the mask field and leave the rest to InputMaskChange.
    connect(InputMask, &QLineEdit::textChanged, this, [this] { InputMaskChange(); });
    connect(Blanks, &QLineEdit::textChanged, this, [this] { BlanksChange(); });
    // Shares the handler of the blank field, because RebuildMask reads both controls each time.
    connect(SaveMaskCheck, &QCheckBox::toggled, this, [this] { BlanksChange(); });
    connect(ListBox, &QListWidget::itemSelectionChanged, this, [this] { ListBoxSelect(); });
    connect(Masks, &QPushButton::clicked, this, [this] { MasksClick(); });
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

QString TMaskEditForm::RebuildMask(const QString &mask) const
{
    // The leading :: selects the free function; without it the name would find this method, which
    // takes only one argument.
    return ::RebuildMask(mask, Blanks->text(), SaveMaskCheck->isChecked());
}

void TMaskEditForm::InputMaskChange()
{
    const QString mask = InputMask->text();
    // The trial input is emptied first, so that text typed under the old mask is not carried into
    // the new one.
    TestEdit->SetText(QString());
    TestEdit->SetEditMask(mask);
    const QList<QListWidgetItem *> selected = ListBox->selectedItems();
    const QString sampleMask = selected.isEmpty() ? QString() : SampleLineMask(selected.front()->text());
    // A selection stays only while its mask equals the one in the test edit. This keeps a sample
    // selected right after it was chosen and drops it once the mask is edited by hand.
    if (sampleMask != TestEdit->EditMask()) {
        // Clearing the selection would otherwise call ListBoxSelect in the middle of this update.
        const QSignalBlocker blocker(ListBox);
        ListBox->clearSelection();
        ListBox->setCurrentRow(-1);
    }
    // The two setters below fire BlanksChange. Without the flag it would rebuild the mask and
    // overwrite the text the user is still typing.
    updating = true;
    SaveMaskCheck->setChecked(MaskGetMaskSave(mask));
    Blanks->setText(QString(MaskGetMaskBlank(mask)));
    updating = false;
}

void TMaskEditForm::BlanksChange()
{
    // An empty mask stays empty: choosing a blank character or ticking the box does not create
    // one.
    if (!InputMask->text().isEmpty() && !updating)
        InputMask->setText(RebuildMask(InputMask->text()));
}

void TMaskEditForm::ListBoxSelect()
{
    const QList<QListWidgetItem *> selected = ListBox->selectedItems();
    // With nothing selected the mask is left as it is, so losing the selection does not erase the
    // typed text.
    if (!selected.isEmpty())
        InputMask->setText(SampleLineMask(selected.front()->text()));
}

void TMaskEditForm::MasksClick()
{
    if (OpenDialog.Execute())
        LoadSampleMasks(OpenDialog.FileName);
}

void TMaskEditForm::LoadSampleMasks(const QString &fileName)
{
    // A missing or unreadable file is passed over without a message, and the samples already in
    // the list stay.
    if (fileName.isEmpty() || !QFileInfo(fileName).isFile())
        return;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QStringList lines = ParseSampleMasks(file.readAll());
    // The list is cleared only after the file has been opened and parsed; the loaded samples
    // replace the earlier ones instead of joining them.
    ListBox->clear();
    ListBox->addItems(lines);
}

void EditMaskDialog(const QString &mask, QString &newMask)
{
    // The form lives on the stack and is destroyed on leaving the function. With no active window
    // the parent is null and the form is a top-level window.
    TMaskEditForm form(QApplication::activeWindow());
    form.setModal(true);
    // Set directly as well, because an empty mask leaves the mask field unchanged: textChanged
    // does not fire, and the test edit would keep its starting mask.
    form.TestEdit->SetEditMask(mask);
    form.OpenDialog.InitialDir = QCoreApplication::applicationDirPath();
    // The mask field starts with the given mask, so that OK without editing keeps it.
    form.InputMask->setText(mask);
    // Cancelling relies on Abort() leaving the function by an exception, since the assignment
    // below has no check of its own. Callers must expect that and find newMask unchanged.
    if (form.exec() != QDialog::Accepted)
        Abort();
    newMask = form.InputMask->text();
}

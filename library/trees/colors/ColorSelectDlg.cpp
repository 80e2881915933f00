/*
 * Builds and runs the modal colour dialog and keeps its settings in a reusable component. A change
 * in a picker, a channel edit or the hexadecimal code ends in TColorSelectDlg::SetSelectedColor,
 * which passes the colour to the picker controls and refreshes the other views; three flags keep
 * the edits from answering updates made by the dialog itself. ExecuteColorSelectDlg loads the
 * settings into a form, runs it and reads them back on OK. TExColorDialog::Execute wraps that
 * call, and while its form is set, the colour, page and palette getters read the open dialog
 * instead of the stored fields.
 */
#include "library/trees/colors/ColorSelectDlg.h"

#include "library/controls/drawing/FontChoice.h"
#include "library/controls/edits/IntegerEdit.h"
#include "library/controls/edits/TextEdit.h"
#include "library/trees/colors/ColorValues.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTabBar>

using namespace Colors;

namespace {

const QString DialogTitle = QStringLiteral("Выбор цвета");

QColor ToQColor(TColor color)
{
    return QColor(RedOf(color), GreenOf(color), BlueOf(color));
}

// The six tab pictures, drawn here: a hue strip, a field, a wheel, the two cubes, a palette.
QIcon TabIcon(int page)
{
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    switch (page) {
    case cdpHSBHue:
        for (int y = 1; y < 15; ++y) {
            // Rows 1 to 14 spread the hue circle downwards: row 1 gets hue 0, row 8 gets 180 and
            // row 14 gets 334.
            painter.setPen(QColor::fromHsv((y - 1) * 360 / 14 % 360, 255, 255));
            painter.drawLine(5, y, 10, y);
        }
        break;
    case cdpHSBBrightness:
        for (int x = 1; x < 15; ++x) {
            QLinearGradient gradient(0, 1, 0, 15);
            gradient.setColorAt(0, QColor::fromHsv((x - 1) * 360 / 14 % 360, 255, 255));
            gradient.setColorAt(1, Qt::white);
            painter.fillRect(x, 1, 1, 14, gradient);
        }
        break;
    case cdpHSBWheel: {
        QConicalGradient gradient(8, 8, 0);
        // Seven stops 60 degrees apart; the last wraps to hue 0, so the wheel closes without a
        // seam.
        for (int i = 0; i <= 6; ++i)
            gradient.setColorAt(i / 6.0, QColor::fromHsv(i * 60 % 360, 255, 255));
        painter.setBrush(gradient);
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(QRectF(1, 1, 14, 14));
        break;
    }
    case cdpRGB3DAdditive:
    case cdpCMY3DSubtractive: {
        const bool additive = page == cdpRGB3DAdditive;
        // Three quadrilaterals sharing the centre c form a cube seen from a corner; the two pages
        // differ in the face colours alone.
        const QPointF c(8, 8);
        const QPointF top(8, 1), right(14, 5), bottomRight(14, 12), bottom(8, 15), left(2, 12), topLeft(2, 5);
        painter.setPen(Qt::NoPen);
        painter.setBrush(additive ? QColor(255, 0, 0) : QColor(0, 255, 255));
        painter.drawPolygon(QPolygonF{c, topLeft, top, right});
        painter.setBrush(additive ? QColor(0, 0, 255) : QColor(255, 255, 0));
        painter.drawPolygon(QPolygonF{c, right, bottomRight, bottom});
        painter.setBrush(additive ? QColor(0, 255, 0) : QColor(255, 0, 255));
        painter.drawPolygon(QPolygonF{c, bottom, left, topLeft});
        break;
    }
    default:
        // A 4 by 4 grid of 3-pixel cells at a step of 4. The last column and row shift back by 1,
        // to 1 + 12 - 1 = 12, so the cells end at pixel 14 and leave a one-pixel margin.
        for (int i = 0; i < 16; ++i)
            painter.fillRect(1 + i % 4 * 4 - (i % 4 == 3 ? 1 : 0), 1 + i / 4 * 4 - (i / 4 == 3 ? 1 : 0), 3, 3,
                             QColor::fromHsv(i * 22 % 360, 200, 230));
    }
    return QIcon(QPixmap::fromImage(image));
}

QLabel *Label(const QString &text, QWidget *parent, int x, int y)
{
    auto *label = new QLabel(text, parent);
    label->move(x, y);
    label->adjustSize();
    return label;
}

}  // namespace

TColorSelectDlg::TColorSelectDlg(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(DialogTitle);
    // The font is set before Build so that the labels are sized in it. FitCaptions comes last
    // because it measures and moves the widgets that Build creates.
    setFont(QFont(PreferredDefaultFontName(), 8));
    setFixedSize(441, 341);
    Build();
    FitCaptions();
}

void TColorSelectDlg::FitCaptions()
{
    const auto widest = [](const QList<QLabel *> &labels) {
        int width = 0;
        for (QLabel *label : labels)
            width = std::max(width, label->sizeHint().width());
        return width;
    };
    constexpr int gap = 3;
    constexpr int margin = 8;
    auto *colors = findChild<QGroupBox *>(QStringLiteral("GroupBox1"));
    auto *channelBox = findChild<QGroupBox *>(QStringLiteral("GroupBox2"));
    const int groupWidth = colors->width();
    // A control right of a wider caption moves right and gives up some of its width, down
    // to what it needs, before the group grows.
    const auto fit = [&](QWidget *control, int captionWidth, int leastWidth) {
        // With a swatch caption 60 pixels wide, left is 8 + 60 + 3 = 71 and 110 - 8 - 71 leaves
        // 31, so the least width of 32 wins and the group has to grow to 111.
        const int left = std::max(control->x(), margin + captionWidth + gap);
        const int width = std::max(leastWidth, std::min(control->width(), groupWidth - margin - left));
        control->setGeometry(left, control->y(), width, control->height());
    };
    fit(paintBox->parentWidget(), widest(colors->findChildren<QLabel *>(QString(), Qt::FindDirectChildrenOnly)), 32);
    // No layout manages the paint box, so it has to be resized by hand to fill its frame again.
    paintBox->resize(paintBox->parentWidget()->size());
    QList<QLabel *> channelLabels = channelBox->findChildren<QLabel *>(QString(), Qt::FindDirectChildrenOnly);
    // Relies on Build creating the code label after the channel labels. It is measured alone
    // because the code edit starts further left than the channel edits.
    QLabel *codeLabel = channelLabels.takeLast();
    const int channelCaptions = widest(channelLabels);
    for (TIntegerEdit *edit : channels)
        fit(edit, channelCaptions, edit->WidthForText(QStringLiteral("255")));
    fit(codeEdit, codeLabel->sizeHint().width(), codeEdit->WidthForText(QStringLiteral("DDDDDD")));
    const int inner = std::max({paintBox->parentWidget()->geometry().right(), channels[0]->geometry().right(),
                                codeEdit->geometry().right()}) + 1 + margin;
    const int width = std::max(groupWidth, inner);
    colors->resize(width, colors->height());
    channelBox->resize(width, channelBox->height());
    // The dialog keeps 7 pixels right of the groups: 324 + 110 + 7 = 441 needs no growth, while a
    // group 120 wide needs 10.
    const int grow = std::max(0, colors->x() + width + 7 - this->width());
    if (grow == 0)
        return;
    setFixedSize(this->width() + grow, height());
    for (QPushButton *button : {okButton, cancelButton, applyButton})
        button->move(button->x() + grow, button->y());
}

void TColorSelectDlg::Build()
{
    tabControl = new QWidget(this);
    tabControl->setObjectName(QStringLiteral("TabControl"));
    tabControl->setGeometry(8, 8, 310, 297);
    tabs = new QTabBar(tabControl);
    tabs->setObjectName(QStringLiteral("TabBar"));
    // Tabs are added in enum order, so a tab's index equals its TColorDialogPages value; the casts
    // from TabIndex depend on this. Adding the first tab already emits currentChanged, which is
    // why the signal is connected only after colorControls exists.
    for (int page = cdpHSBHue; page <= cdpPalettes; ++page)
        tabs->addTab(TabIcon(page), QString());
    tabs->setGeometry(0, 0, 310, 24);
    colorControls = new TColorControls(tabControl);
    colorControls->setObjectName(QStringLiteral("ColorControls"));
    colorControls->setGeometry(4, 25, 300, 266);
    connect(tabs, &QTabBar::currentChanged, this, [this] { TabControlChange(); });
    colorControls->OnChange = [this](QObject *) { ColorControlsChange(); };

    okButton = new QPushButton(QStringLiteral("OK"), this);
    okButton->setObjectName(QStringLiteral("OKBtn"));
    okButton->setGeometry(201, 311, 75, 25);
    okButton->setDefault(true);
    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
    cancelButton = new QPushButton(QStringLiteral("Отмена"), this);
    cancelButton->setObjectName(QStringLiteral("CancelBtn"));
    cancelButton->setGeometry(281, 311, 75, 25);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    applyButton = new QPushButton(QStringLiteral("Применить"), this);
    applyButton->setObjectName(QStringLiteral("ApplyButton"));
    applyButton->setGeometry(361, 311, 75, 25);
    connect(applyButton, &QPushButton::clicked, this, [this] { ApplyButtonClick(); });

    auto *colors = new QGroupBox(QStringLiteral("Цвет"), this);
    colors->setObjectName(QStringLiteral("GroupBox1"));
    colors->setGeometry(324, 24, 110, 75);
    Label(QStringLiteral("Старый:"), colors, 8, 23);
    Label(QStringLiteral("Новый:"), colors, 8, 47);
    auto *frame = new TBufferedPanel(colors);
    frame->setGeometry(51, 16, 51, 49);
    paintBox = new TNoEraseBKPaintBox(frame);
    paintBox->setObjectName(QStringLiteral("ColorPaintBox"));
    paintBox->setGeometry(0, 0, 51, 49);
    paintBox->OnPaint = [this](TNoEraseBKPaintBox *, QPainter &painter) { PaintColors(painter); };

    auto *channelBox = new QGroupBox(QStringLiteral("Каналы"), this);
    channelBox->setObjectName(QStringLiteral("GroupBox2"));
    channelBox->setGeometry(324, 102, 110, 123);
    const QString names[] = {QStringLiteral("Красный:"), QStringLiteral("Зеленый:"), QStringLiteral("Синий:")};
    for (int i = 0; i < 3; ++i) {
        Label(names[i], channelBox, 8, 25 + 24 * i);
        channels[i] = new TIntegerEdit(channelBox);
        channels[i]->setObjectName(QStringLiteral("IntegerEdit%1").arg(i + 1));
        channels[i]->setGeometry(61, 21 + 24 * i, 41, 21);
        channels[i]->SetMaxValue(255);
        channels[i]->SetValue(255);
        // Attached after the initial SetValue: the handler reads all three channel edits and
        // codeEdit, which do not all exist yet at this point.
        channels[i]->OnChange = [this](QObject *) { IntegerEdit1Change(); };
    }
    Label(QStringLiteral("Код #:"), channelBox, 8, 97);
    codeEdit = new TTextEdit(channelBox);
    codeEdit->setObjectName(QStringLiteral("TextEdit"));
    codeEdit->setGeometry(49, 93, 51, 21);
    codeEdit->SetEditMask(QStringLiteral("aaaaaa;;0"));
    codeEdit->SetMaxLength(6);
    codeEdit->SetText(QStringLiteral("000000"));
    codeEdit->OnChange = [this](QObject *) { TextEditChange(); };
    codeEdit->OnCharValidate = [](QObject *, QChar key, bool &valid) {
        // Both letter cases pass here; TextEditChange converts the text to upper case before
        // reading it.
        valid = (key >= '0' && key <= '9') || (key >= 'A' && key <= 'F') || (key >= 'a' && key <= 'f');
    };
}

void TColorSelectDlg::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Starting on the tab bar lets the arrow keys switch pages at once.
    tabs->setFocus();
}

int TColorSelectDlg::TabIndex() const
{
    return tabs->currentIndex();
}

void TColorSelectDlg::SetTabIndex(int index)
{
    // With the signal blocked, TabControlChange does not run, so a caller that wants the page to
    // follow must call it afterwards.
    const QSignalBlocker block(tabs);
    tabs->setCurrentIndex(index);
}

void TColorSelectDlg::SetApplyButtonVisible(bool visible)
{
    // isHidden reflects the button's own state even before the dialog is shown, when isVisible is
    // false for its children. Being hidden and being asked to show, or the reverse, is the case
    // that goes on; a repeated request must not shift the buttons twice.
    if (applyButton->isHidden() != visible)
        return;
    if (visible) {
        // Reverses the shift made on hiding: Cancel takes OK's place at 281, then OK goes to 2 *
        // 281 - 361 = 201. Cancel moves first because it needs OK's position from before the move.
        cancelButton->move(okButton->x(), cancelButton->y());
        okButton->move(2 * okButton->x() - applyButton->x(), okButton->y());
    } else {
        // Apply keeps its position while hidden and marks the right end: OK moves from 201 to 281,
        // then Cancel from 281 to 361. OK must read Cancel's position before Cancel moves.
        okButton->move(cancelButton->x(), okButton->y());
        cancelButton->move(applyButton->x(), cancelButton->y());
    }
    applyButton->setVisible(visible);
}

TColor TColorSelectDlg::GetSelectedColor() const
{
    return colorControls->ColorValue();
}

void TColorSelectDlg::SetSelectedColor(TColor color)
{
    // The previous value is restored instead of false because ColorControlsChange may enter here
    // again during an outer call, and the flag must hold until the outermost one ends. While it is
    // set, the edits' change handlers return at once, so filling the edits does not loop back.
    const bool was = settingColor;
    settingColor = true;
    colorControls->SetColorValue(color);
    paintBox->update();
    // Skipped while a channel edit is the source, so the number being typed is not rewritten.
    if (!applyingChannel)
        ShowChannels(color);
    settingColor = was;
}

void TColorSelectDlg::ShowChannels(TColor color)
{
    const int red = RedOf(color), green = GreenOf(color), blue = BlueOf(color);
    const int values[] = {red, green, blue};
    for (int i = 0; i < 3; ++i) {
        channels[i]->SetMaxValue(255);
        channels[i]->SetValue(values[i]);
    }
    // Red comes first and the text is padded to six digits: 0, 128, 255 shows as 0080FF. If the
    // code edit is the source, its text is left as typed.
    if (!applyingCode)
        codeEdit->SetText(QStringLiteral("%1").arg(red * 65536 + green * 256 + blue, 6, 16, QChar('0')).toUpper());
}

void TColorSelectDlg::TabControlChange()
{
    colorControls->SetColorControlType(tabs->currentIndex());
    // On the palette page the edits only display the colour.
    const bool readOnly = tabs->currentIndex() == cdpPalettes;
    for (TIntegerEdit *edit : channels)
        edit->SetReadOnly(readOnly);
    codeEdit->SetReadOnly(readOnly);
}

void TColorSelectDlg::ColorControlsChange()
{
    SetSelectedColor(colorControls->ColorValue());
}

void TColorSelectDlg::IntegerEdit1Change()
{
    if (settingColor)
        return;
    applyingChannel = true;
    const int red = static_cast<int>(channels[0]->GetValue());
    const int green = static_cast<int>(channels[1]->GetValue());
    const int blue = static_cast<int>(channels[2]->GetValue());
    codeEdit->SetText(QString::number(red * 65536 + green * 256 + blue, 16).toUpper());
    SetSelectedColor(RGBColor(red, green, blue));
    paintBox->update();
    applyingChannel = false;
}

void TColorSelectDlg::TextEditChange()
{
    if (settingColor)
        return;
    // Empty places of the mask read as its blank character, the digit 0, as the edit shows them.
    const std::int64_t v = HexTextToInt(codeEdit->GetText().toUpper().replace(' ', '0'));
    // Keeps ShowChannels from rewriting the code during typing, while the channel edits still
    // follow. FF8000 reads as 16744448, which splits into 255, 128 and 0.
    applyingCode = true;
    SetSelectedColor(RGBColor(static_cast<int>((v / 65536) % 256), static_cast<int>((v / 256) % 256),
                              static_cast<int>(v % 256)));
    applyingCode = false;
}

void TColorSelectDlg::ApplyButtonClick()
{
    // The applied colour becomes the old one, so a later Cancel returns it and not the colour the
    // dialog opened with. This happens before OnApply, whose handler can read the same colour
    // through the component.
    oldColor = GetSelectedColor();
    paintBox->update();
    if (Owner && Owner->OnApply)
        Owner->OnApply(Owner);
}

void TColorSelectDlg::PaintColors(QPainter &painter)
{
    const QRect client(0, 0, paintBox->width(), paintBox->height());
    painter.setPen(Qt::black);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(client.adjusted(0, 0, -1, -1));
    const QRect inner = client.adjusted(1, 1, -1, -1);
    // At a height of 49, b is 48 and middle is 25: the old colour fills rows 1 to 24 and the new
    // one rows 25 to 47, inside the frame on rows 0 and 48.
    const int b = client.height() - 1;
    const int middle = b / 2 + 1;
    painter.fillRect(QRect(QPoint(inner.left(), inner.top()), QPoint(inner.right(), middle - 1)), ToQColor(oldColor));
    painter.fillRect(QRect(QPoint(inner.left(), middle), QPoint(inner.right(), b - 1)), ToQColor(GetSelectedColor()));
}

TExColorDialog::TExColorDialog(QObject *parent) : QObject(parent), title(DialogTitle) {}

TColor TExColorDialog::Color() const
{
    return form ? form->GetSelectedColor() : color;
}

void TExColorDialog::SetColor(TColor value)
{
    if (form) {
        // Passing a different value first makes the second call a change even if the colour was
        // already selected.
        form->SetSelectedColor(value + 1);
        form->SetSelectedColor(value);
    }
    color = value;
}

std::uint32_t TExColorDialog::ARGBColor() const
{
    // ColorToARGB sets the top byte to FF, so that byte is masked off and the stored alpha takes
    // its place.
    return (ColorToARGB(Color()) & 0x00FFFFFFu) | static_cast<std::uint32_t>(alpha) << 24;
}

void TExColorDialog::SetARGBColor(std::uint32_t value)
{
    // SwapRedBlue drops the top byte, so alpha is stored separately: 0x80FF0000 gives the colour
    // 0x0000FF (red) and alpha 128. Execute leaves alpha unchanged.
    SetColor(static_cast<TColor>(SwapRedBlue(value)));
    alpha = static_cast<std::uint8_t>(value >> 24);
}

void TExColorDialog::SetApplyButtonVisible(bool value)
{
    if (value == applyButtonVisible)
        return;
    applyButtonVisible = value;
    if (form)
        form->SetApplyButtonVisible(value);
}

TColorDialogPages TExColorDialog::ActivePage() const
{
    return form ? static_cast<TColorDialogPages>(form->TabIndex()) : activePage;
}

void TExColorDialog::SetActivePage(int value)
{
    value = std::clamp(value, 0, int(cdpPalettes));
    // Compared through the getter, not the field, because the user may have switched tabs in the
    // open dialog since the field was set. The palette setters do the same.
    if (value == ActivePage())
        return;
    activePage = static_cast<TColorDialogPages>(value);
    if (form) {
        form->SetTabIndex(value);
        form->TabControlChange();
    }
}

int TExColorDialog::PaletteIndex() const
{
    return form ? form->ColorControls()->PaletteIndex() : paletteIndex;
}

void TExColorDialog::SetPaletteIndex(int value)
{
    value = std::clamp(value, 0, PaletteCount - 1);
    if (value == PaletteIndex())
        return;
    paletteIndex = value;
    if (form)
        form->ColorControls()->SetPaletteIndex(value);
}

int TExColorDialog::PaletteColorIndex() const
{
    return form ? form->ColorControls()->PaletteColorIndex() : paletteColorIndex;
}

void TExColorDialog::SetPaletteColorIndex(int value)
{
    value = std::clamp(value, 0, 255);
    if (value == PaletteColorIndex())
        return;
    paletteColorIndex = value;
    if (form)
        form->ColorControls()->SetPaletteColorIndex(value);
}

void TExColorDialog::SetTitle(const QString &value)
{
    title = value;
    if (form)
        form->setWindowTitle(value);
}

bool TExColorDialog::Execute()
{
    TColorSelectDlg dialog(QApplication::activeWindow());
    dialog.Owner = this;
    form = &dialog;
    // Declared after dialog, so it is destroyed first: the getters return to the stored fields
    // before the dialog starts to go away.
    struct Unlink {
        QPointer<TColorSelectDlg> &form;
        ~Unlink() { form = nullptr; }
    } unlink{form};
    // The run works on copies: the component's getters read the open dialog meanwhile.
    TColor value = color;
    TColorDialogPages page = activePage;
    bool apply = applyButtonVisible;
    // The title and the palette fields are passed directly, and are written only on OK. Both
    // palette arguments are int, with the colour index first, so swapping them would compile
    // unnoticed.
    const bool accepted =
        ExecuteColorSelectDlg(value, apply, page, &dialog, title, paletteColorIndex, paletteIndex);
    // Taken over after Cancel too: value then holds the last applied colour, or the starting one
    // if Apply was not used.
    color = value;
    if (accepted) {
        applyButtonVisible = apply;
        activePage = page;
    }
    return accepted;
}

bool ExecuteColorSelectDlg(TColor &Color, bool &ApplyButtonVisible, TColorDialogPages &ActivePage,
                           TColorSelectDlg *Form, QString &Title, int &PaletteColorIndex, int &PaletteIndex)
{
    std::unique_ptr<TColorSelectDlg> temporary;
    // A temporary form has no Owner, so its Apply button updates the old colour without calling
    // anyone.
    if (!Form) {
        temporary = std::make_unique<TColorSelectDlg>(QApplication::activeWindow());
        Form = temporary.get();
    }
    // Must be set before the run, since Cancel returns this colour.
    Form->SetOldColor(Color);
    Form->SetApplyButtonVisible(ApplyButtonVisible);
    Form->SetTabIndex(ActivePage);
    Form->TabControlChange();
    Form->ColorControls()->SetPaletteIndex(PaletteIndex);
    Form->ColorControls()->SetPaletteColorIndex(PaletteColorIndex);
    Form->setWindowTitle(Title);
    Form->SetSelectedColor(Color);
    Form->ColorControls()->SetColorControlType(255);
    if (Form->exec() == QDialog::Accepted) {
        // The page, palette and title are written back in this branch alone, so Cancel leaves the
        // caller's values as they were.
        Color = Form->GetSelectedColor();
        ActivePage = static_cast<TColorDialogPages>(Form->TabIndex());
        PaletteIndex = Form->ColorControls()->PaletteIndex();
        PaletteColorIndex = Form->ColorControls()->PaletteColorIndex();
        Title = Form->windowTitle();
        return true;
    }
    Color = Form->OldColor();
    return false;
}

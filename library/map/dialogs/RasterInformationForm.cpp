/*
 * Shows the texts of DescribeRaster in a modal dialog with two tabs, one for the file and document
 * properties and one for the layer listing. The constructor builds both pages and puts
 * placeholders into some labels; ShowRaster then overwrites the captions for which there is a
 * text. ShowRasterInformation runs the whole sequence: build, fill, show. The dialog works on
 * copied texts and changes nothing in the raster.
 */
#include "library/map/dialogs/RasterInformationForm.h"

#include "library/controls/panels/TextLabel.h"
#include "library/map/dialogs/RasterInformation.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The value labels are navy, as on every information page of the library.
TTextLabel *MakeValueLabel(const char *name, const QString &placeholder, TTextLabelStyle style)
{
    // Created without a parent; the label gets one when its row layout is installed on a group
    // box, which then owns it.
    auto *label = new TTextLabel;
    label->setObjectName(QString::fromLatin1(name));
    label->SetStyle(style);
    label->SetAutoSize(false);
    label->SetCaption(placeholder);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(0, 0, 128));
    label->setPalette(palette);
    label->setMinimumWidth(250);
    return label;
}

// Keeps the placeholder for a missing text. Labels without a placeholder are set directly in
// ShowRaster.
void SetUnlessEmpty(TTextLabel &label, const QString &text)
{
    if (!text.isEmpty())
        label.SetCaption(text);
}

} // namespace

TRasterInformationForm::TRasterInformationForm(QWidget *parent) : TForm(parent)
{
    setObjectName(QStringLiteral("RasterInformationForm"));
    setWindowTitle(QStringLiteral("Информация о растре"));
    SetBorderStyle(bsDialog);
    SetPosition(poOwnerFormCenter);
    QFont tahoma(QStringLiteral("Tahoma"));
    tahoma.setPixelSize(11);
    setFont(tahoma);
    resize(416, 285);

    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    // The page functions also create the labels and the memo that ShowRaster writes to, so both
    // must have run before it is called.
    PageControl->addTab(CreateGeneralPage(), QStringLiteral("Общая"));
    PageControl->addTab(CreateLayersPage(), QStringLiteral("Слои"));

    ButtonOk = new QPushButton(QStringLiteral("Закрыть"), this);
    ButtonOk->setObjectName(QStringLiteral("ButtonOk"));
    ButtonOk->setDefault(true);
    // Closing goes through the modal result, so any other way out that should count the same has
    // to click this button.
    connect(ButtonOk, &QPushButton::clicked, this, [this] { SetModalResult(1); });
    // The button is the cancel button too: Esc closes with the same result.
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, ButtonOk, &QPushButton::click);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(PageControl);
    layout->addWidget(ButtonOk, 0, Qt::AlignRight);
}

// The page is returned without a parent; the addTab call in the constructor hands it to the tab
// widget.
QWidget *TRasterInformationForm::CreateGeneralPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheetGeneral"));
    auto *general = new QGroupBox(QStringLiteral("Общая информация"));
    auto *generalRows = new QFormLayout(general);
    // This placeholder stays visible when RasterFormatTitle knows no name for the raster's format.
    const QString designed = QStringLiteral("Corvanith raster (*.rst)");
    // The labels with an empty placeholder are those that ShowRaster sets in every case.
    LabelFileName = MakeValueLabel("LabelFileName", {}, tlsSimplePathEllipsis);
    LabelFileSize = MakeValueLabel("LabelFileSize", {}, tlsSimple);
    LabelFormat = MakeValueLabel("LabelFormat", designed, tlsSimple);
    LabelSize = MakeValueLabel("LabelSize", {}, tlsSimple);
    LabelColorDepth = MakeValueLabel("LabelColorDepth", {}, tlsSimple);
    generalRows->addRow(QStringLiteral("Имя файла:"), LabelFileName);
    generalRows->addRow(QStringLiteral("Размер файла:"), LabelFileSize);
    generalRows->addRow(QStringLiteral("Формат растра:"), LabelFormat);
    generalRows->addRow(QStringLiteral("Размеры:"), LabelSize);
    generalRows->addRow(QStringLiteral("Битовая глубина:"), LabelColorDepth);

    auto *document = new QGroupBox(QStringLiteral("Описание документа"));
    auto *documentRows = new QFormLayout(document);
    // The placeholders differ in their endings because each agrees in gender with its row's
    // caption, so they cannot be merged into one constant.
    LabelTitle = MakeValueLabel("LabelTitle", QStringLiteral("(не задано)"), tlsSimpleEndEllipsis);
    LabelSubject = MakeValueLabel("LabelSubject", QStringLiteral("(не задана)"), tlsSimpleEndEllipsis);
    LabelAuthor = MakeValueLabel("LabelAuthor", QStringLiteral("(не задан)"), tlsSimpleEndEllipsis);
    LabelCopyright = MakeValueLabel("LabelCopyright", QStringLiteral("(не задано)"), tlsSimpleEndEllipsis);
    documentRows->addRow(QStringLiteral("Название:"), LabelTitle);
    documentRows->addRow(QStringLiteral("Категория:"), LabelSubject);
    documentRows->addRow(QStringLiteral("Автор/создатель:"), LabelAuthor);
    documentRows->addRow(QStringLiteral("Авторское право:"), LabelCopyright);

    auto *layout = new QVBoxLayout(page);
    layout->addWidget(general);
    layout->addWidget(document);
    return page;
}

QWidget *TRasterInformationForm::CreateLayersPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheetLayers"));
    auto *group = new QGroupBox(QStringLiteral("Структура слоёв"));
    // Has no parent yet; the group's layout below takes it in, and the page's layout takes in the
    // group.
    Memo = new QPlainTextEdit;
    Memo->setObjectName(QStringLiteral("Memo"));
    Memo->setReadOnly(true);
    Memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    (new QVBoxLayout(group))->addWidget(Memo);
    (new QVBoxLayout(page))->addWidget(group);
    return page;
}

// Expects a form whose placeholders are still in place, since an empty text leaves the caption as
// it was. ShowRasterInformation meets this by building a new form for each raster.
void TRasterInformationForm::ShowRaster(const TRaster &raster)
{
    const TRasterInformation info = DescribeRaster(raster);
    LabelFileName->SetCaption(info.FileName);
    LabelFileSize->SetCaption(info.FileSize);
    SetUnlessEmpty(*LabelFormat, info.Format);
    LabelSize->SetCaption(info.Size);
    LabelColorDepth->SetCaption(info.ColorDepth);
    SetUnlessEmpty(*LabelTitle, info.Title);
    SetUnlessEmpty(*LabelSubject, info.Subject);
    SetUnlessEmpty(*LabelAuthor, info.Author);
    SetUnlessEmpty(*LabelCopyright, info.Copyright);
    // The listing is joined with carriage return and line feed, while the text widget separates
    // lines by a line feed alone. replace works in place, so it is given a copy of the constant
    // text.
    Memo->setPlainText(QString(info.Layers).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

void ShowRasterInformation(const TRaster &raster)
{
    // The form lives on the stack, so it is destroyed on leaving the function, also when an
    // exception passes through. ShowModal must therefore not return before the dialog is closed.
    TRasterInformationForm form;
    form.ShowRaster(raster);
    form.ShowModal();
}

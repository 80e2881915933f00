/*
 * Lets the user edit one browser item on a set of tab sheets while an example browser shows the
 * result. Load copies the item into a working item held by the example, the controls write
 * straight into that copy, and RefreshExample rebuilds the example; Store copies the result back
 * once the dialog is accepted. The loading flag keeps control signals from writing while code
 * fills the controls. The chosen input method decides which of the method-specific sheets are
 * visible. Controls are found again by object name, so the names given while building must match
 * those used while loading.
 */
#include "library/browsers/items-dialogs/BrowserItemForm.h"

#include "library/browsers/browser/Browser.h"
#include "library/browsers/items-dialogs/BrowserLinkFrame.h"
#include "library/browsers/items-dialogs/DialogButtons.h"
#include "library/browsers/items-dialogs/ItemDialogRunner.h"
#include "library/browsers/items-dialogs/ItemFontForm.h"
#include "library/browsers/items-dialogs/LookupParamsForm.h"
#include "library/browsers/items-dialogs/SharedIcon.h"
#include "library/browsers/items-dialogs/SourceSelectors.h"
#include "library/browsers/items/BrowserItems.h"
#include "library/controls/dialogs/MaskEditForm.h"
#include "library/controls/edits/FloatEdit.h"
#include "library/controls/edits/IntegerEdit.h"
#include "library/data/selectors/DataFieldSelector.h"
#include "library/data/selectors/DatabaseSelectors.h"
#include "library/data/databases/LinkedDatabase.h"
#include "library/data/items/LinkedDataset.h"
#include "platform/base/Exception.h"
#include "platform/data/fields/Field.h"
#include "platform/data/dataset/DataSource.h"
#include "platform/ui/dbgrid/DBNavigator.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The position of a text is the value stored in the item, 0 to 2, so the order must not change.
// The general sheet uses the list for Alignment and the lookup sheet for DropDownAlign.
const QStringList AlignmentTexts = {QStringLiteral("По левому краю"), QStringLiteral("По правому краю"),
                                    QStringLiteral("По центру")};

// The position of a text is the item's SubMode, 0 to 8. The same index goes to the link frame, and
// LoadControls uses the list's size as the limit for a valid SubMode, so a new kind belongs at the
// end.
const QStringList LinkKindTexts = {
    QStringLiteral("Кнопка только перехода (1:1, M:1)"), QStringLiteral("Кнопка с выбором связи (1:1, M:1)"),
    QStringLiteral("Кнопка с удалением связи (1:1, M:1)"), QStringLiteral("Подтаблица с правкой (1:M)"),
    QStringLiteral("Связанная запись с правкой (1:1)"), QStringLiteral("Список связей без правки (M:N)"),
    QStringLiteral("Подчиненная подтаблица (1:1)"), QStringLiteral("Подчиненная подтаблица  (1:M)"),
    QStringLiteral("Подтаблица со связями (M:N)")};

// One radio button of the input method sheet: the view it selects, its caption, and its object
// name. The caption is UTF-16 because it holds Cyrillic; the name is plain Latin-1.
struct InputMethod
{
    TBrowserFieldView view;
    const char16_t *caption;
    const char *name;
};

// The order is the order of the buttons on the sheet and has no other meaning, because a button is
// matched to a view by the view field. A view without a row here has no button, a case Load
// handles separately.
const InputMethod InputMethods[] = {
    {fvString, u"С &клавиатуры в строке ввода", "RadioString"},
    {fvInteger, u"Ввод &целых чисел", "RadioInteger"},
    {fvFloat, u"Ввод &вещественных чисел", "RadioFloat"},
    {fvDateTime, u"Ввод &даты и времени", "RadioDateTime"},
    {fvDropDownList, u"&Выпадающий список", "RadioDropDownList"},
    {fvCheck, u"&Переключатель", "RadioCheck"},
    {fvLookup, u"По справ&очнику", "RadioLookup"},
    {fvMemo, u"&Многострочный редактор", "RadioMemo"},
    {fvRichText, u"Р&едактор RTF", "RadioRichText"},
    {fvImage, u"&Графическое изображение", "RadioImage"},
    {fvBinary, u"Дво&ичный просмотр", "RadioBinary"},
    {fvLink, u"Под&таблица или связь", "RadioLink"},
};

// Turns a memo's text into a list of lines. Blank lines inside or at the end of the text are kept:
// "a" followed by a line break gives two items, "a" and an empty one.
QStringList MemoLines(const QPlainTextEdit &memo)
{
    QStringList lines = memo.toPlainText().split(QLatin1Char('\n'));
    // Splitting an empty text yields one empty string, not an empty list. Without this an emptied
    // memo would store a list with one blank item.
    if (lines.size() == 1 && lines.front().isEmpty())
        lines.clear();
    return lines;
}

// Names for the field name combo, in sorted order rather than dataset order. Without a source or a
// dataset the list is empty, and the user can still type a name.
QStringList SortedFieldNames(TDataSource *source)
{
    QStringList names;
    if (source && source->DataSet())
        for (const TField *field : source->DataSet()->Fields())
            names.append(field->FieldName());
    names.sort();
    return names;
}

// Brings twin boxes on different sheets to one state. A box whose state changes emits toggled, so
// callers set loading first to keep the handlers from writing.
void SetChecked(const std::vector<QCheckBox *> &boxes, bool checked)
{
    for (QCheckBox *box : boxes)
        box->setChecked(checked);
}

} // namespace

// Builds all sheets and the example, but loads no item; Load must follow before the dialog is
// shown. The data source and linked dataset are the caller's, and the form keeps the plain
// pointers it is given, so they must outlive it.
TBrowserItemForm::TBrowserItemForm(TDataSource *dataSource, TLinkedDataset *linkedDataset,
                                   TDatabaseInterfaceHolder *holder, QWidget *parent)
    : QDialog(parent), dataSource(dataSource), linkedDataset(linkedDataset), holder(holder),
      example(new TBrowser(this)), navigator(new TDBNavigator(this)), pages(new QTabWidget(this))
{
    setObjectName(QStringLiteral("BrowserItemForm"));
    setWindowTitle(QStringLiteral("Свойства элемента просмотра"));
    // The database and interface are taken from the linked dataset only when there is one.
    // Together with the holder they form the context that the source selectors and the link frame
    // are loaded with.
    if (linkedDataset) {
        currentDatabase = &linkedDataset->Database();
        currentInterface = &currentDatabase->Interface();
    }
    pages->setObjectName(QStringLiteral("PageControl"));
    example->setObjectName(QStringLiteral("ExampleBrowser"));
    navigator->setObjectName(QStringLiteral("ExampleNavigator"));
    example->BrowserItems().AddSeparator(QStringLiteral("Представление поля ввода"));
    // The working item lives in the example's own collection. Controls change it through this
    // pointer, so the example shows each edit at its next rebuild and the caller's item stays
    // untouched until Store.
    editItem = &example->BrowserItems().Add();
    example->LinkedDataset = linkedDataset;
    example->Interfaces = holder;
    example->SetDataSource(dataSource);
    // The navigator and the example share the caller's data source, so stepping through records
    // here moves the caller's dataset as well.
    navigator->SetDataSource(dataSource);

    // The general sheet is built first and so becomes page 0, the page the example starts on and
    // the one Load selects.
    BuildGeneralSheet();
    BuildInputMethodSheet();
    BuildTextSheet();
    BuildNumberSheets();
    BuildDateTimeSheet();
    BuildDropDownSheet();
    BuildCheckSheet();
    BuildLookupSheet();
    BuildMemoSheets();
    BuildImageSheet();
    BuildBinarySheet();
    BuildLinkSheet();

    // There is a single example panel for all sheets. Adding it to another page's layout also
    // takes it out of the page it was on.
    auto *examplePanel = new QGroupBox(QStringLiteral("Пример"), this);
    examplePanel->setObjectName(QStringLiteral("ExamplePanel"));
    auto *exampleLayout = new QVBoxLayout(examplePanel);
    exampleLayout->addWidget(navigator);
    exampleLayout->addWidget(example);
    // The example sits at the foot of whichever sheet is active.
    connect(pages, &QTabWidget::currentChanged, this, [this, examplePanel](int index) {
        if (QWidget *page = pages->widget(index))
            page->layout()->addWidget(examplePanel);
    });
    // The first addTab already made page 0 current before the handler above was connected, so the
    // panel has to be placed there by hand.
    pages->widget(0)->layout()->addWidget(examplePanel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pages);
    AddDialogButtons(*this, *layout);
}

TBrowserItemForm::~TBrowserItemForm() = default;

// Adds a tab page with a vertical layout, which the Build methods fetch back by casting
// page->layout() to QVBoxLayout. Passing ItemSheetCount marks a page that belongs to no input
// method: it is not recorded in sheets, so ChooseInputMethod does not touch its visibility.
QWidget *TBrowserItemForm::AddSheet(TItemSheet sheet, const QString &name, const QString &caption)
{
    auto *page = new QWidget(pages);
    page->setObjectName(name);
    new QVBoxLayout(page);
    pages->addTab(page, caption);
    if (sheet != ItemSheetCount)
        sheets[std::size_t(sheet)] = page;
    return page;
}

// Adds a check box that passes its new state to write and then refreshes the example. The handler
// captures write by value, because the caller's function object is gone by the time the user
// clicks. The box gets its parent from the layout.
QCheckBox *TBrowserItemForm::AddCheck(QVBoxLayout &layout, const QString &name, const QString &caption,
                                      const std::function<void(bool)> &write)
{
    auto *box = new QCheckBox(caption);
    box->setObjectName(name);
    layout.addWidget(box);
    // toggled also fires when code calls setChecked, so the loading test is what separates the
    // user's clicks from filling the control.
    connect(box, &QCheckBox::toggled, this, [this, write](bool checked) {
        if (loading)
            return;
        write(checked);
        RefreshExample();
    });
    return box;
}

// Makes an integer edit with limits but does not place it; callers add it to a layout, often
// through AddCaptioned. The limits are set before the signal is connected, so setting them cannot
// reach write.
TIntegerEdit *TBrowserItemForm::AddIntegerEdit(QWidget &parent, const QString &name, qint64 min, qint64 max,
                                               const std::function<void(qint64)> &write)
{
    auto *edit = new TIntegerEdit(&parent);
    edit->setObjectName(name);
    edit->SetMinValue(min);
    edit->SetMaxValue(max);
    connect(edit, &QLineEdit::textChanged, this, [this, edit, write] {
        if (loading)
            return;
        write(edit->GetValue());
        RefreshExample();
    });
    return edit;
}

namespace {

// A caption whose "&" leads to the control it names, above that control; the caption's label.
QLabel *AddCaptioned(QBoxLayout &layout, const QString &caption, QWidget *control)
{
    // The buddy is what makes the "&" shortcut in the caption move the focus to the control. The
    // label is returned so that AddCombo can give it a name.
    auto *label = new QLabel(caption);
    label->setBuddy(control);
    layout.addWidget(label);
    layout.addWidget(control);
    return label;
}

} // namespace

// Adds a captioned multi-line editor whose lines go to write as a list at each text change. The
// buttons that fill such a memo from code rely on this: changing its text is enough to store it,
// unless loading is set.
QPlainTextEdit *TBrowserItemForm::AddMemo(QVBoxLayout &layout, const QString &name, const QString &caption,
                                          const std::function<void(const QStringList &)> &write)
{
    auto *memo = new QPlainTextEdit;
    memo->setObjectName(name);
    AddCaptioned(layout, caption, memo);
    connect(memo, &QPlainTextEdit::textChanged, this, [this, memo, write] {
        if (loading)
            return;
        write(MemoLines(*memo));
        RefreshExample();
    });
    return memo;
}

// Adds a captioned line edit that writes at each keystroke. Setting its text from code also stores
// the text, which EditFormatMask uses.
QLineEdit *TBrowserItemForm::AddEdit(QVBoxLayout &layout, const QString &name, const QString &caption,
                                     const std::function<void(const QString &)> &write)
{
    auto *edit = new QLineEdit;
    edit->setObjectName(name);
    AddCaptioned(layout, caption, edit);
    connect(edit, &QLineEdit::textChanged, this, [this, write](const QString &text) {
        if (loading)
            return;
        write(text);
        RefreshExample();
    });
    return edit;
}

// Adds a captioned combo box of the given class. Its label is named "Label" plus the combo's name,
// for instance LabelComboTimeView; UpdateSourceStates and BuildDateTimeSheet find the label by
// that rule.
template <typename Combo>
Combo *TBrowserItemForm::AddCombo(QVBoxLayout &layout, const QString &name, const QString &caption,
                                  const QStringList &texts, const std::function<void(int)> &write)
{
    auto *combo = new Combo;
    combo->setObjectName(name);
    // The items go in before the signal is connected. Filling an empty combo selects its first row
    // and emits currentIndexChanged, which would otherwise write 0 into the item during
    // construction.
    combo->addItems(texts);
    AddCaptioned(layout, caption, combo)->setObjectName(QStringLiteral("Label") + name);
    connect(combo, &QComboBox::currentIndexChanged, this, [this, write](int index) {
        // An index of -1 means that no row is selected, as after the list is cleared. Written
        // through a cast to std::uint8_t it would be stored as 255.
        if (loading || index < 0)
            return;
        write(index);
        RefreshExample();
    });
    return combo;
}

// Adds a field selector whose value is its text, not its row, so a field name that is not in the
// list can be typed. The index writer is therefore empty and the text signal does the storing;
// that signal comes from the line edit, so the selector has to be editable.
TDataFieldSelector *TBrowserItemForm::AddFieldCombo(QVBoxLayout &layout, const QString &name, const QString &caption,
                                                    const std::function<void(const QString &)> &write)
{
    auto *combo = AddCombo<TDataFieldSelector>(layout, name, caption, {}, [](int) {});
    connect(combo, &QComboBox::editTextChanged, this, [this, write](const QString &text) {
        if (loading)
            return;
        write(text);
        RefreshExample();
    });
    return combo;
}

// Adds the interface, database and dataset combos of one source and joins them in a
// TSourceSelectors. The prefix keeps the object names apart between the three sheets that use
// this. The index writers are empty because the ids are stored by the OnChange handler that each
// caller sets afterwards.
TSourceSelectors *TBrowserItemForm::AddSourceSelectors(QVBoxLayout &layout, const QString &prefix,
                                                       const QString &noneText, bool currentAsNone)
{
    auto *interfaces = AddCombo<TInterfaceSelector>(layout, prefix + QStringLiteral("InterfaceSelector"),
                                                    QStringLiteral("&Интерфейс со справочником:"), {}, [](int) {});
    auto *databases = AddCombo<TDatabaseSelector>(layout, prefix + QStringLiteral("DatabaseSelector"),
                                                  QStringLiteral("&База данных со справочником:"), {}, [](int) {});
    auto *datasets = AddCombo<TDataSetSelector>(layout, prefix + QStringLiteral("DatasetSelector"),
                                                QStringLiteral("&Набор данных со справочником:"), {}, [](int) {});
    return new TSourceSelectors(*interfaces, *databases, *datasets, noneText, currentAsNone, this);
}

// Builds the sheet of properties that do not depend on the input method. The size label and the
// two size edits are kept in members, because ChooseInputMethod shows, hides and renames them.
void TBrowserItemForm::BuildGeneralSheet()
{
    QWidget *page = AddSheet(ItemSheetCount, QStringLiteral("SheetGeneral"), QStringLiteral("Общие"));
    auto &layout = *static_cast<QVBoxLayout *>(page->layout());
    AddEdit(layout, QStringLiteral("EditDisplayName"), QStringLiteral("Краткое описание &поля:"),
            [this](const QString &text) { editItem->DisplayName = text; });
    AddEdit(layout, QStringLiteral("EditDefaultValue"), QStringLiteral("&Значение по умолчанию:"),
            [this](const QString &text) { editItem->DefaultValue = text; });
    AddCombo(layout, QStringLiteral("ComboAlignment"), QStringLiteral("&Выравнивание:"), AlignmentTexts,
             [this](int index) { editItem->Alignment = std::uint8_t(index); });
    labelControlSize = new QLabel(QStringLiteral("Ширина и высота &элемента ввода:"));
    labelControlSize->setObjectName(QStringLiteral("LabelControlSize"));
    layout.addWidget(labelControlSize);
    auto *sizes = new QHBoxLayout;
    editControlWidth = AddIntegerEdit(*page, QStringLiteral("EditControlWidth"), 0, 10000,
                                      [this](qint64 value) { editItem->ControlWidth = std::int32_t(value); });
    editControlHeight = AddIntegerEdit(*page, QStringLiteral("EditControlHeight"), 0, 10000,
                                       [this](qint64 value) { editItem->ControlHeight = std::int32_t(value); });
    labelControlSize->setBuddy(editControlWidth);
    sizes->addWidget(editControlWidth);
    sizes->addWidget(editControlHeight);
    layout.addLayout(sizes);
    QComboBox *fieldName = AddCombo(layout, QStringLiteral("ComboFieldName"), QStringLiteral("&Имя поля набора данных:"),
                                    SortedFieldNames(dataSource), [](int) {});
    fieldName->setEditable(true);
    // Picking a row and typing a name both change the current text, so this one handler stores
    // both and the index writer above stays empty.
    connect(fieldName, &QComboBox::currentTextChanged, this, [this](const QString &text) {
        if (loading)
            return;
        editItem->FieldName = text;
        RefreshExample();
    });
    AddCaptioned(layout, QStringLiteral("&Ширина колонки:"),
                 AddIntegerEdit(*page, QStringLiteral("EditColumnWidth"), 0, 10000,
                                [this](qint64 value) { editItem->ColumnWidth = std::int32_t(value); }));
    AddEdit(layout, QStringLiteral("EditColumnName"), QStringLiteral("Имя &колонки:"),
            [this](const QString &text) { editItem->ColumnName = text; });
    auto *group = new QGroupBox(QStringLiteral("Свойства поля"));
    auto *flags = new QVBoxLayout(group);
    // The flag goes to savedVisible and not to the working item. The working item stays visible so
    // that the example can show it even when the real item is hidden.
    AddCheck(*flags, QStringLiteral("CheckVisible"), QStringLiteral("Види&мо в диалоге/таблице"),
             [this](bool checked) { savedVisible = checked; });
    AddCheck(*flags, QStringLiteral("CheckReadOnly"), QStringLiteral("&Доступно только для чтения"),
             [this](bool checked) { editItem->ReadOnly = checked; });
    AddCheck(*flags, QStringLiteral("CheckRequired"), QStringLiteral("&Обязательно для ввода"),
             [this](bool checked) { editItem->Required = checked; });
    layout.addWidget(group);
    layout.addStretch();
}

// Builds one radio button for each row of InputMethods. The buttons share the group box as their
// parent, and that is what makes them exclude each other. Each is also recorded with its view so
// that Load can check the right one.
void TBrowserItemForm::BuildInputMethodSheet()
{
    QWidget *page = AddSheet(ItemSheetCount, QStringLiteral("SheetInputMethod"), QStringLiteral("Способ ввода"));
    auto *group = new QGroupBox(QStringLiteral("Способ ввода"));
    auto *buttons = new QVBoxLayout(group);
    for (const InputMethod &method : InputMethods) {
        auto *button = new QRadioButton(QString::fromUtf16(method.caption));
        button->setObjectName(QLatin1String(method.name));
        button->setIcon(SharedIcon(FieldViewImageIndex(method.view)));
        buttons->addWidget(button);
        inputMethods.emplace_back(method.view, button);
        const TBrowserFieldView view = method.view;
        // clicked is not emitted by setChecked, so checking a button in Load does not switch the
        // view; Load calls ChooseInputMethod itself. The view is captured by value because the
        // loop variable does not live on.
        connect(button, &QRadioButton::clicked, this, [this, view] { ChooseInputMethod(view); });
    }
    page->layout()->addWidget(group);
}

// Builds the sheet for text input. The list of a combo comes either from the memo's lines or from
// a field of a chosen dataset; UpdateSourceStates enables the one that applies.
void TBrowserItemForm::BuildTextSheet()
{
    auto &layout = *static_cast<QVBoxLayout *>(AddSheet(isText, QStringLiteral("SheetText"), QStringLiteral("Текст"))->layout());
    AddMemo(layout, QStringLiteral("MemoComboItems"), QStringLiteral("Набор строк &списка:"),
            [this](const QStringList &lines) { editItem->SetComboItems(lines); });
    comboSource = AddSourceSelectors(layout, QStringLiteral("Combo"), QStringLiteral("(Прямое задание)"), false);
    comboSource->SetFieldCombos({AddFieldCombo(layout, QStringLiteral("ComboFieldSelector"),
                                               QStringLiteral("&Поле справочника для списка:"),
                                               [this](const QString &text) { editItem->ComboField = text; })});
    // The three ids are stored together, since a change in one selector may alter the others. The
    // states are updated before the refresh because the dataset decides between the memo and the
    // field selector.
    comboSource->OnChange = [this] {
        editItem->ComboInterfaceID = comboSource->InterfaceId();
        editItem->ComboDatabaseID = comboSource->DatabaseId();
        editItem->ComboDatasetID = comboSource->DatasetId();
        UpdateSourceStates();
        RefreshExample();
    };
    editEditFormat = AddEdit(layout, QStringLiteral("EditEditFormat"), QStringLiteral("&Формат редактирования:"),
                             [this](const QString &text) { editItem->EditFormat = text; });
    auto *change = new QPushButton(QStringLiteral("&Изменить..."));
    change->setObjectName(QStringLiteral("ButtonEditFormat"));
    connect(change, &QPushButton::clicked, this, [this] { EditFormatMask(); });
    layout.addWidget(change);
}

// Builds the integer and float sheets. Both show the item's single RangeCheck and DisplayFormat,
// so each has its own copy of those controls, and the two lambdas make a copy and keep it in step
// with its twin. They return the group's layout so that more rows can be added below.
void TBrowserItemForm::BuildNumberSheets()
{
    auto range = [this](QVBoxLayout &layout, const QString &prefix) {
        auto *group = new QGroupBox(QStringLiteral("Диапазон допустимых значений"));
        auto *rows = new QVBoxLayout(group);
        rangeBoxes.push_back(AddCheck(*rows, QStringLiteral("CheckRange") + prefix,
                                      QStringLiteral("&Проверять диапазон значений"), [this](bool checked) {
                                          editItem->RangeCheck = checked;
                                          // The twin box follows with loading set, so its toggled
                                          // signal does not write again. The previous value is put
                                          // back rather than false, which keeps such blocks
                                          // correct when they are nested.
                                          const bool was = std::exchange(loading, true);
                                          SetChecked(rangeBoxes, checked);
                                          loading = was;
                                      }));
        layout.addWidget(group);
        return rows;
    };
    auto format = [this](QVBoxLayout &layout, const QString &prefix) {
        auto *group = new QGroupBox(QStringLiteral("&Формат отображения чисел"));
        auto *rows = new QVBoxLayout(group);
        auto *edit = new QLineEdit;
        edit->setObjectName(QStringLiteral("EditDisplayFormat") + prefix);
        rows->addWidget(edit);
        formatEdits.push_back(edit);
        connect(edit, &QLineEdit::textChanged, this, [this](const QString &text) {
            if (loading)
                return;
            editItem->DisplayFormat = text;
            // The other edit takes the same text with loading set; without it the change would
            // come back through this handler. The edit being typed in is in the list too, but
            // setting an equal text emits no signal.
            const bool was = std::exchange(loading, true);
            for (QLineEdit *other : formatEdits)
                other->setText(text);
            loading = was;
            RefreshExample();
        });
        layout.addWidget(group);
        return rows;
    };

    QWidget *integers = AddSheet(isInteger, QStringLiteral("SheetInteger"), QStringLiteral("Целые"));
    auto &intLayout = *static_cast<QVBoxLayout *>(integers->layout());
    QVBoxLayout *intRange = range(intLayout, QStringLiteral("Integer"));
    // The limits are those of std::int32_t, the type the value is cast to.
    AddCaptioned(*intRange, QStringLiteral("&Минимальное значение:"),
                 AddIntegerEdit(*integers, QStringLiteral("EditMinIntValue"), INT32_MIN, INT32_MAX,
                                [this](qint64 value) { editItem->MinIntValue = std::int32_t(value); }));
    AddCaptioned(*intRange, QStringLiteral("М&аксимальное значение:"),
                 AddIntegerEdit(*integers, QStringLiteral("EditMaxIntValue"), INT32_MIN, INT32_MAX,
                                [this](qint64 value) { editItem->MaxIntValue = std::int32_t(value); }));
    format(intLayout, QStringLiteral("Integer"))
        ->addWidget(new QLabel(QStringLiteral("    P.S. Допустимые символы: [0], [#], [.], [,], [E+], [E-], "
                                              "[e+], [e-], [\"xxx\"], ['xxx'], [;]")));

    QWidget *floats = AddSheet(isFloat, QStringLiteral("SheetFloat"), QStringLiteral("Вещественные"));
    auto &floatLayout = *static_cast<QVBoxLayout *>(floats->layout());
    QVBoxLayout *floatFormat = format(floatLayout, QStringLiteral("Float"));
    AddCaptioned(*floatFormat, QStringLiteral("Число &цифр после запятой:"),
                 AddIntegerEdit(*floats, QStringLiteral("EditPrecision"), 2, 20,
                                [this](qint64 value) { editItem->Precision = std::int32_t(value); }));
    QVBoxLayout *floatRange = range(floatLayout, QStringLiteral("Float"));
    // The two bounds differ only in object name and target field, so a pointer to member selects
    // the field. Both names must stay as LoadControls spells them.
    for (const auto &bound : {std::pair{"EditMinFloatValue", &TBrowserItem::MinFloatValue},
                              std::pair{"EditMaxFloatValue", &TBrowserItem::MaxFloatValue}}) {
        double TBrowserItem::*field = bound.second;
        auto *edit = new TFloatEdit(floats);
        edit->setObjectName(QLatin1String(bound.first));
        // edit and field are captured by value, so each handler keeps the edit and the item field
        // of its own pass through the loop.
        connect(edit, &QLineEdit::textChanged, this, [this, edit, field] {
            if (loading)
                return;
            editItem->*field = double(edit->GetValue());
            RefreshExample();
        });
        floatRange->addWidget(edit);
    }
}

// Builds the date and time sheet. The rows of both combos are stored as their index, so their
// order is part of the saved item.
void TBrowserItemForm::BuildDateTimeSheet()
{
    auto &layout = *static_cast<QVBoxLayout *>(AddSheet(isDateTime, QStringLiteral("SheetDateTime"), QStringLiteral("Дата/время"))->layout());
    AddCombo(layout, QStringLiteral("ComboDateTimeStyle"), QStringLiteral("&Тип данных:"),
             {QStringLiteral("Дата и время"), QStringLiteral("Только время"), QStringLiteral("Только дата")},
             [this](int index) {
                 editItem->DateTimeStyle = std::uint8_t(index);
                 // Row 2 is the date-only style, where the precision of the time has no use. The
                 // handler reads comboTimeView and labelTimeView from the form when it runs, so it
                 // may be connected before they are set below.
                 comboTimeView->setEnabled(index != 2);
                 labelTimeView->setEnabled(index != 2);
             });
    comboTimeView = AddCombo(layout, QStringLiteral("ComboTimeView"), QStringLiteral("Точность представления  времени:"),
                             {QStringLiteral("ЧЧ:ММ - минуты"), QStringLiteral("ЧЧ:ММ:СС - секунды"),
                              QStringLiteral("ЧЧ:ММ:СС.МММ - миллисекунды")},
                             [this](int index) { editItem->TimeView = std::uint8_t(index); });
    // AddCombo returns the combo and not its label, so the label is looked up by its derived name.
    // It is found already here because the layout has made it a child of the page.
    labelTimeView = findChild<QLabel *>(QStringLiteral("LabelComboTimeView"));
    layout.addStretch();
}

// Builds the sheet for a drop-down list. Shown texts and stored values come either from the two
// memos or from two fields of a chosen dataset, and UpdateSourceStates enables one pair or the
// other.
void TBrowserItemForm::BuildDropDownSheet()
{
    auto &layout = *static_cast<QVBoxLayout *>(AddSheet(isDropDown, QStringLiteral("SheetDropDown"), QStringLiteral("Выпадающий список"))->layout());
    AddMemo(layout, QStringLiteral("MemoRadioItems"), QStringLiteral("&Текст, отображае- мый на кнопках:"),
            [this](const QStringList &lines) { editItem->SetRadioItems(lines); });
    AddMemo(layout, QStringLiteral("MemoRadioValues"), QStringLiteral("&Соответствующие значения из таблицы:"),
            [this](const QStringList &lines) { editItem->SetRadioValues(lines); });
    radioSource = AddSourceSelectors(layout, QStringLiteral("Radio"), QStringLiteral("(Прямое задание)"), true);
    // The first combo names the field with the shown texts, the second the field with the stored
    // values. The second has an empty caption, as the first one's caption speaks for both.
    radioSource->SetFieldCombos(
        {AddFieldCombo(layout, QStringLiteral("RadioItemsFieldSelector"), QStringLiteral("&Поля для отображения и со значениями:"),
                       [this](const QString &text) { editItem->RadioItemsField = text; }),
         AddFieldCombo(layout, QStringLiteral("RadioValuesFieldSelector"), QString(),
                       [this](const QString &text) { editItem->RadioValuesField = text; })});
    radioSource->OnChange = [this] {
        editItem->RadioInterfaceID = radioSource->InterfaceId();
        editItem->RadioDatabaseID = radioSource->DatabaseId();
        editItem->RadioDatasetID = radioSource->DatasetId();
        UpdateSourceStates();
        RefreshExample();
    };
}

// Builds the sheet for a check box. The item keeps each set of texts as one semicolon-separated
// string, while the memos show one text on each line; the lists are joined when written and split
// when loaded.
void TBrowserItemForm::BuildCheckSheet()
{
    auto &layout = *static_cast<QVBoxLayout *>(AddSheet(isCheck, QStringLiteral("SheetCheck"), QStringLiteral("Переключатель"))->layout());
    memoChecked = AddMemo(layout, QStringLiteral("MemoValueChecked"),
                          QStringLiteral("Значения в таблице, воспринимаемые как логическая \"&Истина\":"),
                          [this](const QStringList &lines) { editItem->ValueChecked = JoinSemicolonList(lines); });
    memoUnchecked = AddMemo(layout, QStringLiteral("MemoValueUnchecked"),
                            QStringLiteral("Значения в таблице, воспринимаемые как логическая \"&Ложь\":"),
                            [this](const QStringList &lines) { editItem->ValueUnchecked = JoinSemicolonList(lines); });
    layout.addWidget(new QLabel(QStringLiteral("       P.S. При изменении значения в таб- лицу будет посылаться "
                                               "первое из значе- ний из списка.")));
    auto *defaults = new QPushButton(QStringLiteral("&Установить по умолчанию"));
    defaults->setObjectName(QStringLiteral("ButtonDefaultValues"));
    // Puts in the default texts for both states, replacing what the memos held.
    connect(defaults, &QPushButton::clicked, this, [this] {
        editItem->ValueChecked = QStringLiteral("True;T;Yes;Y;Ok");
        editItem->ValueUnchecked = QStringLiteral("False;F;No;N;None");
        // The item already has the new strings, so the memos are filled with loading set. Their
        // handlers would otherwise join the lines back into the item and rebuild the example for
        // each memo, instead of once at the end.
        const bool was = std::exchange(loading, true);
        memoChecked->setPlainText(SplitSemicolonList(editItem->ValueChecked).join(QLatin1Char('\n')));
        memoUnchecked->setPlainText(SplitSemicolonList(editItem->ValueUnchecked).join(QLatin1Char('\n')));
        loading = was;
        RefreshExample();
    });
    layout.addWidget(defaults);
}

// Builds the lookup sheet: the source, its key field, the fields to show, and the drop-down's
// alignment and width. The other lookup settings are edited in a dialog of their own.
void TBrowserItemForm::BuildLookupSheet()
{
    QWidget *page = AddSheet(isLookup, QStringLiteral("SheetLookup"), QStringLiteral("Справочник"));
    auto &layout = *static_cast<QVBoxLayout *>(page->layout());
    lookupSource = AddSourceSelectors(layout, QStringLiteral("Lookup"), QString(), false);
    TDataFieldSelector *keyField = AddFieldCombo(layout, QStringLiteral("LookupKeyFieldSelector"), QStringLiteral("&Поле для связи:"),
                                        [this](const QString &text) { editItem->LookupKeyField = text; });
    QPlainTextEdit *listMemo = AddMemo(layout, QStringLiteral("MemoLookupListField"), QStringLiteral("Поля справочника для &отображения:"),
                                       [this](const QStringList &lines) { editItem->LookupListField = JoinSemicolonList(lines); });
    // This combo stores nothing. It only offers the dataset's field names to the two buttons
    // below, which copy them into the memo.
    TDataFieldSelector *fieldList = AddFieldCombo(layout, QStringLiteral("LookupFieldList"), QString(), [](const QString &) {});
    lookupSource->SetFieldCombos({keyField, fieldList});
    lookupSource->OnChange = [this] {
        editItem->LookupInterfaceID = lookupSource->InterfaceId();
        editItem->LookupDatabaseID = lookupSource->DatabaseId();
        editItem->LookupDatasetID = lookupSource->DatasetId();
        UpdateSourceStates();
        RefreshExample();
    };
    auto *addField = new QPushButton(QStringLiteral("&Добавить"));
    addField->setObjectName(QStringLiteral("ButtonAddLookupField"));
    // Appending to the memo fires its text signal, and the memo's handler stores LookupListField
    // and refreshes the example. The button therefore does not write to the item.
    connect(addField, &QPushButton::clicked, this, [listMemo, fieldList] {
        if (!fieldList->currentText().isEmpty())
            listMemo->appendPlainText(fieldList->currentText());
    });
    auto *allFields = new QPushButton(QStringLiteral("&Все"));
    allFields->setObjectName(QStringLiteral("ButtonAllLookupFields"));
    // Replaces the memo's lines with all names in the combo, in the combo's order. Fields added
    // earlier are dropped, not merged.
    connect(allFields, &QPushButton::clicked, this, [listMemo, fieldList] {
        QStringList names;
        for (int i = 0; i < fieldList->count(); ++i)
            names.append(fieldList->itemText(i));
        listMemo->setPlainText(names.join(QLatin1Char('\n')));
    });
    layout.addWidget(addField);
    layout.addWidget(allFields);
    AddCombo(layout, QStringLiteral("ComboDropDownAlign"), QStringLiteral("Положение и &ширина при выпадении:"),
             AlignmentTexts, [this](int index) { editItem->DropDownAlign = std::uint8_t(index); });
    layout.addWidget(AddIntegerEdit(*page, QStringLiteral("EditDropDownWidth"), 0, 10000,
                                    [this](qint64 value) { editItem->DropDownWidth = std::int32_t(value); }));
    auto *params = new QPushButton(QStringLiteral("Параметры..."));
    params->setObjectName(QStringLiteral("ButtonLookupParams"));
    connect(params, &QPushButton::clicked, this, [this] {
        if (EditLookupParams(*editItem))
            RefreshExample();
    });
    layout.addWidget(params);
}

// Builds the plain memo sheet and the RTF sheet. Word wrap, scroll bars and font belong to the
// item, not to a sheet, so the same group is made twice and the boxes are collected in lists that
// are set together.
void TBrowserItemForm::BuildMemoSheets()
{
    auto editorGroup = [this](QVBoxLayout &layout, const QString &prefix) {
        auto *group = new QGroupBox(QStringLiteral("Параметры редактора"));
        auto *rows = new QVBoxLayout(group);
        wordWrapBoxes.push_back(AddCheck(*rows, QStringLiteral("CheckWordWrap") + prefix, QStringLiteral("&Переносить слова"),
                                         [this](bool checked) { SetWordWrap(checked); }));
        // Each scroll bar box passes its own new state and reads the other bar's state from the
        // item, because MemoScrollBars holds both in one value.
        horizontalBoxes.push_back(AddCheck(*rows, QStringLiteral("CheckHorzScroll") + prefix,
                                           QStringLiteral("&Горизонтальная полоса прокрутки"), [this](bool checked) {
                                               SetScrollBars(checked, HasVerticalBar(editItem->MemoScrollBars));
                                           }));
        verticalBoxes.push_back(AddCheck(*rows, QStringLiteral("CheckVertScroll") + prefix,
                                         QStringLiteral("&Вертикальная полоса прокрутки"), [this](bool checked) {
                                             SetScrollBars(HasHorizontalBar(editItem->MemoScrollBars), checked);
                                         }));
        layout.addWidget(group);
        AddFontButton(layout, prefix);
        return rows;
    };
    auto &memo = *static_cast<QVBoxLayout *>(AddSheet(isMemo, QStringLiteral("SheetMemo"), QStringLiteral("Редактор"))->layout());
    editorGroup(memo, QStringLiteral("Memo"));
    auto &rtf = *static_cast<QVBoxLayout *>(AddSheet(isRichText, QStringLiteral("SheetRichText"), QStringLiteral("RTF-редактор"))->layout());
    QVBoxLayout *rows = editorGroup(rtf, QStringLiteral("Rtf"));
    // Automatic display is also offered on the image sheet. Both boxes are in autoDisplayBoxes,
    // and the one that is clicked sets the other with loading on.
    autoDisplayBoxes.push_back(AddCheck(*rows, QStringLiteral("CheckAutoDisplayRtf"), QStringLiteral("&Автоматическая отрисовка"),
                                        [this](bool checked) {
                                            editItem->AutoDisplay = checked;
                                            const bool was = std::exchange(loading, true);
                                            SetChecked(autoDisplayBoxes, checked);
                                            loading = was;
                                        }));
    AddCheck(*rows, QStringLiteral("CheckRtfPlainText"), QStringLiteral("Плоский &текст"),
             [this](bool checked) { editItem->RtfPlainText = checked; });
    AddCheck(*rows, QStringLiteral("CheckRtfHideScrollers"), QStringLiteral("&Скрывать полосы прокрутки"),
             [this](bool checked) { editItem->RtfHideScrollers = checked; });
}

// Builds the image sheet. Its automatic display box shares the AutoDisplay field with the RTF
// sheet, so it goes into the same list and is kept in step in the same way.
void TBrowserItemForm::BuildImageSheet()
{
    auto &layout = *static_cast<QVBoxLayout *>(AddSheet(isImage, QStringLiteral("SheetImage"), QStringLiteral("Изображение"))->layout());
    auto *group = new QGroupBox(QStringLiteral("Параметры просмотра"));
    auto *rows = new QVBoxLayout(group);
    AddCheck(*rows, QStringLiteral("CheckImageCenter"), QStringLiteral("&Центрирование изображения"),
             [this](bool checked) { editItem->ImageCenter = checked; });
    AddCheck(*rows, QStringLiteral("CheckImageStretch"), QStringLiteral("&Растяжение изображения"),
             [this](bool checked) { editItem->ImageStretch = checked; });
    autoDisplayBoxes.push_back(AddCheck(*rows, QStringLiteral("CheckAutoDisplayImage"), QStringLiteral("&Автоматическая отрисовка"),
                                        [this](bool checked) {
                                            editItem->AutoDisplay = checked;
                                            const bool was = std::exchange(loading, true);
                                            SetChecked(autoDisplayBoxes, checked);
                                            loading = was;
                                        }));
    layout.addWidget(group);
}

// Builds the binary view sheet. At least one column is asked for, unlike the other sizes, which
// may be 0.
void TBrowserItemForm::BuildBinarySheet()
{
    QWidget *page = AddSheet(isBinary, QStringLiteral("SheetBinary"), QStringLiteral("Двоичный просмотр"));
    auto &layout = *static_cast<QVBoxLayout *>(page->layout());
    AddCaptioned(layout, QStringLiteral("&Число колонок:"),
                 AddIntegerEdit(*page, QStringLiteral("EditBytePerRow"), 1, 10000,
                                [this](qint64 value) { editItem->BinaryBytePerRow = std::int32_t(value); }));
    auto *group = new QGroupBox(QStringLiteral("Параметры редактора"));
    auto *rows = new QVBoxLayout(group);
    // The position in this table is the bit number in BinaryOptions. LoadControls reads the same
    // boxes back with the masks 1, 2 and 4, so both places must change together.
    const std::pair<const char *, const char16_t *> bits[] = {{"CheckShowAddress", u"Показывать &адрес"},
                                                              {"CheckShowText", u"Показывать &текст"},
                                                              {"CheckDots", u"&Символы меньше 20h как точки"}};
    for (int bit = 0; bit < 3; ++bit)
        AddCheck(*rows, QLatin1String(bits[bit].first), QString::fromUtf16(bits[bit].second), [this, bit](bool checked) {
            // Bit 2 gives the mask 4. Checking it turns options 3 into 7; clearing bit 1 (mask 2)
            // from 7 leaves 5, and the other flags are kept.
            const auto mask = std::uint8_t(1u << bit);
            editItem->BinaryOptions = checked ? (editItem->BinaryOptions | mask) : (editItem->BinaryOptions & ~mask);
        });
    layout.addWidget(group);
    AddFontButton(layout, QStringLiteral("Binary"));
}

// Adds a button that edits the working item's font. The suffix keeps the object names apart, since
// the memo, RTF and binary sheets each have such a button.
void TBrowserItemForm::AddFontButton(QVBoxLayout &layout, const QString &suffix)
{
    auto *font = new QPushButton(QStringLiteral("&Шрифт..."));
    font->setObjectName(QStringLiteral("ButtonFont") + suffix);
    connect(font, &QPushButton::clicked, this, [this] {
        if (EditItemFont(*editItem))
            RefreshExample();
    });
    layout.addWidget(font);
}

// Builds the sheet for subtables and links: the kind of link, the frame for the default link, and
// a button for links by condition.
void TBrowserItemForm::BuildLinkSheet()
{
    auto &layout = *static_cast<QVBoxLayout *>(AddSheet(isLink, QStringLiteral("SheetLink"), QStringLiteral("Связь"))->layout());
    AddCombo(layout, QStringLiteral("ComboSubMode"), QStringLiteral("&Тип связи:"), LinkKindTexts,
             [this](int index) {
                 editItem->SubMode = std::uint8_t(index);
                 // The frame has to know the link kind as well. It is created after this combo,
                 // which works because AddCombo connects the handler only once the rows are in.
                 linkFrame->SetSubMode(index);
             });
    linkFrame = new TBrowserLinkFrame;
    layout.addWidget(linkFrame);
    auto *links = new QPushButton(QStringLiteral("Cвяз&и по условиям..."));
    links->setObjectName(QStringLiteral("ButtonLinks"));
    connect(links, &QPushButton::clicked, this, [this] { EditLinks(); });
    layout.addWidget(links);
    layout.addStretch();
}

// Copies an item into the working item and shows it. It must run before the dialog is shown and
// before Store, which hands back the working item and savedVisible. While the form is hidden the
// refreshes do nothing, and showEvent makes up for them.
void TBrowserItemForm::Load(const TBrowserItem &item)
{
    editItem->Assign(item);
    // The real flag is set aside before the working item is made visible for the example.
    // LoadControls shows savedVisible in the box, so this has to come first.
    savedVisible = editItem->Visible;
    editItem->Visible = true;
    LoadControls();
    const TBrowserFieldView view = OpeningFieldView(editItem->FieldView);
    bool checked = false;
    // Looks for the button of the view to open with. Checking it clears the others but does not
    // emit clicked, so the view is applied below.
    for (auto &[method, button] : inputMethods)
        if (method == view) {
            button->setChecked(true);
            checked = true;
        }
    // ChooseInputMethod also stores the view, so when a button was found the working item takes
    // the view from OpeningFieldView. When there is none, no button is checked here and the item
    // keeps its own view.
    if (checked)
        ChooseInputMethod(view);
    else
        ChooseInputMethod(editItem->FieldView);
    LoadLinkFrame();
    // The handler is attached after the frame is first filled, so this filling is not taken for an
    // edit. From then on a change in the frame is copied into DefaultLink.
    linkFrame->OnModified = [this](QObject *) {
        linkFrame->GetLink(editItem->DefaultLink);
        RefreshExample();
    };
    example->SetStyle(bsList);
    example->SetListDelimiterPos(120);
    example->SetReadOnly(false);
    pages->setCurrentIndex(0);
}

// Fills the controls from the working item, with loading set throughout. Without it each control
// would write back what it shows, including the row 0 that stands in for an index out of range,
// and ask for a refresh.
void TBrowserItemForm::LoadControls()
{
    const bool was = std::exchange(loading, true);
    // This is a reference to the working item, not a copy, so values written to editItem further
    // down are seen through it.
    const TBrowserItem &item = *editItem;
    // These helpers find a control by its object name and use it without a check. A name that no
    // Build method has given would mean a null pointer here.
    auto text = [this](const char *name, const QString &value) {
        findChild<QLineEdit *>(QLatin1String(name))->setText(value);
    };
    auto box = [this](const char *name, bool value) { findChild<QCheckBox *>(QLatin1String(name))->setChecked(value); };
    auto index = [this](const char *name, int value) { findChild<QComboBox *>(QLatin1String(name))->setCurrentIndex(value); };
    auto integer = [this](const char *name, qint64 value) { findChild<TIntegerEdit *>(QLatin1String(name))->SetValue(value); };
    auto lines = [this](const char *name, const QStringList &value) {
        findChild<QPlainTextEdit *>(QLatin1String(name))->setPlainText(value.join(QLatin1Char('\n')));
    };
    text("EditDisplayName", item.DisplayName);
    text("EditDefaultValue", item.DefaultValue);
    // An alignment outside 0 to 2 is shown as row 0 but not changed: a stored 7 stays 7 until the
    // user picks another row. The other combos below treat their values in the same way.
    index("ComboAlignment", item.Alignment < 3 ? item.Alignment : 0);
    integer("EditControlWidth", item.ControlWidth);
    integer("EditControlHeight", item.ControlHeight);
    findChild<QComboBox *>(QStringLiteral("ComboFieldName"))->setEditText(item.FieldName);
    integer("EditColumnWidth", item.ColumnWidth);
    text("EditColumnName", item.ColumnName);
    box("CheckVisible", savedVisible);
    box("CheckReadOnly", item.ReadOnly);
    box("CheckRequired", item.Required);
    lines("MemoComboItems", item.ComboItems);
    text("EditEditFormat", item.EditFormat);
    // Controls that exist on more than one sheet are set through their lists, so the copies start
    // out equal.
    SetChecked(rangeBoxes, item.RangeCheck);
    integer("EditMinIntValue", item.MinIntValue);
    integer("EditMaxIntValue", item.MaxIntValue);
    for (QLineEdit *edit : formatEdits)
        edit->setText(item.DisplayFormat);
    integer("EditPrecision", item.Precision);
    findChild<TFloatEdit *>(QStringLiteral("EditMinFloatValue"))->SetValue(item.MinFloatValue);
    findChild<TFloatEdit *>(QStringLiteral("EditMaxFloatValue"))->SetValue(item.MaxFloatValue);
    index("ComboDateTimeStyle", item.DateTimeStyle < 3 ? item.DateTimeStyle : 0);
    index("ComboTimeView", item.TimeView < 3 ? item.TimeView : 0);
    // The combo's handler does nothing while loading, so the state that depends on the style is
    // set here as well.
    comboTimeView->setEnabled(item.DateTimeStyle != 2);
    labelTimeView->setEnabled(item.DateTimeStyle != 2);
    lines("MemoRadioItems", item.RadioItems);
    lines("MemoRadioValues", item.RadioValues);
    lines("MemoValueChecked", SplitSemicolonList(item.ValueChecked));
    lines("MemoValueUnchecked", SplitSemicolonList(item.ValueUnchecked));
    // The selectors need the current database and interface beside the stored ids. The same three
    // values are given to the link frame.
    const TLinkContext context{holder, currentDatabase, currentInterface};
    comboSource->Load(context, item.ComboInterfaceID, item.ComboDatabaseID, item.ComboDatasetID);
    findChild<QComboBox *>(QStringLiteral("ComboFieldSelector"))->setEditText(item.ComboField);
    radioSource->Load(context, item.RadioInterfaceID, item.RadioDatabaseID, item.RadioDatasetID);
    findChild<QComboBox *>(QStringLiteral("RadioItemsFieldSelector"))->setEditText(item.RadioItemsField);
    findChild<QComboBox *>(QStringLiteral("RadioValuesFieldSelector"))->setEditText(item.RadioValuesField);
    lookupSource->Load(context, item.LookupInterfaceID, item.LookupDatabaseID, item.LookupDatasetID);
    findChild<QComboBox *>(QStringLiteral("LookupKeyFieldSelector"))->setEditText(item.LookupKeyField);
    // The interface and database ids that the radio selectors settled on are taken into the item,
    // so the two agree even if the user does not touch the selectors.
    editItem->RadioInterfaceID = radioSource->InterfaceId();
    editItem->RadioDatabaseID = radioSource->DatabaseId();
    // This reads the datasets chosen in the selectors, so it has to follow the three Load calls.
    UpdateSourceStates();
    lines("MemoLookupListField", SplitSemicolonList(item.LookupListField));
    index("ComboDropDownAlign", item.DropDownAlign < 3 ? item.DropDownAlign : 0);
    integer("EditDropDownWidth", item.DropDownWidth);
    SetChecked(wordWrapBoxes, item.MemoWordWrap);
    // Sets both scroll bar lists, and also disables the word wrap boxes when the item has a
    // horizontal bar.
    ShowScrollBars();
    SetChecked(autoDisplayBoxes, item.AutoDisplay);
    box("CheckRtfPlainText", item.RtfPlainText);
    box("CheckRtfHideScrollers", item.RtfHideScrollers);
    box("CheckImageCenter", item.ImageCenter);
    box("CheckImageStretch", item.ImageStretch);
    integer("EditBytePerRow", item.BinaryBytePerRow);
    // The masks are those that BuildBinarySheet derives from the bit numbers 0, 1 and 2.
    box("CheckShowAddress", item.BinaryOptions & 1);
    box("CheckShowText", item.BinaryOptions & 2);
    box("CheckDots", item.BinaryOptions & 4);
    // A SubMode past the last text is shown as row 0. The frame is not told here, since the
    // combo's handler is silent; LoadLinkFrame passes the item's own value.
    index("ComboSubMode", item.SubMode < LinkKindTexts.size() ? item.SubMode : 0);
    loading = was;
}

// Enables the controls that fit the chosen sources. For the text and drop-down sheets a dataset
// enables the field selectors and disables the memos, and no dataset does the opposite. It changes
// no item data, so it can be called at any time once the sheets are built.
void TBrowserItemForm::UpdateSourceStates()
{
    auto enable = [this](const char *name, bool enabled) {
        // The control must exist under this name, as the result is used at once.
        QWidget *control = findChild<QWidget *>(QLatin1String(name));
        control->setEnabled(enabled);
        // Labels made by AddCombo have such a name and follow their control. For memos and buttons
        // nothing is found and only the control changes.
        if (auto *label = findChild<QLabel *>(QStringLiteral("Label") + QLatin1String(name)))
            label->setEnabled(enabled);
    };
    const bool pickSource = comboSource->Dataset() != nullptr;
    enable("ComboFieldSelector", pickSource);
    enable("MemoComboItems", !pickSource);
    const bool radioSourceChosen = radioSource->Dataset() != nullptr;
    enable("RadioItemsFieldSelector", radioSourceChosen);
    enable("RadioValuesFieldSelector", radioSourceChosen);
    enable("MemoRadioItems", !radioSourceChosen);
    enable("MemoRadioValues", !radioSourceChosen);
    TLinkedDataset *lookup = lookupSource->Dataset();
    for (const char *name : {"LookupKeyFieldSelector", "MemoLookupListField", "LookupFieldList",
                             "ButtonAddLookupField", "ButtonAllLookupFields"})
        enable(name, lookup != nullptr);
    // A chosen dataset is not enough for this button: it must also have lookup parameters. The
    // null test comes first because the dataset is dereferenced after it.
    enable("ButtonLookupParams", lookup && TBrowser::LookupParamsOf(*lookup));
}

// Makes a view the item's input method and adapts the form to it: the sheets shown, the size
// controls and the example. It is called by the radio buttons and by Load.
void TBrowserItemForm::ChooseInputMethod(TBrowserFieldView view)
{
    editItem->FieldView = view;
    // A hidden tab keeps its index, so indexOf works for sheets in either state. The general and
    // input method pages are not in sheets and stay visible.
    for (int sheet = 0; sheet < ItemSheetCount; ++sheet)
        pages->setTabVisible(pages->indexOf(sheets[std::size_t(sheet)]), SheetShownFor(TItemSheet(sheet), view));
    // Asked after the new view is stored, since the item itself answers. A kind of 0 hides the
    // size controls, 1 shows the width only, and 2 shows width and height.
    const int sizeKind = editItem->GetControlSizeKind();
    labelControlSize->setVisible(sizeKind > 0);
    editControlWidth->setVisible(sizeKind > 0);
    editControlHeight->setVisible(sizeKind == 2);
    labelControlSize->setText(sizeKind == 1 ? QStringLiteral("Ширина элемента ввода:")
                                            : QStringLiteral("Ширина и высота элемента ввода:"));
    RefreshExample();
}

// Stores both bars in the item's one value and brings the boxes on both editor sheets into line.
void TBrowserItemForm::SetScrollBars(bool horizontal, bool vertical)
{
    editItem->MemoScrollBars = ScrollBarsOf(horizontal, vertical);
    // Lines that wrap leave nothing to scroll sideways, so a horizontal bar turns wrapping off.
    // Removing the bar enables the wrap boxes again but does not turn wrapping back on.
    if (horizontal)
        editItem->MemoWordWrap = false;
    ShowScrollBars();
}

// Stores word wrap and copies it to the boxes of both editor sheets. It needs no check against the
// horizontal bar, because ShowScrollBars disables these boxes while that bar is on.
void TBrowserItemForm::SetWordWrap(bool wrap)
{
    editItem->MemoWordWrap = wrap;
    const bool was = std::exchange(loading, true);
    SetChecked(wordWrapBoxes, wrap);
    loading = was;
}

// Shows the item's scroll bars and word wrap in the boxes of both sheets. It reads only the item,
// so the item must be updated first, as SetScrollBars does.
void TBrowserItemForm::ShowScrollBars()
{
    // LoadControls calls this with loading already true. Putting back the old value instead of
    // false keeps the rest of that load silent.
    const bool was = std::exchange(loading, true);
    const bool horizontal = HasHorizontalBar(editItem->MemoScrollBars);
    SetChecked(horizontalBoxes, horizontal);
    SetChecked(verticalBoxes, HasVerticalBar(editItem->MemoScrollBars));
    SetChecked(wordWrapBoxes, editItem->MemoWordWrap);
    for (QCheckBox *box : wordWrapBoxes)
        box->setEnabled(!horizontal);
    loading = was;
}

// Edits the format in the mask dialog, starting from the text in the edit.
void TBrowserItemForm::EditFormatMask()
{
    QString mask;
    // EAbort ends the call quietly and leaves the edit and the item as they were. Other exceptions
    // pass through to the caller.
    try {
        EditMaskDialog(editEditFormat->text(), mask);
    } catch (const EAbort &) {
        return;
    }
    // The item is not written here: the new text fires the edit's own handler, which stores
    // EditFormat and refreshes the example. An unchanged mask fires nothing.
    editEditFormat->setText(mask);
}

// Opens the item's own editor for its conditional links. When that returns false the frame is left
// alone; otherwise it is filled again from the item.
void TBrowserItemForm::EditLinks()
{
    if (!editItem->EditLinks())
        return;
    const bool was = std::exchange(loading, true);
    LoadLinkFrame();
    loading = was;
}

// Shows the working item's default link and link kind in the frame. Load and EditLinks both use
// it, so the frame gets the same context and SubMode either way.
void TBrowserItemForm::LoadLinkFrame()
{
    linkFrame->SetLink(editItem->DefaultLink, {holder, currentDatabase, currentInterface});
    linkFrame->SetSubMode(editItem->SubMode);
}

// Builds the example when the form appears. Refreshes asked for while it was hidden were skipped,
// so this is where the loaded item first shows.
void TBrowserItemForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    example->Rebuild();
}

// Called after each edit. While the form is hidden it does nothing, which spares rebuilding during
// construction and Load.
void TBrowserItemForm::RefreshExample()
{
    if (isVisible())
        example->Rebuild();
}

// Copies the working item over the given one. The form itself is not changed, so it stays usable
// afterwards.
void TBrowserItemForm::Store(TBrowserItem &item) const
{
    item.Assign(*editItem);
    // Assign has just brought over the working item's Visible, which Load set to true for the
    // example. The user's choice has to be put in after it.
    item.Visible = savedVisible;
}

// Runs the dialog for one item and returns true when the item was updated. The form and its
// working copy last only for this call.
bool EditBrowserItem(TBrowserItem &item, TDataSource *dataSource, TLinkedDataset *linkedDataset,
                     TDatabaseInterfaceHolder *holder)
{
    TBrowserItemForm form(dataSource, linkedDataset, holder);
    form.Load(item);
    // A dialog that is not accepted ends here, before Store, so the caller's item keeps its old
    // values and nobody is notified.
    if (!RunItemDialog(form))
        return false;
    form.Store(item);
    // The owner is told after Store, so its handler sees the new values. An item without an owner,
    // an owner whose browser is not a TBrowser, or a browser without a handler is passed over, and
    // the result is still true.
    if (TBrowserItems *owner = item.Owner())
        if (auto *browser = dynamic_cast<TBrowser *>(owner->Browser()); browser && browser->OnAfterEdit)
            browser->OnAfterEdit(*browser, &item);
    return true;
}

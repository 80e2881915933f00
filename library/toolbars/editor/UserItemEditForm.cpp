/*
 * Lets the user pick the command behind a toolbar button, first by category and then by command,
 * and edit the button's text, hint, icon and check state. The constructor builds the controls and
 * fills the category combo, Show selects the item's command and loads its texts, and Store reads
 * the controls back. Both combos are tied by position to the lists categories and commands, so a
 * list and its combo have to be filled together. A category change refills the commands and goes
 * on to ComboMacroChange, which goes on to CheckBoxCheckClick. EditUserItem runs the whole
 * sequence.
 */
#include "library/toolbars/editor/UserItemEditForm.h"

#include "library/toolbars/actions/ActionList.h"
#include "library/toolbars/config/DocToolbars.h"
#include "library/toolbars/editor/ImageListSelectForm.h"

#include "library/controls/combos/ComboEditEx.h"
#include "library/controls/drawing/ImageListBox.h"
#include "library/controls/edits/TextEdit.h"
#include "library/map/modes/ModeHandlerInfo.h"
#include "library/map/view/ContainerModeHandler.h"
#include "library/trees/images/SharedImageList.h"
#include "platform/ui/drawing/CustomImageList.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The picture for commands with neither an action nor a handler, and the one a reset gives to
// macros.
constexpr int MacroImage = 1096;

// A missing list or a null picture gives an empty icon, so the combo entry still appears, with its
// text only.
QIcon ImageIcon(const TCustomImageList *images, int index)
{
    const QImage image = images ? images->Image(index) : QImage();
    return image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image));
}

// Returns the control with its own type, so that creating, naming and storing it fit in one
// expression.
template <class Control> Control *Named(Control *control, const char *name)
{
    control->setObjectName(QString::fromLatin1(name));
    return control;
}
}

TToolbarUserItemEditForm::TToolbarUserItemEditForm(const TCommandSources &sources, TCustomImageList *images,
                                                   QWidget *parent)
    : QDialog(parent), sources(sources), images(images)
{
    setObjectName(QStringLiteral("ToolbarUserItemEditForm"));
    setWindowTitle(QStringLiteral("Свойства команды"));
    resize(291, 261);
    // Has to exist before the first AddLabel, which appends to layout().
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Категория выполняемой команды:"), this));
    comboItemType = Named(new TComboEditEx(this), "ComboItemType");
    comboItemType->setMaxVisibleItems(8);
    layout->addWidget(comboItemType);
    labelCommand = AddLabel(QStringLiteral("Выполняемая команда:"));
    comboMacro = Named(new TComboEditEx(this), "ComboMacro");
    comboMacro->setMaxVisibleItems(8);
    layout->addWidget(comboMacro);
    labelName = AddLabel(QStringLiteral("Название на панели инструментов:"));
    editName = Named(new TTextEdit(this), "EditName");
    editNameMode = Named(new QLineEdit(this), "EditNameMode");
    editNameMode->setEnabled(false);
    editNameMode->hide();
    layout->addWidget(editName);
    layout->addWidget(editNameMode);
    labelHint = AddLabel(QStringLiteral("Всплывающая подсказка:"));
    memoHint = Named(new QPlainTextEdit(this), "MemoHint");
    memoHintMode = Named(new QPlainTextEdit(this), "MemoHintMode");
    memoHintMode->setEnabled(false);
    memoHintMode->hide();
    layout->addWidget(memoHint);
    layout->addWidget(memoHintMode);
    labelIcon = AddLabel(QStringLiteral("Иконка:"));
    imageListBox = Named(new TImageListBox(this), "ImageListBox");
    imageListBox->SetImages(GetSharedImageList());
    buttonIcon = Named(new QPushButton(QStringLiteral("Сменить..."), this), "ButtonIcon");
    layout->addWidget(imageListBox);
    layout->addWidget(buttonIcon);
    panelMode = Named(new QWidget(this), "PanelMode");
    imageListBoxMode = Named(new TImageListBox(panelMode), "ImageListBoxMode");
    imageListBoxMode->SetImages(GetSharedImageList());
    panelMode->hide();
    layout->addWidget(panelMode);
    checkBoxCheck = Named(new QCheckBox(QStringLiteral("Кнопка должна работать с залипанием"), this), "CheckBoxCheck");
    checkBoxGrouped = Named(new QCheckBox(QStringLiteral("Группировать с другими кнопками"), this), "CheckBoxGrouped");
    layout->addWidget(checkBoxCheck);
    layout->addWidget(checkBoxGrouped);
    buttonReset = Named(new QPushButton(QStringLiteral("По умолчанию"), this), "ButtonReset");
    auto *ok = Named(new QPushButton(QStringLiteral("ОК"), this), "ButtonOk");
    ok->setDefault(true);
    auto *cancel = Named(new QPushButton(QStringLiteral("Отмена"), this), "ButtonCancel");
    layout->addWidget(buttonReset);
    layout->addWidget(ok);
    layout->addWidget(cancel);

    // Required by the call but not used here: without an item there is nothing to select, and Show
    // asks for the positions again.
    int categoryIndex = -1;
    int commandIndex = -1;
    // Entry i of the combo is categories[i]; Category() relies on this order.
    categories = FillCommandCategories(sources, nullptr, categoryIndex, commandIndex);
    for (const TCommandCategory &category : categories)
        comboItemType->addItem(ImageIcon(GetSharedImageList(), category.ImageIndex), category.Name);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // activated and clicked come from the user's actions only, not from setCurrentIndex or
    // setChecked, which is why Show calls the handlers itself.
    connect(comboItemType, &QComboBox::activated, this, &TToolbarUserItemEditForm::ComboItemTypeChange);
    connect(comboMacro, &QComboBox::activated, this, &TToolbarUserItemEditForm::ComboMacroChange);
    connect(checkBoxCheck, &QCheckBox::clicked, this, &TToolbarUserItemEditForm::CheckBoxCheckClick);
    connect(buttonReset, &QPushButton::clicked, this, &TToolbarUserItemEditForm::ButtonResetClick);
    connect(buttonIcon, &QPushButton::clicked, this, &TToolbarUserItemEditForm::ButtonIconClick);
}

QLabel *TToolbarUserItemEditForm::AddLabel(const QString &caption)
{
    auto *label = new QLabel(caption, this);
    layout()->addWidget(label);
    return label;
}

// Points into categories, which is filled once in the constructor; nullptr when nothing is
// selected.
const TCommandCategory *TToolbarUserItemEditForm::Category() const
{
    const int index = comboItemType->currentIndex();
    return index >= 0 && index < categories.size() ? &categories[index] : nullptr;
}

// Points into commands, so the result must not be kept across ComboItemTypeChange, which replaces
// that list.
const TCommand *TToolbarUserItemEditForm::Command() const
{
    const int index = comboMacro->currentIndex();
    return index >= 0 && index < commands.size() ? &commands[index] : nullptr;
}

void TToolbarUserItemEditForm::Show(const TUserItem &item)
{
    imageListBox->SetImageIndex(item.ImageIndex);
    int categoryIndex = -1;
    int commandIndex = -1;
    // Only the two positions are wanted, and the returned list is dropped. They are applied to the
    // combo filled in the constructor, so the call has to give the categories in the same order
    // with an item as without one.
    FillCommandCategories(sources, &item, categoryIndex, commandIndex);
    comboItemType->setCurrentIndex(categoryIndex);
    // Fills the command combo for the category just set; before this, the command index would
    // refer to the previous list.
    ComboItemTypeChange();
    // A position beyond the list selects nothing: with 3 commands, index 4 becomes -1.
    comboMacro->setCurrentIndex(commandIndex < comboMacro->count() ? commandIndex : -1);
    ComboMacroChange();
    editName->SetText(item.Caption);
    memoHint->setPlainText(item.Hint);
    checkBoxCheck->setChecked(item.Check);
    checkBoxGrouped->setChecked(item.Grouped);
    // Runs last because the grouping box depends on the check state that was just loaded.
    CheckBoxCheckClick();
}

void TToolbarUserItemEditForm::Store(TUserItem &item) const
{
    item.ImageIndex = imageListBox->ImageIndex();
    item.Caption = editName->GetText();
    item.Hint = memoHint->toPlainText();
    // Defaults for the early return and for the cases below: without a category or command the
    // item is left as a document macro with an empty name.
    item.Kind = ikDocumentMacro;
    item.Name.clear();
    item.Check = checkBoxCheck->isChecked();
    item.Grouped = checkBoxGrouped->isChecked();
    const TCommandCategory *category = Category();
    const TCommand *command = Command();
    if (!category || !command)
        return;
    switch (category->Marker) {
    case cmDocumentMacros:
        item.Name = command->Caption;
        break;
    case cmSharedMacros:
        item.Kind = ikSharedMacro;
        item.Name = command->Caption;
        break;
    case cmViewModes:
        item.Kind = ikViewMode;
        // A mode is stored by its handler's name, not by the caption shown in the combo.
        item.Name = command->Handler ? command->Handler->GetName() : QString();
        break;
    case cmActions: {
        const QAction *action = command->Action;
        // Only a custom action is stored by its object name; any other leaves the name empty.
        item.Name = action && IsCustomAction(*action) ? action->objectName() : QString();
        // An action found in the sources' own list belongs to the document; any other, or a
        // missing list, makes the item a global action.
        const bool own = action && sources.ActionList && sources.ActionList->Actions().contains(action);
        item.Kind = own ? ikDocumentAction : ikGlobalAction;
        break;
    }
    }
}

void TToolbarUserItemEditForm::ComboItemTypeChange()
{
    const TCommandCategory *category = Category();
    if (!category) {
        editNameMode->hide();
        comboMacro->setEnabled(false);
        editName->setEnabled(false);
    } else {
        // Read before clear(), which resets the current index.
        const int previous = comboMacro->currentIndex();
        commands = FillCommandList(*category, sources, false);
        comboMacro->clear();
        for (const TCommand &command : commands) {
            int image = MacroImage;
            if (command.Action)
                image = ActionImageIndex(*command.Action);
            else if (command.Handler)
                image = GetModeImageIndex(*command.Handler);
            comboMacro->addItem(ImageIcon(GetSharedImageList(), image), command.Caption);
        }
        // Keeps the old position where the new list allows it: position 5 in a list of 3 becomes
        // 2, and -1 becomes 0. The empty list is handled apart because std::clamp needs its lower
        // bound not to exceed the upper one.
        comboMacro->setCurrentIndex(commands.isEmpty() ? -1 : std::clamp(previous, 0, int(commands.size()) - 1));
        comboMacro->setEnabled(comboMacro->currentIndex() >= 0);
        // Set for the lines that follow, which read the box's enabled state as "not a view mode";
        // ComboMacroChange then sets it anew.
        checkBoxCheck->setEnabled(category->Marker != cmViewModes);
        editNameMode->setVisible(!checkBoxCheck->isEnabled());
        CheckBoxCheckClick();
        editName->setEnabled(checkBoxCheck->isEnabled());
    }
    // The name edit's state decides for the whole group, so a view mode or a missing category
    // turns off the hint and icon controls as well.
    const bool named = editName->isEnabled();
    for (QWidget *control : {static_cast<QWidget *>(labelName), static_cast<QWidget *>(labelHint),
                             static_cast<QWidget *>(memoHint), static_cast<QWidget *>(imageListBox),
                             static_cast<QWidget *>(labelIcon), static_cast<QWidget *>(buttonIcon)})
        control->setEnabled(named);
    labelCommand->setEnabled(comboMacro->isEnabled());
    ComboMacroChange();
    comboMacro->update();
    // isHidden() tells what was set on the control itself. isVisible() would be false here while
    // the dialog is not yet on screen, as when Show runs before exec.
    memoHintMode->setVisible(!editNameMode->isHidden());
    panelMode->setVisible(!editNameMode->isHidden());
}

void TToolbarUserItemEditForm::ComboMacroChange()
{
    const TCommandCategory *category = Category();
    const TCommand *command = Command();
    // With a container the category at position 0 gets no check box; without one the limit is 0,
    // and only the empty selection, -1, falls below it.
    const int firstActionCategory = sources.Container ? 1 : 0;
    checkBoxCheck->setEnabled(buttonReset->isEnabled() && comboItemType->currentIndex() >= firstActionCategory);
    CheckBoxCheckClick();
    // Needs a selected command too, so an empty list of modes shows none of the Mode controls.
    const bool modeShown = !checkBoxCheck->isEnabled() && category && category->Marker == cmViewModes && command;
    editNameMode->setVisible(modeShown);
    if (modeShown && command->Handler) {
        editNameMode->setText(GetModeHint(*command->Handler));
        memoHintMode->setPlainText(GetModeButtonCaption(*command->Handler));
        imageListBoxMode->SetImageIndex(GetModeImageIndex(*command->Handler));
    }
    buttonReset->setEnabled(comboMacro->isEnabled() && command && !modeShown);
    memoHintMode->setVisible(modeShown);
    panelMode->setVisible(modeShown);
}

void TToolbarUserItemEditForm::CheckBoxCheckClick()
{
    // Disabling the box does not clear its tick, so Store still writes Grouped as it was last set.
    checkBoxGrouped->setEnabled(checkBoxCheck->isEnabled() && checkBoxCheck->isChecked());
}

void TToolbarUserItemEditForm::ButtonResetClick()
{
    const TCommandCategory *category = Category();
    const TCommand *command = Command();
    if (!category || !command)
        return;
    if (category->Marker == cmDocumentMacros || category->Marker == cmSharedMacros) {
        editName->SetText(command->Caption);
        // The hint is the part after the last point: "Tools.Draw" has it at 4 or later, here 5,
        // and gives "Draw". A caption without a point gives an empty hint.
        const qsizetype point = command->Caption.lastIndexOf(QLatin1Char('.'));
        memoHint->setPlainText(point < 0 ? QString() : command->Caption.mid(point + 1));
        imageListBox->SetImageIndex(MacroImage);
    } else if (command->Action && IsCustomAction(*command->Action)) {
        // A custom action supplies its own text, tool-tip and image; for any other command the
        // fields stay as they are.
        editName->SetText(command->Action->text());
        memoHint->setPlainText(command->Action->toolTip());
        imageListBox->SetImageIndex(ActionImageIndex(*command->Action));
    }
}

void TToolbarUserItemEditForm::ButtonIconClick()
{
    // Passed in as the starting choice and overwritten with the chosen one; after a cancel the box
    // is left alone.
    int index = imageListBox->ImageIndex();
    if (SelectImageIndex(images, &index))
        imageListBox->SetImageIndex(index);
}

bool EditUserItem(TUserItem &item, const TCommandSources &sources, TCustomImageList *images)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    TToolbarUserItemEditForm form(sources, images, QApplication::activeWindow());
    try {
        form.Show(item);
    } catch (...) {
        // Override cursors form a stack, so the one pushed above has to be popped before the
        // exception goes on to the caller.
        QApplication::restoreOverrideCursor();
        throw;
    }
    // Popped before exec, or the user would work in the dialog under the wait cursor.
    QApplication::restoreOverrideCursor();
    if (form.exec() != QDialog::Accepted)
        return false;
    form.Store(item);
    return true;
}

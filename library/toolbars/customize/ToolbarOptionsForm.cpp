/*
 * Builds and drives the dialog in which toolbars are shown, hidden, added, renamed and filled with
 * commands, and in which hint settings are edited. Toolbar edits go straight into the live
 * configuration, after a snapshot for undoing them was taken in the constructor; hint settings
 * stay in the controls until StoreHintSettings. The flag suppressed keeps list and combo signals
 * from being taken for user input while code changes those controls. The toolbar in current feeds
 * the strip, the rows of the commands list match the entries of commands, and RefreshStrip must
 * follow a change to the current toolbar's items.
 */
#include "library/toolbars/customize/ToolbarOptionsForm.h"

#include "library/toolbars/actions/ActionList.h"
#include "library/toolbars/config/DocToolbars.h"
#include "library/toolbars/customize/CommandEntryDelegate.h"
#include "library/toolbars/customize/StripGeometry.h"
#include "library/toolbars/customize/ToolbarStrip.h"
#include "library/toolbars/macros/VbaManager.h"

#include "library/controls/drawing/FontChoice.h"
#include "library/controls/edits/FloatEdit.h"
#include "library/map/modes/ModeHandlerInfo.h"
#include "library/map/view/Container.h"
#include "library/map/view/ContainerModeHandler.h"
#include "platform/ui/drawing/CustomImageList.h"
#include "platform/ui/forms/Hints.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDrag>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>
#include <cmath>

namespace {
constexpr int MacroImage = 1096;
constexpr int FixedToolbarImage = 565;
constexpr int UserToolbarImage = 959;
// InsertCommand compares the category name with this text to tell document macros from shared
// ones, so it must equal the name the category list uses.
const QString DocumentMacros = QStringLiteral("Макросы");

QIcon ImageIcon(int index)
{
    // Without an image list, or for a null image, the icon is empty and the caller still gets a
    // usable item or menu entry.
    const QImage image = ToolbarImages ? ToolbarImages->Image(index) : QImage();
    return image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image));
}

int CommandImage(const TCommand &command, bool last)
{
    // The last entry of a command list stands for the separator and has no picture; InsertCommand
    // applies the same rule.
    if (last)
        return -1;
    if (command.Action)
        return ActionImageIndex(*command.Action);
    if (command.Handler)
        return GetModeImageIndex(*command.Handler);
    return MacroImage;
}

template <class Control> Control *Named(Control *control, const char *name)
{
    // Returns the control in its own type, so creating, naming and storing it fit into one
    // expression.
    control->setObjectName(QString::fromLatin1(name));
    return control;
}

TFloatEdit *SecondsEdit(QWidget *parent, const char *name, double maximum)
{
    // The limits and the step are in seconds; conversion to and from milliseconds happens in
    // ReadHintSettings and StoreHintSettings.
    auto *edit = Named(new TFloatEdit(parent), name);
    edit->SetMinValue(0);
    edit->SetMaxValue(maximum);
    edit->SetStep(0.1L);
    return edit;
}
}

// A list of the dialog: it takes the room the page gives it and asks for little, and its
// texts end with "…" where the column ends instead of scrolling sideways.
class TCompactList : public QListWidget
{
public:
    explicit TCompactList(QWidget *parent) : QListWidget(parent)
    {
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setTextElideMode(Qt::ElideRight);
    }
    QSize sizeHint() const override { return {100, 60}; }
};

// The commands of the chosen category; a drag of an entry carries its row to the strip.
class TCommandListBox : public TCompactList
{
public:
    using TCompactList::TCompactList;

    // When no function is set, dragging is allowed.
    std::function<bool()> CanDrag;
    // Called after the drag has finished; hadTarget is false when the drag's result was
    // IgnoreAction.
    std::function<void(bool hadTarget)> OnDragEnd;
    // Gives the index of the picture shown under the pointer; a negative index leaves the drag
    // without one.
    std::function<int(int row)> DragImage;
    // Makes ChooseCategory show the names of actions and handlers instead of their captions.
    bool InternalNames = false;

protected:
    void startDrag(Qt::DropActions) override
    {
        if (currentRow() < 0 || (CanDrag && !CanDrag()))
            return;
        auto *drag = new QDrag(this);
        auto *data = new QMimeData;
        // The payload is the row as decimal text, such as "12". StripDrop takes the row from the
        // list itself, so the current row has to stay put during the drag.
        data->setData(TToolbarStrip::CommandMimeType(), QByteArray::number(currentRow()));
        drag->setMimeData(data);
        const int image = DragImage ? DragImage(currentRow()) : -1;
        if (image >= 0 && ToolbarImages)
            drag->setPixmap(QPixmap::fromImage(ToolbarImages->Image(image)));
        // exec returns once the drag is over, so a drop on the strip has been handled before
        // OnDragEnd runs.
        const Qt::DropAction result = drag->exec(Qt::CopyAction);
        if (OnDragEnd)
            OnDragEnd(result != Qt::IgnoreAction);
    }
};

TToolbarOptionsForm::TToolbarOptionsForm(TDocToolbars &toolbars, QWidget *parent)
    : QDialog(parent), toolbars(toolbars),
      sources{toolbars.ActionList, GlobalActionList, toolbars.Container, toolbars.DocumentProject, SharedProject}
{
    setObjectName(QStringLiteral("ToolbarOptionsForm"));
    setWindowTitle(QStringLiteral("Настройка"));
    setFont(QFont(PreferredDefaultFontName(), 8));
    resize(400, 305);
    auto *layout = new QVBoxLayout(this);
    // The pages member has to be set before BuildCommandsPage, which connects to it.
    pages = Named(new QTabWidget(this), "PageControl");
    layout->addWidget(pages);
    BuildToolbarsPage(pages);
    BuildCommandsPage(pages);
    BuildHintsPage(pages);
    auto *buttons = new QHBoxLayout;
    auto *ok = Named(new QPushButton(QStringLiteral("OK"), this), "ButtonOk");
    ok->setDefault(true);
    auto *cancel = Named(new QPushButton(QStringLiteral("Отмена"), this), "ButtonCancel");
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // The snapshot is taken before the controls are filled and before the user can change
    // anything, so it holds the state to which a cancel returns.
    toolbars.SaveToStream(Snapshot, true, false);
    FillPanelList();
    // Both indexes are required as output arguments; their values are not used afterwards.
    int categoryIndex = -1;
    int commandIndex = -1;
    categories = FillCommandCategories(sources, nullptr, categoryIndex, commandIndex);
    for (const TCommandCategory &category : categories) {
        auto *item = new QListWidgetItem(ImageIcon(category.ImageIndex), category.Name, listView);
        item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    }
    ReadHintSettings();
    if (listPanels->count() > 0)
        listPanels->setCurrentRow(0);
    if (listView->count() > 0) {
        listView->setCurrentRow(0);
        // Called directly as well, since currentRowChanged is not sent when row 0 is already
        // current.
        ChooseCategory(0);
    }
    // Has to come after FillPanelList, because it looks at the number of entries in the combo box.
    UpdateCommandsPage();
}

TToolbarOptionsForm::~TToolbarOptionsForm()
{
    // The child controls are destroyed by the base class after this class's members are gone.
    // Blocking their signals keeps a late change of selection from running handlers that use those
    // members.
    suppressed = true;
    for (QWidget *control : findChildren<QWidget *>())
        control->blockSignals(true);
}

void TToolbarOptionsForm::BuildToolbarsPage(QTabWidget *pages)
{
    auto *page = Named(new QWidget(pages), "TabToolbars");
    auto *layout = new QGridLayout(page);
    auto *panelsLabel = new QLabel(QStringLiteral("Па&нели инструментов:"), page);
    layout->addWidget(panelsLabel, 0, 0);
    listPanels = Named(new TCompactList(page), "ListPanels");
    panelsLabel->setBuddy(listPanels);
    listPanels->setEditTriggers(QAbstractItemView::EditKeyPressed);
    layout->addWidget(listPanels, 1, 0, 6, 1);
    const auto addButton = [&](const char *name, const QString &caption, int row) {
        auto *button = Named(new QPushButton(caption, page), name);
        layout->addWidget(button, row, 1);
        return button;
    };
    auto *buttonDefault = addButton("ButtonDefault", QStringLiteral("По у&молчанию"), 1);
    auto *buttonOff = addButton("ButtonAllOff", QStringLiteral("В&ыключить все"), 2);
    auto *buttonOn = addButton("ButtonAllOn", QStringLiteral("В&ключить все"), 3);
    auto *buttonAdd = addButton("ButtonAdd", QStringLiteral("&Добавить..."), 4);
    buttonChange = addButton("ButtonChange", QStringLiteral("И&зменить..."), 5);
    buttonDelete = addButton("ButtonDelete", QStringLiteral("&Удалить"), 6);
    pages->addTab(page, QStringLiteral("Панели &инструментов"));

    // Wraps a command that affects the whole configuration. Signals are ignored while it runs, and
    // suppressed must be cleared before FillPanelList, which otherwise returns at once and leaves
    // the old list standing. The command is captured by value because the wrapper outlives this
    // function.
    const auto layoutCommand = [this](std::function<void()> command) {
        return [this, command] {
            suppressed = true;
            command();
            suppressed = false;
            FillPanelList();
        };
    };
    connect(buttonDefault, &QPushButton::clicked, this, layoutCommand([this] { toolbars.LoadDefault(); }));
    connect(buttonOff, &QPushButton::clicked, this, layoutCommand([this] { toolbars.SwitchAll(false); }));
    connect(buttonOn, &QPushButton::clicked, this, layoutCommand([this] { toolbars.SwitchAll(true); }));
    connect(buttonAdd, &QPushButton::clicked, this, &TToolbarOptionsForm::AddToolbar);
    connect(buttonDelete, &QPushButton::clicked, this, &TToolbarOptionsForm::DeleteToolbar);
    connect(buttonChange, &QPushButton::clicked, this, [this] {
        if (QListWidgetItem *item = listPanels->currentItem())
            listPanels->editItem(item);
    });
    connect(listPanels, &QListWidget::currentItemChanged, this,
            [this](QListWidgetItem *item) { ListPanelsChange(item, false); });
    connect(listPanels, &QListWidget::itemChanged, this, [this](QListWidgetItem *item) {
        if (suppressed)
            return;
        // itemChanged reports edited text and changed check marks alike. A user toolbar whose
        // caption differs from the item's text has been renamed; otherwise the change is treated
        // as one of the check mark.
        TDocToolbar *toolbar = ItemToolbar(item);
        if (toolbar && dynamic_cast<TUserToolbar *>(toolbar) && toolbar->GetCaption() != item->text())
            RenameToolbar(item);
        else
            ListPanelsChange(item, true);
    });
}

void TToolbarOptionsForm::BuildCommandsPage(QTabWidget *tabs)
{
    commandsPage = Named(new QWidget(tabs), "TabCommands");
    auto *layout = new QGridLayout(commandsPage);
    layout->addWidget(new QLabel(QStringLiteral("Настраиваемая панель:"), commandsPage), 0, 0);
    comboCurrentPanel = Named(new QComboBox(commandsPage), "ComboCurrentPanel");
    // The width follows a minimum of eight characters instead of the longest caption, so a long
    // toolbar name cannot widen the page.
    comboCurrentPanel->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    comboCurrentPanel->setMinimumContentsLength(8);
    layout->addWidget(comboCurrentPanel, 0, 1, 1, 3);
    // The captions' choice has a row of its own, so that the page keeps to the dialog's width.
    layout->addWidget(new QLabel(QStringLiteral("Подписи кнопок:"), commandsPage), 1, 0);
    comboBoxCaptions = Named(new QComboBox(commandsPage), "ComboBoxCaptions");
    // The order matters: the index is stored as CaptionsMode, so 0 is no captions, 1 below and 2
    // to the right.
    comboBoxCaptions->addItems({QStringLiteral("Нет"), QStringLiteral("Снизу"), QStringLiteral("Справа")});
    layout->addWidget(comboBoxCaptions, 1, 1);
    auto *scroller = Named(new QScrollArea(commandsPage), "PageScroller");
    // The strip keeps the width that RefreshStrip gives it, and the area scrolls when that is
    // wider than the view.
    scroller->setWidgetResizable(false);
    strip = new TToolbarStrip;
    strip->Container = toolbars.Container;
    scroller->setWidget(strip);
    scroller->setFixedHeight(strip->minimumHeight() + 6);
    layout->addWidget(scroller, 2, 0, 1, 4);
    layout->addWidget(new QLabel(QStringLiteral("Категории:"), commandsPage), 3, 0, 1, 2);
    layout->addWidget(new QLabel(QStringLiteral("Команды:"), commandsPage), 3, 2, 1, 2);
    listView = Named(new TCompactList(commandsPage), "ListView");
    layout->addWidget(listView, 4, 0, 1, 2);
    listActions = Named(new TCommandListBox(commandsPage), "ListActions");
    listActions->setDragEnabled(true);
    listActions->setItemDelegate(new TCommandEntryDelegate(listActions));
    listActions->setContextMenuPolicy(Qt::CustomContextMenu);
    layout->addWidget(listActions, 4, 2, 1, 2);
    tabs->addTab(commandsPage, QStringLiteral("Команды"));

    connect(comboCurrentPanel, &QComboBox::currentIndexChanged, this, [this](int index) {
        // The stored pointer was a TUserToolbar pointer when AddPanelItem put it in, so it may be
        // cast straight back to that type.
        if (!suppressed)
            ChooseToolbar(index >= 0 ? static_cast<TUserToolbar *>(comboCurrentPanel->itemData(index).value<void *>())
                                     : nullptr);
    });
    connect(comboBoxCaptions, &QComboBox::currentIndexChanged, this, [this](int index) {
        // settingCaptions is true while RefreshStrip shows the toolbar's own mode; without this
        // test, merely choosing a toolbar would write and apply its mode again.
        if (settingCaptions || !current || index < 0)
            return;
        current->CaptionsMode = std::uint8_t(index);
        RefreshStrip();
        toolbars.Apply();
    });
    connect(pages, &QTabWidget::currentChanged, this, [this](int index) {
        // Opening the commands page with no toolbar chosen selects the first one.
        if (this->pages->widget(index) != commandsPage || current || comboCurrentPanel->count() == 0)
            return;
        comboCurrentPanel->setCurrentIndex(0);
        // Called directly because the combo box selects its first entry by itself when it is
        // filled, so setting index 0 may send no signal.
        ChooseToolbar(static_cast<TUserToolbar *>(comboCurrentPanel->itemData(0).value<void *>()));
    });
    connect(listView, &QListWidget::currentRowChanged, this, &TToolbarOptionsForm::ChooseCategory);
    strip->OnDragOver = [this](int x) { return StripDragOver(x); };
    strip->OnDrop = [this](int x, bool fromStrip) { StripDrop(x, fromStrip); };
    strip->OnDragEnd = [this](bool hadTarget) { DragEnded(hadTarget); };
    strip->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(strip, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        QMenu menu;
        QAction *remove = menu.addAction(ImageIcon(16), QStringLiteral("Удалить"));
        remove->setEnabled(current && strip->SelectedIndex >= 0);
        menu.addSeparator();
        QAction *properties = menu.addAction(ImageIcon(104), QStringLiteral("Свойства..."));
        properties->setEnabled(current && strip->SelectedIndex >= 0
                               && current->GetItem(strip->SelectedIndex).Kind != ikSeparator);
        // A dismissed menu gives null, which matches neither action.
        QAction *chosen = menu.exec(strip->mapToGlobal(at));
        if (chosen == remove)
            DeleteButton();
        else if (chosen == properties)
            EditButton();
    });
    listActions->CanDrag = [this] { return current != nullptr && listActions->count() > 0; };
    listActions->OnDragEnd = [this](bool hadTarget) { DragEnded(hadTarget); };
    listActions->DragImage = [this](int row) {
        // The row is checked against commands before use. A picture accompanies the drag for
        // custom actions alone; modes, macros and other actions get -1.
        const QAction *action = row < commands.size() ? commands[row].Action.data() : nullptr;
        return action && IsCustomAction(*action) ? ActionImageIndex(*action) : -1;
    };
    connect(listActions, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        QMenu menu;
        QAction *captions = menu.addAction(QStringLiteral("Названия команд"));
        captions->setCheckable(true);
        captions->setChecked(!listActions->InternalNames);
        QAction *names = menu.addAction(QStringLiteral("Внутренние имена"));
        names->setCheckable(true);
        names->setChecked(listActions->InternalNames);
        if (QAction *chosen = menu.exec(listActions->mapToGlobal(at))) {
            // The two entries behave as a pair: choosing either sets the flag accordingly, and the
            // category is filled again to show the new texts.
            listActions->InternalNames = chosen == names;
            ChooseCategory(listView->currentRow());
        }
    });
}

void TToolbarOptionsForm::BuildHintsPage(QTabWidget *pages)
{
    auto *page = Named(new QWidget(pages), "TabHints");
    auto *layout = new QVBoxLayout(page);
    panelHints = Named(new QGroupBox(QStringLiteral("Всплывающие подсказки"), page), "CheckPanelHints");
    panelHints->setCheckable(true);
    layout->addWidget(panelHints);
    auto *panelLayout = new QVBoxLayout(panelHints);
    auto *timing = new QGroupBox(QStringLiteral("Временные параметры"), panelHints);
    auto *timingLayout = new QGridLayout(timing);
    editHintPause = SecondsEdit(timing, "EditHintPause", 10);
    editHintHidePause = SecondsEdit(timing, "EditHintHidePause", 1000);
    editHintShortPause = SecondsEdit(timing, "EditHintShortPause", 10);
    const QString labels[] = {QStringLiteral("Задержка перед отображением подсказки:"),
                              QStringLiteral("Время отображения подсказки:"),
                              QStringLiteral("Задержка до следующей подсказки:")};
    TFloatEdit *edits[] = {editHintPause, editHintHidePause, editHintShortPause};
    // Labels and edits are paired by position, so both arrays must keep the same order.
    for (int row = 0; row < 3; ++row) {
        // A long caption takes a second line rather than pushing the page wider than the dialog.
        auto *label = new QLabel(labels[row], timing);
        label->setWordWrap(true);
        label->setBuddy(edits[row]);
        edits[row]->setFixedWidth(64);
        auto *seconds = new QLabel(QStringLiteral("сек."), timing);
        timingLayout->addWidget(label, row, 0);
        timingLayout->setColumnStretch(0, 1);
        timingLayout->addWidget(edits[row], row, 1);
        timingLayout->addWidget(seconds, row, 2);
        // Gathers the controls that UpdateHintControls enables and disables together with the
        // group's check mark.
        hintControls << label << edits[row] << seconds;
        edits[row]->OnChange = [this](QObject *) { UpdateHintControls(); };
    }
    auto *extra = new QGroupBox(QStringLiteral("Дополнительные параметры"), panelHints);
    auto *extraLayout = new QVBoxLayout(extra);
    checkBoxShortCuts = Named(new QCheckBox(QStringLiteral("Включить в подсказки сочетания клавиш"), extra),
                              "CheckBoxShortCuts");
    extraLayout->addWidget(checkBoxShortCuts);
    panelLayout->addWidget(timing);
    panelLayout->addWidget(extra);
    // Nested groups keep narrow margins, so that the page fits the dialog's height.
    for (QLayout *nested : std::initializer_list<QLayout *>{layout, panelLayout, timingLayout, extraLayout}) {
        nested->setContentsMargins(6, 4, 6, 4);
        nested->setSpacing(4);
    }
    hintControls << timing << extra << checkBoxShortCuts;
    pages->addTab(page, QStringLiteral("&Подсказки"));
    // clicked comes from the user and not from setChecked, which is why ReadHintSettings calls
    // UpdateHintControls itself.
    connect(panelHints, &QGroupBox::clicked, this, &TToolbarOptionsForm::UpdateHintControls);
    connect(checkBoxShortCuts, &QCheckBox::toggled, this, &TToolbarOptionsForm::UpdateHintControls);
}

void TToolbarOptionsForm::ReadHintSettings()
{
    panelHints->setChecked(ApplicationShowHint());
    // The application keeps milliseconds and the dialog shows seconds: 500 appears as 0.5.
    editHintPause->SetValue(ApplicationHintPause() / 1000.0L);
    editHintHidePause->SetValue(ApplicationHintHidePause() / 1000.0L);
    editHintShortPause->SetValue(ApplicationHintShortPause() / 1000.0L);
    checkBoxShortCuts->setChecked(ApplicationHintShortCuts());
    UpdateHintControls();
}

void TToolbarOptionsForm::StoreHintSettings() const
{
    // Rounding instead of truncating keeps a product just below a whole number from losing a
    // millisecond; 2.5 seconds become 2500.
    const auto milliseconds = [](const TFloatEdit *edit) { return int(std::lround(double(edit->GetValue()) * 1000)); };
    SetApplicationShowHint(panelHints->isChecked());
    SetApplicationHintPause(milliseconds(editHintPause));
    SetApplicationHintHidePause(milliseconds(editHintHidePause));
    SetApplicationHintShortPause(milliseconds(editHintShortPause));
    SetApplicationHintShortCuts(checkBoxShortCuts->isChecked());
}

void TToolbarOptionsForm::UpdateHintControls()
{
    for (QWidget *control : hintControls)
        control->setEnabled(panelHints->isChecked());
}

TDocToolbar *TToolbarOptionsForm::ItemToolbar(const QListWidgetItem *item) const
{
    // The list stores a TDocToolbar pointer for both kinds of toolbar, so this cast must name that
    // type and not a derived one; callers use dynamic_cast to find user toolbars.
    return item ? static_cast<TDocToolbar *>(item->data(Qt::UserRole).value<void *>()) : nullptr;
}

void TToolbarOptionsForm::FillPanelList()
{
    // A refill started while other code is changing the lists is ignored, so callers clear the
    // flag first.
    if (suppressed)
        return;
    suppressed = true;
    listPanels->clear();
    comboCurrentPanel->clear();
    // Clearing the list destroys its items, and the command run before may have replaced the
    // toolbars, so neither remembered pointer may survive.
    current = nullptr;
    lastPanel = nullptr;
    for (int i = 0; i < toolbars.GetCount(); ++i) {
        TDocToolbar &toolbar = toolbars.GetToolbar(i);
        if (auto *fixed = dynamic_cast<TFixedToolbar *>(&toolbar))
            if (QToolBar *control = fixed->FindControl(); control && !control->isEnabled())
                continue;
        AddPanelItem(toolbar);
    }
    suppressed = false;
    UpdatePanelButtons();
    RefreshStrip();
}

void TToolbarOptionsForm::AddPanelItem(TDocToolbar &toolbar)
{
    auto *user = dynamic_cast<TUserToolbar *>(&toolbar);
    // The item is made without a list, so setting its data, flags and check mark sends no
    // itemChanged.
    auto *item = new QListWidgetItem(ImageIcon(user ? UserToolbarImage : FixedToolbarImage), toolbar.GetCaption());
    item->setData(Qt::UserRole, QVariant::fromValue<void *>(&toolbar));
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable
                   | (user ? Qt::ItemIsEditable : Qt::NoItemFlags));
    item->setCheckState(toolbar.Visible ? Qt::Checked : Qt::Unchecked);
    if (user) {
        // User toolbars go in at the top, so A then B appear as B, A above the fixed ones, while
        // the combo box keeps A, B. AddToolbar relies on finding the new item in row 0.
        listPanels->insertItem(0, item);
        // The combo box stores the derived pointer, unlike the list; each must be cast back from
        // void to the type it was stored as.
        comboCurrentPanel->addItem(toolbar.GetCaption(), QVariant::fromValue<void *>(user));
    } else {
        listPanels->addItem(item);
    }
}

void TToolbarOptionsForm::UpdatePanelButtons()
{
    const bool user = dynamic_cast<TUserToolbar *>(ItemToolbar(listPanels->currentItem())) != nullptr;
    buttonDelete->setEnabled(user);
    buttonChange->setEnabled(user);
}

void TToolbarOptionsForm::ListPanelsChange(QListWidgetItem *item, bool checkChanged)
{
    if (suppressed)
        return;
    UpdatePanelButtons();
    // Unless a check mark changed, an item that was already handled needs no further work.
    if (!item || (!checkChanged && item == lastPanel))
        return;
    lastPanel = item;
    if (!checkChanged)
        return;
    suppressed = true;
    // Visible is written for all listed toolbars, not just the changed one. Toolbars that
    // FillPanelList left out keep their setting.
    for (int i = 0; i < listPanels->count(); ++i)
        if (TDocToolbar *toolbar = ItemToolbar(listPanels->item(i)))
            toolbar->Visible = listPanels->item(i)->checkState() == Qt::Checked;
    suppressed = false;
    toolbars.Apply();
}

void TToolbarOptionsForm::RenameToolbar(QListWidgetItem *item)
{
    auto *user = dynamic_cast<TUserToolbar *>(ItemToolbar(item));
    if (!user)
        return;
    user->SetCaption(item->text());
    // The entry is looked up by pointer because two toolbars may carry the same caption.
    const int index = comboCurrentPanel->findData(QVariant::fromValue<void *>(user));
    if (index >= 0)
        comboCurrentPanel->setItemText(index, item->text());
}

void TToolbarOptionsForm::AddToolbar()
{
    // Inserting and selecting the new item sends signals that must not be taken for the user's
    // choice.
    suppressed = true;
    TUserToolbar &toolbar = toolbars.AddUserToolbar();
    AddPanelItem(toolbar);
    listPanels->setCurrentRow(0);
    suppressed = false;
    UpdatePanelButtons();
    // The first user toolbar makes the commands page visible.
    UpdateCommandsPage();
    // Editing starts with suppressed already cleared, so the finished text arrives through
    // itemChanged and reaches RenameToolbar.
    listPanels->editItem(listPanels->item(0));
}

void TToolbarOptionsForm::DeleteToolbar()
{
    QListWidgetItem *item = listPanels->currentItem();
    auto *user = dynamic_cast<TUserToolbar *>(ItemToolbar(item));
    if (!user)
        return;
    const int row = listPanels->row(item);
    // Until the item is deleted below it still holds a pointer to the freed toolbar; the flag
    // keeps signal handlers from following it.
    suppressed = true;
    const int comboIndex = comboCurrentPanel->findData(QVariant::fromValue<void *>(user));
    // The references in current and the combo box are dropped before the toolbar is freed.
    if (current == user)
        current = nullptr;
    comboCurrentPanel->removeItem(comboIndex);
    user->Delete();
    lastPanel = nullptr;
    delete item;
    // Selects the item that moved up into the gap, or the new last one: deleting row 4 of five
    // gives min(4, 3) = 3. An empty list gives -1, meaning no selection.
    listPanels->setCurrentRow(std::min(row, listPanels->count() - 1));
    suppressed = false;
    UpdatePanelButtons();
    RefreshStrip();
    UpdateCommandsPage();
}

void TToolbarOptionsForm::UpdateCommandsPage()
{
    pages->setTabVisible(pages->indexOf(commandsPage), comboCurrentPanel->count() > 0);
}

void TToolbarOptionsForm::ChooseToolbar(TUserToolbar *toolbar)
{
    current = toolbar;
    RefreshStrip();
}

void TToolbarOptionsForm::RefreshStrip()
{
    strip->Toolbar = current;
    // With no toolbar the strip shrinks to its two margins, 22 pixels.
    strip->resize(current ? StripWidth(*current) : 2 * StripFirstX, strip->minimumHeight());
    comboBoxCaptions->setEnabled(current != nullptr);
    settingCaptions = true;
    comboBoxCaptions->setCurrentIndex(current ? current->CaptionsMode : -1);
    settingCaptions = false;
    // Item numbers may have shifted or belong to another toolbar, so selection and drop mark are
    // dropped. Code that needs the selected index must read it before calling this method.
    strip->SelectedIndex = -1;
    strip->DropIndex = -1;
    strip->update();
}

void TToolbarOptionsForm::ChooseCategory(int index)
{
    // The list reports -1 when it has no current row; the previous commands then stay.
    if (index < 0 || index >= categories.size())
        return;
    lastCategory = index;
    // commands is replaced together with the rows below, since a row number serves as an index
    // into both.
    commands = FillCommandList(categories[index], sources, true);
    listActions->clear();
    for (int i = 0; i < commands.size(); ++i) {
        const TCommand &command = commands[i];
        QString text = command.Caption;
        // Entries with neither an action nor a handler, such as macros, keep their caption in this
        // mode too.
        if (listActions->InternalNames && command.Action)
            text = command.Action->objectName();
        else if (listActions->InternalNames && command.Handler)
            text = command.Handler->GetName();
        auto *entry = new QListWidgetItem(text, listActions);
        entry->setData(TCommandEntryDelegate::CommandImageRole, CommandImage(command, i == commands.size() - 1));
    }
    if (listActions->count() > 0)
        listActions->setCurrentRow(0);
}

bool TToolbarOptionsForm::StripDragOver(int x)
{
    if (!current)
        return false;
    // Remembered even if this position refuses the drop, so that DragEnded can tell whether the
    // drag ever reached the strip.
    overStrip = true;
    const StripDropPlace drop = StripDropAt(*current, x);
    // Dragging reports many positions within the same gap; repainting happens when the mark really
    // moves. A refused position has index -1.
    if (drop.Index != strip->DropIndex || drop.MarkX != strip->DropMarkX) {
        strip->DropIndex = drop.Index;
        strip->DropMarkX = drop.MarkX;
        strip->update();
    }
    return drop.Index >= 0;
}

void TToolbarOptionsForm::InsertCommand(int index, const TCommand &command)
{
    // The separator is recognised by its place at the end of the list, before the command's
    // contents are looked at. This works because StripDrop passes the command of the current row.
    const bool last = listActions->currentRow() == commands.size() - 1;
    if (last) {
        current->AddItem(index, ikSeparator, -1, {}, {}, {});
    } else if (command.Handler) {
        current->AddItem(index, ikViewMode, GetModeImageIndex(*command.Handler),
                         GetModeButtonCaption(*command.Handler), GetModeCaption(*command.Handler),
                         command.Handler->GetName());
    } else if (command.Action) {
        const QAction &action = *command.Action;
        // Membership in the global action list decides the stored kind; an action not found there
        // is stored as a document action.
        const bool global = GlobalActionList && GlobalActionList->Actions().contains(command.Action.data());
        const std::uint8_t kind = global ? ikGlobalAction : ikDocumentAction;
        // A custom action is stored with its own picture, hint and caption, and a picture index
        // below -1 is raised to -1. Other actions are stored by name, with -1 and empty texts.
        if (IsCustomAction(action))
            current->AddItem(index, kind, std::max(ActionImageIndex(action), -1), action.toolTip(), action.text(),
                             action.objectName());
        else
            current->AddItem(index, kind, -1, {}, {}, action.objectName());
    } else {
        // Neither handler nor action means a macro. lastCategory is a valid index here because
        // StripDrop has tested it.
        const bool document = categories[lastCategory].Name == DocumentMacros;
        TMacroProject *project = document ? sources.DocumentProject : sources.SharedProject;
        // Without a macro manager the full macro name serves as the hint.
        const QString hint = VbaManager ? VbaManager->ShortMacroName(command.Caption, project) : command.Caption;
        current->AddItem(index, document ? ikDocumentMacro : ikSharedMacro, MacroImage, hint, command.Caption,
                         command.Caption);
    }
}

void TToolbarOptionsForm::StripDrop(int x, bool fromStrip)
{
    if (!current)
        return;
    if (fromStrip) {
        // A move aims at the button under x, while an insertion aims at the nearest gap. With two
        // buttons at 11 and 34, x = 30 lies on button 0, so a move targets 0; StripDropAt finds 30
        // past the middle at 22 and inserts at 1.
        const int target = HitTestStrip(*current, x, true);
        const int selected = strip->SelectedIndex;
        // Dropping a button on itself changes nothing and skips the rebuild.
        if (selected >= 0 && target >= 0 && target != selected) {
            current->MoveItem(selected, target);
            RefreshStrip();
            toolbars.Apply();
        }
        return;
    }
    const int row = listActions->currentRow();
    if (lastCategory < 0 || row < 0 || row >= commands.size())
        return;
    const StripDropPlace drop = StripDropAt(*current, x);
    // Too far past the end there is no place to insert, and the toolbar stays as it is.
    if (drop.Index < 0)
        return;
    InsertCommand(drop.Index, commands[row]);
    RefreshStrip();
    toolbars.Apply();
}

void TToolbarOptionsForm::DragEnded(bool hadTarget)
{
    // Dragging a button off the strip and releasing it where nothing accepts it deletes the
    // selected button. A drag that never passed over the strip deletes nothing.
    if (!hadTarget && overStrip)
        DeleteButton();
    // Reset after the test, so the next drag starts without this one's history.
    overStrip = false;
    strip->DropIndex = -1;
    strip->update();
}

void TToolbarOptionsForm::DeleteButton()
{
    // The index is checked against the present count, so a call without a valid selection has no
    // effect.
    if (!current || strip->SelectedIndex < 0 || strip->SelectedIndex >= current->GetItemCount())
        return;
    current->DeleteItem(strip->SelectedIndex);
    RefreshStrip();
    toolbars.Apply();
}

void TToolbarOptionsForm::EditButton()
{
    if (!current || strip->SelectedIndex < 0 || strip->SelectedIndex >= current->GetItemCount()
        || current->GetItem(strip->SelectedIndex).Kind == ikSeparator)
        return;
    // The strip and the toolbars are rebuilt when EditItem reports true; otherwise the selection
    // is kept as well.
    if (current->EditItem(strip->SelectedIndex)) {
        RefreshStrip();
        toolbars.Apply();
    }
}

void TToolbarOptionsForm::keyPressEvent(QKeyEvent *event)
{
    const bool editingKey = (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return
                             || event->key() == Qt::Key_Enter)
                            && event->modifiers() == Qt::NoModifier;
    // Enter and Esc belong to the toolbar list (its renaming) while it is the active control.
    QWidget *focus = focusWidget();
    // Returning before QDialog sees the key matters: Esc would close the dialog and Enter would
    // press the default OK button, ending the dialog in the middle of a rename.
    if (editingKey && focus && (focus == listPanels || listPanels->isAncestorOf(focus)))
        return;
    if (event->key() == Qt::Key_F2 && event->modifiers() == Qt::NoModifier && listPanels->hasFocus()) {
        if (QListWidgetItem *item = listPanels->currentItem())
            listPanels->editItem(item);
        // F2 is consumed here even when the list has no current item.
        return;
    }
    QDialog::keyPressEvent(event);
}

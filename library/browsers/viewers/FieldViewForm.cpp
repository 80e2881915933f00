/*
 * Routes events to the hooks that a derived viewer implements: data changes go to DataChanged,
 * while dataset state and clipboard changes go to UpdateActions. The constructor sets up this
 * wiring and opens a loading phase that the derived constructor closes with loaded(). In between,
 * the derived form adds its actions first and then builds the pop-up menu, because the menu finds
 * them by object name.
 */
#include "library/browsers/viewers/FieldViewForm.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>

TFieldViewForm::TFieldViewForm(QWidget *parent)
    : TForm(parent), navigator(new TDBNavigator(this)), statusBar(new TViewerStatusBar(this)), storage(new TStorage(this))
{
    beginLoading();
    SetBorderStyle(bsSizeToolWin);
    storage->setObjectName(QStringLiteral("Storage"));
    // Restoring the stored visibility goes past the menu, so its check marks are brought in line
    // afterwards.
    storage->OnRestore = [this](QObject *) { SyncBarChecks(); };
    // Closing the window deletes it, so whoever keeps a pointer to the form needs one that notices
    // this.
    setAttribute(Qt::WA_DeleteOnClose);
    statusBar->setObjectName(QStringLiteral("StatusBar"));
    statusBar->SetSimplePanel(true);
    navigator->SetDataSource(&dataSource);
    navigator->SetHints({QStringLiteral("Первая запись"), QStringLiteral("Предыдущая запись"),
                         QStringLiteral("Следующая запись"), QStringLiteral("Последняя запись"),
                         QStringLiteral("Добавить запись"), QStringLiteral("Удалить запись"),
                         QStringLiteral("Редактировать запись"), QStringLiteral("Запомнить изменения"),
                         QStringLiteral("Отменить изменения"), QStringLiteral("Перечитать запись")});
    dataSource.OnDataChange = [this](TDataSource &source, TField *changed) {
        // The field is dropped once the dataset is closed, before the derived form reacts, so that
        // the form doesn't read a field of a closed dataset.
        if (!source.DataSet() || !source.DataSet()->Active())
            field = nullptr;
        DataChanged(changed);
    };
    dataSource.OnStateChange = [this](TDataSource &) { UpdateActions(); };
    connect(QApplication::clipboard(), &QClipboard::dataChanged, this, [this] { UpdateActions(); });
}

QAction *TFieldViewForm::Action(const QString &name) const
{
    return findChild<QAction *>(name);
}

QAction *TFieldViewForm::AddAction(const QString &name, const QString &caption, const QKeySequence &key, const char *category)
{
    auto *action = new QAction(caption, this);
    action->setObjectName(name);
    action->setShortcut(key);
    action->setShortcutContext(Qt::WindowShortcut);
    action->setProperty("category", QString::fromLatin1(category));
    // Adding the action to the form makes its shortcut work even where no toolbar or menu holds
    // it.
    addAction(action);
    return action;
}

void TFieldViewForm::BuildPopupMenu(const QStringList &actionNames, QMenu *extra)
{
    popupMenu = new QMenu(this);
    popupMenu->setObjectName(QStringLiteral("PopupMenu"));
    for (const QString &name : actionNames) {
        // An empty name stands for a separator and "*" for the place of the extra submenu.
        if (name.isEmpty())
            popupMenu->addSeparator();
        else if (name == QLatin1String("*") && extra)
            popupMenu->addMenu(extra);
        else
            popupMenu->addAction(Action(name));
    }
    popupMenu->addSeparator();
    toolBarItem = popupMenu->addAction(QStringLiteral("Панель инструментов"));
    toolBarItem->setObjectName(QStringLiteral("ToolBarItem"));
    toolBarItem->setCheckable(true);
    statusBarItem = popupMenu->addAction(QStringLiteral("Строка статуса"));
    statusBarItem->setObjectName(QStringLiteral("StatusBarItem"));
    statusBarItem->setCheckable(true);
    // Connected to triggered, which setChecked doesn't emit, so SyncBarChecks can set the marks
    // without changing the bars.
    connect(toolBarItem, &QAction::triggered, this, [this](bool on) { Bars().setVisible(on); });
    connect(statusBarItem, &QAction::triggered, this, [this](bool on) { statusBar->setVisible(on); });
    connect(popupMenu, &QMenu::aboutToShow, this, &TFieldViewForm::SyncBarChecks);
}

void TFieldViewForm::SyncBarChecks()
{
    // Does nothing until BuildPopupMenu has made the items.
    if (!toolBarItem)
        return;
    // Asks isHidden, because isVisible is also false for a bar whose window isn't on screen yet.
    toolBarItem->setChecked(!Bars().isHidden());
    statusBarItem->setChecked(!statusBar->isHidden());
}

void TFieldViewForm::contextMenuEvent(QContextMenuEvent *event)
{
    if (popupMenu)
        popupMenu->popup(event->globalPos());
}

void TFieldViewForm::ShowNavigation(bool on)
{
    navigator->SetVisibleButtons(on ? NavButton(nbFirst) | NavButton(nbPrior) | NavButton(nbNext) | NavButton(nbLast)
                                          | NavButton(nbPost) | NavButton(nbCancel) | NavButton(nbRefresh)
                                    : NavButton(nbPost) | NavButton(nbCancel) | NavButton(nbRefresh));
}

void TFieldViewForm::ShowForField(const QString &displayName)
{
    setWindowTitle(QStringLiteral("Поле \"%1\"").arg(displayName));
    show();
    raise();
}

bool TFieldViewForm::HasField() const
{
    TDataSet *dataSet = dataSource.DataSet();
    return dataSet && dataSet->Active() && field && AcceptsType(field->DataType());
}

// Looks at the field alone; callers add HasField where the dataset and type matter too.
bool TFieldViewForm::FieldWritable() const
{
    return field && !field->ReadOnly() && field->CanModify();
}

#pragma once

#include "library/browsers/viewers/ViewerBars.h"
#include "library/core/storage/Storage.h"
#include "platform/data/dataset/DataSource.h"
#include "platform/ui/forms/Form.h"
#include "platform/ui/dbgrid/DBNavigator.h"

#include <QAction>
#include <QPointer>
#include <QToolBar>
#include <QWidget>

class QMenu;

// What the memo and image viewers share: a tool window over one field of the current record,
// with its own data source that follows the dataset, a navigator, a status line, the edit
// actions and a pop-up menu that toggles the bars. The bars' visibility is kept by the form's
// storage: a derived form names its bars' stored properties, then calls loaded().
class TFieldViewForm : public TForm
{
    Q_OBJECT
public:
    explicit TFieldViewForm(QWidget *parent = nullptr);

    TField *Field() const { return field; }
    TDataSource &DataSource() { return dataSource; }
    TDBNavigator &Navigator() const { return *navigator; }
    TExStatusBar &StatusBar() const { return *statusBar; }
    TStorage &Storage() const { return *storage; }
    QAction *Action(const QString &name) const;
    // The navigator's buttons: all moves with navigation, else only post, cancel and refresh.
    void ShowNavigation(bool on);
    void ShowForField(const QString &displayName);
    // Whether the dataset is active and the field is one of the viewer's types.
    bool HasField() const;
    bool FieldWritable() const;

    virtual void UpdateActions() = 0;

protected:
    QAction *AddAction(const QString &name, const QString &caption, const QKeySequence &key, const char *category = "Edit");
    void BuildPopupMenu(const QStringList &actionNames, QMenu *extra = nullptr);
    virtual QWidget &Bars() const = 0;
    virtual bool AcceptsType(TFieldType type) const = 0;
    virtual void DataChanged(TField *changed) = 0;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void SyncBarChecks();

    QPointer<TField> field;
    TDataSource dataSource;
    TDBNavigator *navigator;
    TViewerStatusBar *statusBar;
    TStorage *storage;
    QMenu *popupMenu = nullptr;
    QAction *toolBarItem = nullptr;
    QAction *statusBarItem = nullptr;
};

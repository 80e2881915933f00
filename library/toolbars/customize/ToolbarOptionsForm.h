#pragma once

#include "library/toolbars/catalogue/CommandCatalogue.h"

#include "platform/com/streams/MemoryStream.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QTabWidget;
class TCommandListBox;
class TDocToolbar;
class TDocToolbars;
class TFloatEdit;
class TToolbarStrip;
class TUserToolbar;

// "Настройка": switches toolbars on and off, creates, renames and deletes user toolbars, fills
// the current user toolbar by dragging commands onto its picture, and sets the hint timing.
// Every change is applied at once; the caller restores the snapshot on Cancel.
class TToolbarOptionsForm : public QDialog
{
    Q_OBJECT
public:
    TToolbarOptionsForm(TDocToolbars &toolbars, QWidget *parent = nullptr);
    ~TToolbarOptionsForm() override;

    // The configuration as it was when the dialog opened.
    TMemoryStream Snapshot;

    void FillPanelList();
    void UpdateCommandsPage();
    void ChooseToolbar(TUserToolbar *toolbar);
    TUserToolbar *CurrentToolbar() const { return current; }
    void ChooseCategory(int index);
    // The strip's drag handling: where a drop would go, the drop itself, the drag's end.
    bool StripDragOver(int x);
    void StripDrop(int x, bool fromStrip);
    void DragEnded(bool hadTarget);
    void DeleteButton();
    void EditButton();
    // The hint page from and to the application's settings.
    void ReadHintSettings();
    void StoreHintSettings() const;
    void UpdateHintControls();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void BuildToolbarsPage(QTabWidget *pages);
    void BuildCommandsPage(QTabWidget *pages);
    void BuildHintsPage(QTabWidget *pages);
    void AddPanelItem(TDocToolbar &toolbar);
    void ListPanelsChange(QListWidgetItem *item, bool checkChanged);
    void UpdatePanelButtons();
    void AddToolbar();
    void DeleteToolbar();
    void RenameToolbar(QListWidgetItem *item);
    void RefreshStrip();
    void InsertCommand(int index, const TCommand &command);
    TDocToolbar *ItemToolbar(const QListWidgetItem *item) const;

    TDocToolbars &toolbars;
    TCommandSources sources;
    QList<TCommandCategory> categories;
    QList<TCommand> commands;
    TUserToolbar *current = nullptr;
    int lastCategory = -1;
    QListWidgetItem *lastPanel = nullptr;
    bool suppressed = false;
    bool settingCaptions = false;
    bool overStrip = false;

    QTabWidget *pages;
    QWidget *commandsPage;
    QListWidget *listPanels;
    QPushButton *buttonChange;
    QPushButton *buttonDelete;
    QComboBox *comboCurrentPanel;
    QComboBox *comboBoxCaptions;
    TToolbarStrip *strip;
    QListWidget *listView;
    TCommandListBox *listActions;
    QGroupBox *panelHints;
    QList<QWidget *> hintControls;
    TFloatEdit *editHintPause;
    TFloatEdit *editHintHidePause;
    TFloatEdit *editHintShortPause;
    QCheckBox *checkBoxShortCuts;
};

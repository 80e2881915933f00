#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>

class QFileDialog;
class QWidget;

// The options of the open and save dialogs, one bit each, in the platform's order.
enum TOpenOption : std::uint32_t {
    ofReadOnly = 1u << 0,
    ofOverwritePrompt = 1u << 1,
    ofHideReadOnly = 1u << 2,
    ofNoChangeDir = 1u << 3,
    ofShowHelp = 1u << 4,
    ofNoValidate = 1u << 5,
    ofAllowMultiSelect = 1u << 6,
    ofExtensionDifferent = 1u << 7,
    ofPathMustExist = 1u << 8,
    ofFileMustExist = 1u << 9,
    ofCreatePrompt = 1u << 10,
    ofShareAware = 1u << 11,
    ofNoReadOnlyReturn = 1u << 12,
    ofNoTestFileCreate = 1u << 13,
    ofNoNetworkButton = 1u << 14,
    ofNoLongNames = 1u << 15,
    ofOldStyleDialog = 1u << 16,
    ofNoDereferenceLinks = 1u << 17,
    ofEnableIncludeNotify = 1u << 18,
    ofEnableSizing = 1u << 19,
    ofDontAddToRecent = 1u << 20,
    ofForceShowHidden = 1u << 21,
};
using TOpenOptions = std::uint32_t;

enum class TFileDialogKind { Open, OpenPicture, Save, SavePicture };

// An open or save dialog: set it up, Execute, read the chosen names. Filter is the platform's
// "description|masks|description|masks" text; FilterIndex counts from 1 (0 means the first).
class TOpenDialog
{
public:
    explicit TOpenDialog(QWidget *owner, TFileDialogKind kind = TFileDialogKind::Open);
    virtual ~TOpenDialog() = default;

    TFileDialogKind Kind() const { return kind; }
    QWidget *Owner() const { return owner; }

    QString DefaultExt;
    QString Filter;
    int FilterIndex = 1;
    TOpenOptions Options = ofHideReadOnly | ofEnableSizing;
    QString Title;
    QString InitialDir;
    // Before Execute the name the dialog starts with; after it the (first) chosen name.
    QString FileName;
    // After Execute: every chosen name.
    QStringList Files;

    // Runs the dialog; true when the user accepted a choice. Goes through the runner that is
    // set (tests set one), else through the desktop's file dialog.
    virtual bool Execute();

    // A dialog with an extra pane: the desktop dialog is then Qt's own, not the native one,
    // with the pane to the right of its controls, and the handlers below follow its events
    // (a runner calls them itself). The pane stays the dialog's; ofOldStyleDialog leaves it out.
    virtual QWidget *ExtraPane() { return nullptr; }
    virtual void DoShow() {}
    virtual void DoSelectionChange(const QString &fileName) { (void)fileName; }
    // FilterIndex already names the entry chosen.
    virtual void DoTypeChange() {}
    virtual void DoClose() {}
    // The desktop dialog while it is shown; nullptr otherwise.
    QFileDialog *Window() const { return window; }

private:
    friend class TDialogWindowScope;
    QWidget *owner;
    TFileDialogKind kind;
    QFileDialog *window = nullptr;
};

// What creates a dialog: the standard kinds, or a replacement that the program installs. An
// empty class stands for "no class".
using TOpenDialogClass = std::function<std::unique_ptr<TOpenDialog>(QWidget *owner)>;
TOpenDialogClass OpenDialogClass(TFileDialogKind kind);

// The seam that runs every dialog: it gets the set-up dialog, fills FileName and Files and
// answers whether the user accepted. Tests install one to answer without a screen.
using FileDialogRunner = std::function<bool(TOpenDialog &dialog)>;

// Installs a runner for as long as the scope lives (nested scopes restore the one before).
class FileDialogRunnerScope
{
public:
    explicit FileDialogRunnerScope(FileDialogRunner runner);
    ~FileDialogRunnerScope();
    FileDialogRunnerScope(const FileDialogRunnerScope &) = delete;
    FileDialogRunnerScope &operator=(const FileDialogRunnerScope &) = delete;

private:
    FileDialogRunner previous;
};

// The dialog's filter in the desktop dialog's notation: "description (masks)" entries.
QStringList DialogFilterToNameFilters(const QString &filter);

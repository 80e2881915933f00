#pragma once

#include "library/controls/edits/FileDirEdit.h"
#include "platform/ui/forms/FileDialogs.h"

enum TFilenameStyle { fnsOpen, fnsOpenPicture, fnsSave, fnsSavePicture };

// May replace the dialog class before the dialog is made; an empty class means the open dialog.
using TBeforeDialogEvent = std::function<void(QObject *Sender, TOpenDialogClass &DialogClass)>;

// Where a file dialog starts for the name in an edit: the folder part (up to and including the
// last path delimiter or drive colon) and the name after it.
struct DialogStart
{
    QString folder;
    QString name;
};
DialogStart SplitDialogStart(const QString &fileName);

// The file name edit: the button opens an open or save dialog set up from the edit's
// properties, and the edit keeps the chosen name (or names) as its text and as FileNames.
class TFileEdit : public TCustomFileDirEdit
{
    Q_OBJECT
    Q_PROPERTY(QString FileName READ GetFileName WRITE SetFileName)

public:
    explicit TFileEdit(QWidget *parent = nullptr);
    ~TFileEdit() override { FinishPendingModify(); }

    QString GetFileName() const { return EditText(); }
    void SetFileName(const QString &value);
    QStringList FileNames() const { return fileNames; }
    // Several names show as comma text with ofAllowMultiSelect, else the first name shows.
    void SetFileNames(const QStringList &value);

    TFilenameStyle Style = fnsOpen;
    QString DefaultExt;
    QString Filter;
    int FilterIndex = 0;
    QString InitialDir;
    TOpenOptions DialogOptions = ofHideReadOnly | ofEnableSizing;
    QString DialogTitle;
    TBeforeDialogEvent OnBeforeDialog;

protected:
    void AddDroppedFile(const QString &fileName) override;
    void ExecuteDialog() override;
    void ReformatText() override;
    void Change() override;

private:
    TOpenDialogClass DialogClass() const;
    void RebuildFileNames();

    QStringList fileNames;
};

// The picture of the button that opens the dialog.
QPixmap OpenDialogButtonGlyph();

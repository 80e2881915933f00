#pragma once

#include "library/controls/edits/ComplexEdit.h"

// A complex edit for file-system names: a plain text edit with a dialog button at its right
// end that may take files dropped from the desktop. The button runs ExecuteDialog; a dropped
// file goes to AddDroppedFile.
class TCustomFileDirEdit : public TCustomComplexEdit
{
    Q_OBJECT
    Q_PROPERTY(bool AcceptFiles READ AcceptFiles WRITE SetAcceptFiles)

public:
    explicit TCustomFileDirEdit(QWidget *parent = nullptr);
    ~TCustomFileDirEdit() override { FinishPendingModify(); }

    bool AcceptFiles() const { return acceptFiles; }
    void SetAcceptFiles(bool value);

    TNotifyEvent OnDropFiles;

    // The button's hint unless the program sets another one.
    static QString DefaultButtonHint();

protected:
    virtual void AddDroppedFile(const QString &fileName) = 0;
    virtual void ExecuteDialog();
    void ButtonClick() override;

    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    bool acceptFiles = false;
};

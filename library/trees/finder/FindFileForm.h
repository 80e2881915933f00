#pragma once

#include "library/trees/finder/SearchThread.h"
#include "platform/ui/forms/Form.h"

#include <memory>

class QLabel;
class QPushButton;
class QTreeWidget;
class TExStatusBar;
class TOpenDialog;
class TSearchAnimation;
class TSearchControl;
class TStorage;

// The missing-file dialog: lists the worker's hits as they come, lets the user pick one,
// browse for the file, pause the search or cancel.
class TFindFileForm : public TForm
{
    Q_OBJECT
public:
    explicit TFindFileForm(QWidget *owner = nullptr);
    ~TFindFileForm() override;

    // Set before the dialog is shown: the required name without folder, its folder (with a
    // trailing "/", or empty), the browse dialog's settings.
    QString FileName;
    QString FilePath;
    QString DefaultExt;
    QString Filter;
    QString NotFoundTitle;
    QString ChooseTitle;

    // The three lines that tell the user what is going on, for the required name.
    void ShowRequiredName(const QString &fullName);
    // Makes the worker for the plan; it starts when the dialog is first shown.
    void PrepareSearch(TSearchPlan plan);
    // The full name the user chose (valid after an OK).
    const QString &ChosenName() const { return chosenName; }
    TSearchControl &Control() const { return *control; }
    // Whether the worker has ended.
    bool SearchEnded() const;

    // Called on the UI thread by the worker.
    void AddFoundFile(const TFoundFile &file);
    void ShowSearchFolder(const QString &folder);
    void ShowFoundCount();

    // The handlers of the dialog's buttons.
    void ChooseBtnClick();
    void MyselfBtnClick();
    void StopBtnClick();

    constexpr static int MaxFoundFiles = 1000;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void BuildControls();
    void CloseWith(int result);
    void UpdateChooseButton();
    void StorageSave();
    void StorageRestore();
    void StopSearch();
    // The search has ended: the animation stands still and there is nothing left to stop.
    void SearchFinished();

    TExStatusBar *StatusBar1 = nullptr;
    TSearchAnimation *AnimateSearch = nullptr;
    QLabel *LabelMessage = nullptr;
    QTreeWidget *SearchedFilesLView = nullptr;
    QPushButton *MyselfBtn = nullptr;
    QPushButton *ChooseBtn = nullptr;
    QPushButton *StopBtn = nullptr;
    QPushButton *ButtonCancel = nullptr;
    std::unique_ptr<TOpenDialog> OpenDialog;
    TStorage *Storage = nullptr;

    std::shared_ptr<TSearchControl> control;
    std::unique_ptr<TSearchThread> thread;
    QString currentFolder;
    QString chosenName;
    bool started = false;
};

#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QDialog;

enum TFolderDialogOption : unsigned { fdoNoNetwork = 1, fdoNoCurPath = 2, fdoScreenCenter = 4 };
using TFolderDialogOptions = unsigned;

using TFolderTestEvent = std::function<void(QObject *Sender, const QString &Directory, bool &CanAccept)>;

// Lets the user choose a folder below Root in a modal browser: the instruction, the folder
// tree, the current path as a status line, an edit box and OK, which is enabled for a
// candidate only when it has a path and OnFolderTest accepts it. An empty or unusable Root
// browses from "/"; there is no network to leave out, so fdoNoNetwork changes nothing.
class TFolderDialog : public QObject
{
    Q_OBJECT
public:
    explicit TFolderDialog(QObject *parent = nullptr);

    QString Directory;
    QString Root;
    QString Instruction;
    TFolderDialogOptions Options = 0;
    TFolderTestEvent OnFolderTest;

    // The path of the folder selected while the browser is open.
    const QString &SelectedPath() const { return selectedPath; }
    // The folder the browser starts from.
    QString RootPath() const;

    // True when the user chose a folder; Directory then holds its path.
    bool Execute();

private:
    void SelectionChanged(QDialog &Dialog, const QString &Path);

    QString selectedPath;
};

// Shows the window, then centres it on its screen with the size it was shown with.
void ShowCentred(QWidget *Window);

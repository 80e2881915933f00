/*
 * Runs a modal folder browser in which the tree and the edit box feed one candidate path. A tree
 * selection updates the status line and the edit box and reaches SelectionChanged, which stores
 * the candidate and switches OK. A typed folder inside the root moves the tree selection and so
 * takes the same route; other text clears the candidate. Execute copies the candidate to Directory
 * only after OK.
 */
#include "library/trees/dialogs/FolderDialog.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// A relative path, a missing folder or a plain file falls back to "/". An accepted root is
// cleaned, because Execute compares paths as strings: /home/a/../b/ becomes /home/b.
QString UsableRoot(const QString &root)
{
    if (root.isEmpty())
        return QStringLiteral("/");
    const QFileInfo info(root);
    return info.isAbsolute() && info.isDir() ? QDir::cleanPath(info.absoluteFilePath()) : QStringLiteral("/");
}

} // namespace

void ShowCentred(QWidget *Window)
{
    // Shown first because the frame around the window is only measurable once it is on screen.
    Window->show();
    const QScreen *screen = Window->screen() ? Window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->geometry();
    const QSize size = Window->frameGeometry().size();
    // The screen's own origin is added for desktops with several screens: on one that starts at
    // 1920 and is 1600 wide, a 400 pixel window goes to 1920 + 600 = 2520.
    Window->move(area.left() + (area.width() - size.width()) / 2, area.top() + (area.height() - size.height()) / 2);
}

TFolderDialog::TFolderDialog(QObject *parent) : QObject(parent)
{
}

QString TFolderDialog::RootPath() const
{
    return UsableRoot(Root);
}

bool TFolderDialog::Execute()
{
    QDialog dialog(QApplication::activeWindow());
    dialog.setObjectName(QStringLiteral("FolderDialog"));
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.setWindowTitle(Instruction);
    auto *layout = new QVBoxLayout(&dialog);

    auto *instruction = new QLabel(Instruction, &dialog);
    instruction->setObjectName(QStringLiteral("Instruction"));
    instruction->setWordWrap(true);
    layout->addWidget(instruction);

    auto *status = new QLabel(&dialog);
    status->setObjectName(QStringLiteral("Status"));
    status->setVisible(!(Options & fdoNoCurPath));
    layout->addWidget(status);

    const QString root = RootPath();
    auto *model = new QFileSystemModel(&dialog);
    model->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    model->setRootPath(root);
    auto *tree = new QTreeView(&dialog);
    tree->setObjectName(QStringLiteral("Tree"));
    tree->setModel(model);
    for (int column = 1; column < model->columnCount(); ++column)
        tree->hideColumn(column);
    tree->header()->hide();
    const QModelIndex rootIndex = model->index(root);
    // The view is rooted one level above the root, so that the root folder itself appears as a row
    // and can be chosen.
    tree->setRootIndex(rootIndex.parent());
    layout->addWidget(tree);

    auto *edit = new QLineEdit(&dialog);
    edit->setObjectName(QStringLiteral("EditBox"));
    layout->addWidget(edit);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("Cancel"));
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);

    // Connected after setModel, which creates the selection model, and before the start folder is
    // selected, so that this first selection already fills the labels and sets OK.
    connect(tree->selectionModel(), &QItemSelectionModel::currentChanged, &dialog,
            [&](const QModelIndex &current) {
                const QString path = current.isValid() ? model->filePath(current) : QString();
                status->setText(path);
                // setText does not emit textEdited, so this does not start the typing handler
                // below.
                edit->setText(path);
                SelectionChanged(dialog, path);
            });
    // A typed path of a folder inside the root becomes the selection.
    connect(edit, &QLineEdit::textEdited, &dialog, [&](const QString &text) {
        const QString path = QDir::cleanPath(text);
        // The slash after the root keeps out folders that merely share its beginning: with root
        // /data, /data/x is inside and /database is not. The root "/" already ends in one.
        const bool inside = path == root || path.startsWith(root == QLatin1String("/") ? root : root + QLatin1Char('/'));
        if (inside && QFileInfo(path).isDir())
            tree->setCurrentIndex(model->index(path));
        else
            SelectionChanged(dialog, QString());
    });

    const QString start = !Directory.isEmpty() && QFileInfo(Directory).isDir() ? Directory : root;
    // Drops the candidate of an earlier run, which would otherwise still be there if no selection
    // arrives.
    selectedPath.clear();
    tree->setCurrentIndex(model->index(QDir::cleanPath(start)));
    // An invalid index causes no change signal here, so OK is brought up to date directly.
    if (!tree->currentIndex().isValid())
        SelectionChanged(dialog, QString());
    dialog.adjustSize();
    if (Options & fdoScreenCenter)
        ShowCentred(&dialog);

    if (dialog.exec() != QDialog::Accepted || selectedPath.isEmpty())
        return false;
    Directory = selectedPath;
    return true;
}

void TFolderDialog::SelectionChanged(QDialog &Dialog, const QString &Path)
{
    selectedPath = Path;
    bool canAccept = !Path.isEmpty();
    // The callback is also asked about an empty path. Should it accept one, Execute still gives
    // false, since it checks selectedPath itself.
    if (OnFolderTest)
        OnFolderTest(this, Path, canAccept);
    if (auto *ok = Dialog.findChild<QPushButton *>(QStringLiteral("OK")))
        ok->setEnabled(canAccept);
}

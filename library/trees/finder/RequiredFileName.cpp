/*
 * Splits a required file's name by one of two routes, chosen by IsWindowsFormName. A Windows form
 * is cut up purely as text, while another name is expanded and respelled first and leaves
 * RelativeFolder empty. FolderBelowRoot works out a relative folder from a folder and its volume
 * root.
 */
#include "library/trees/finder/RequiredFileName.h"

#include "library/core/files/FileNames.h"
#include "library/trees/finder/FileNameSpelling.h"

#include <QRegularExpression>

bool IsWindowsFormName(const QString &FileName)
{
    static const QRegularExpression drive(QStringLiteral("^[A-Za-z]:"));
    return FileName.contains(u'\\') || drive.match(FileName).hasMatch();
}

namespace {

TRequiredFile SplitWindowsForm(const QString &fileName)
{
    QString path = fileName;
    path.replace(u'\\', u'/');
    if (path.size() >= 2 && path[1] == u':')
        path = path.mid(2);
    else if (path.startsWith(QLatin1String("//"))) {
        // A share: \\server\share\folder\name keeps folder\name.
        QStringList parts = path.split(u'/', Qt::SkipEmptyParts);
        path = parts.mid(2).join(u'/');
    }
    // For C:\Maps\.\old\a.txt the parts left are Maps, old and a.txt, giving RelativeFolder
    // "Maps/old/" and Name "a.txt".
    QStringList parts = path.split(u'/', Qt::SkipEmptyParts);
    parts.removeAll(QStringLiteral("."));
    parts.removeAll(QStringLiteral(".."));
    TRequiredFile file;
    file.WindowsForm = true;
    file.Name = parts.isEmpty() ? QString() : parts.takeLast();
    file.RelativeFolder = parts.isEmpty() ? QString() : parts.join(u'/') + u'/';
    return file;
}

} // namespace

TRequiredFile SplitRequiredFile(const QString &FileName)
{
    if (IsWindowsFormName(FileName))
        return SplitWindowsForm(FileName);
    const QString full = SpellAsOnDisk(ExpandFileName(FileName));
    const qsizetype slash = full.lastIndexOf(u'/');
    TRequiredFile file;
    file.Folder = full.left(slash + 1);
    file.Name = full.mid(slash + 1);
    return file;
}

QString FolderBelowRoot(const QString &Folder, const QString &Root)
{
    // The added slash keeps root "/mnt/a" from matching folder "/mnt/ab/".
    const QString root = Root.endsWith(u'/') ? Root : Root + u'/';
    if (!Folder.startsWith(root))
        return {};
    return Folder.mid(root.size());
}

/*
 * Answers file requests through global callbacks that start empty, with a fallback where one is
 * unset. ClientContainers then returns an empty list, while FindRequiredFile looks on disk and
 * next asks the user. The two raster hooks have no such wrapper here, so a caller must test them
 * first: calling an empty std::function throws std::bad_function_call.
 */
#include "library/core/files/FileManagerHooks.h"

#include "library/core/files/FileNames.h"
#include "platform/ui/forms/FileDialogs.h"

#include <QFileInfo>

TFileClientContainersHook FileClientContainersHook;
std::function<QString()> RasterFileFilterHook;
std::function<std::unique_ptr<TOpenDialog>(QWidget *Owner)> SaveRasterDialogHook;
TFindRequiredFileHook FindRequiredFileHook;

TFileClientContainerList ClientContainers(const TFileClient *Client)
{
    return FileClientContainersHook ? FileClientContainersHook(Client) : TFileClientContainerList();
}

namespace {

QString AskForFile(const QString &FileName, const QString &DefaultExt, const QString &Filter,
                   const QString &Title)
{
    TOpenDialog dialog(nullptr, TFileDialogKind::Open);
    dialog.FileName = FileName;
    // The dialog gets the extension without its leading dot: ".ggd" becomes "ggd".
    dialog.DefaultExt = DefaultExt.startsWith('.') ? DefaultExt.mid(1) : DefaultExt;
    dialog.Filter = Filter;
    dialog.Title = Title;
    dialog.Options |= ofFileMustExist;
    if (!dialog.Execute()) {
        if (FileName.isEmpty())
            throw EFileFindException(QStringLiteral("Требуемое имя файла не задано"));
        throw EFileFindException(QStringLiteral("Требуемый файл \"%1\" не найден").arg(FileName));
    }
    return ExpandFileName(dialog.FileName);
}

}  // namespace

QString FindRequiredFile(const QString &FileName, const QString &DefaultExt, const QString &Filter,
                         const QString &Title, const QString &Caption)
{
    if (FindRequiredFileHook)
        return FindRequiredFileHook(FileName, DefaultExt, Filter, Title, Caption);
    // A folder of that name does not count as found and leads to the dialog. Caption reaches the
    // hook but plays no part in the default search.
    if (!FileName.isEmpty() && QFileInfo(FileName).isFile())
        return ExpandFileName(FileName);
    return AskForFile(FileName, DefaultExt, Filter, Title);
}

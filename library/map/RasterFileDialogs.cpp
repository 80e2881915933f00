/*
 * Turns Qt's lists of image formats into dialog filter strings and hands them, with the raster
 * save dialog, to the file manager through hook variables.
 */
#include "library/map/RasterFileDialogs.h"

#include "library/core/files/FileManagerHooks.h"
#include "library/core/system/FileFilters.h"
#include "library/map/FileClientContainers.h"

#include <QImageReader>
#include <QImageWriter>

namespace {

QString FormatFilter(const QList<QByteArray> &formats)
{
    QStringList pairs;
    for (const QByteArray &format : formats) {
        const QString name = QString::fromLatin1(format).toLower();
        // Both markers are filled in one call: "png" gives "PNG (*.png)|*.png".
        pairs << QStringLiteral("%1 (*.%2)|*.%2").arg(name.toUpper(), name);
    }
    return pairs.join('|');
}

}  // namespace

QString GetRasterFileFilter()
{
    return MergeFileFilters(FormatFilter(QImageReader::supportedImageFormats())).Filter;
}

TSaveRasterDialog::TSaveRasterDialog(QWidget *Owner) : TOpenDialog(Owner, TFileDialogKind::SavePicture)
{
    // The own format's pair ends in a bar because the joined list starts without one.
    Filter = QStringLiteral("Растр (*.rst)|*.rst|") + FormatFilter(QImageWriter::supportedImageFormats());
}

void InstallMapFileManagerHooks()
{
    FileClientContainersHook = GetFileClientContainers;
    RasterFileFilterHook = GetRasterFileFilter;
    // Each call makes a new dialog, which the caller then owns.
    SaveRasterDialogHook = [](QWidget *owner) -> std::unique_ptr<TOpenDialog> {
        return std::make_unique<TSaveRasterDialog>(owner);
    };
}

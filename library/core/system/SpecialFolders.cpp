/*
 * Maps a shell folder id to a Linux folder, mostly through QStandardPaths, and normalises the end
 * of the path. FolderOf reports an unknown id and a location that Qt cannot determine alike, with
 * an empty string, which GetSpecialFolderPath turns into an exception.
 */
#include "library/core/system/SpecialFolders.h"

#include "platform/base/Exception.h"

#include <QStandardPaths>

namespace {

// The folder shared by all users for a kind of location: the last, system-wide entry.
QString SystemWide(QStandardPaths::StandardLocation location)
{
    const QStringList folders = QStandardPaths::standardLocations(location);
    // The list starts with the user's own folder. A single entry is therefore not taken for a
    // shared one, and the empty result ends in the exception.
    return folders.size() > 1 ? folders.last() : QString();
}

QString FolderOf(int csidl)
{
    switch (csidl) {
    case Csidl::Desktop:
    case Csidl::DesktopDirectory:
        return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    case Csidl::Programs:
    case Csidl::StartMenu:
        return QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation);
    case Csidl::Personal:
        return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    case Csidl::MyMusic:
        return QStandardPaths::writableLocation(QStandardPaths::MusicLocation);
    case Csidl::MyVideo:
        return QStandardPaths::writableLocation(QStandardPaths::MoviesLocation);
    case Csidl::MyPictures:
        return QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    case Csidl::Fonts:
        return QStandardPaths::writableLocation(QStandardPaths::FontsLocation);
    case Csidl::AppData:
    case Csidl::LocalAppData:
        // The generic location carries no application name, unlike AppDataLocation, so this is the
        // base folder that applications share.
        return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    case Csidl::InternetCache:
        return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    case Csidl::CommonAppData:
        return SystemWide(QStandardPaths::GenericDataLocation);
    case Csidl::ProgramFiles:
        return QStringLiteral("/opt");
    case Csidl::ProgramFilesCommon:
        return QStringLiteral("/usr/lib");
    case Csidl::Profile:
        return QStandardPaths::writableLocation(QStandardPaths::HomeLocation);
    default:
        return QString();
    }
}

} // namespace

QString GetSpecialFolderPath(int csidl, bool includeTrailingDelimiter)
{
    QString path = FolderOf(csidl);
    // This test has to come before the delimiter is added: an empty path would otherwise become
    // "/", the root folder.
    if (path.isEmpty())
        throw Exception(
            QStringLiteral("Ошибка при получении местоположения специальной папки (CSIDL = %1)")
                .arg(csidl));
    // Any one trailing "/" goes first, so both forms start alike: "/opt" stays as it is or becomes
    // "/opt/". The root keeps its only character.
    if (path.endsWith(QLatin1Char('/')) && path.size() > 1)
        path.chop(1);
    if (includeTrailingDelimiter && !path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return path;
}

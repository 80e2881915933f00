#pragma once

#include <QString>

// Shell folder ids (CSIDL values) of the special folders the system asks for. Each is mapped
// to the nearest folder of the Linux desktop.
namespace Csidl {
constexpr int Desktop = 0x0000;
constexpr int Programs = 0x0002;
constexpr int Personal = 0x0005;
constexpr int StartMenu = 0x000B;
constexpr int MyMusic = 0x000D;
constexpr int MyVideo = 0x000E;
constexpr int DesktopDirectory = 0x0010;
constexpr int Fonts = 0x0014;
constexpr int AppData = 0x001A;
constexpr int LocalAppData = 0x001C;
constexpr int InternetCache = 0x0020;
constexpr int CommonAppData = 0x0023;
constexpr int ProgramFiles = 0x0026;
constexpr int MyPictures = 0x0027;
constexpr int Profile = 0x0028;
constexpr int ProgramFilesCommon = 0x002B;
} // namespace Csidl

// The special folder's path, with a trailing "/" when asked; the folder is not created. An id
// without a folder raises Exception "Ошибка при получении местоположения специальной папки
// (CSIDL = <id>)".
QString GetSpecialFolderPath(int csidl, bool includeTrailingDelimiter);

/*
 * Registers one file type with the file manager and keeps the returned id for later callers;
 * registering again replaces the stored id.
 */
#include "library/map/registrations/DxfFileType.h"

#include "library/core/files/FileManager.h"

namespace {

int dxfFileType = -1;

} // namespace

void RegisterDxfFileType()
{
    dxfFileType = FileManager().RegisterFileType(
        QStringLiteral("Файл AutoCAD R12/LT2 DXF"), QStringLiteral("Файлы AutoCAD R12/LT2 DXF"),
        QStringLiteral(".dxf"), QStringLiteral("Drawing"),
        QStringLiteral("Выбор файла AutoCAD R12/LT2 DXF"));
}

int DxfFileType()
{
    return dxfFileType;
}

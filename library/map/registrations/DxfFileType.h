#pragma once

// The AutoCAD R12/LT2 DXF drawing format as a data-file type of the file manager, so that its
// dialogs can offer ".dxf" files. This program neither reads nor writes DXF data.
void RegisterDxfFileType();
// The type's id from the registration; -1 before it.
int DxfFileType();

#pragma once

class UnitStartup;

// The shape unit: its start-up registers the shape file types ".shp" and ".shpxml" with the
// file manager (for file dialogs; the system reads and writes no such file) and keeps their
// type ids, draws the shape property ids and registers the multipart GUI class.
void InitializeShapeUnit();
void AddShapeUnit(UnitStartup &units);
// The registered type ids; -1 before start-up.
int ShapeFileType();
int ShapeXmlFileType();

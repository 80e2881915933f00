/*
 * Registers the shape file types, property ids and multipart GUI class in one start-up routine,
 * which AddShapeUnit hands to the start-up list. The two type ids are kept in variables of this
 * unit, and the getters merely read them.
 */
#include "library/geometry/figures/records/ShapeUnit.h"

#include "library/core/files/FileManager.h"
#include "library/geometry/figures/properties/MultipartPropertyView.h"
#include "library/geometry/figures/properties/ShapePropertyIds.h"
#include "platform/base/UnitStartup.h"

namespace {

int shapeFileType = -1;
int shapeXmlFileType = -1;

} // namespace

void InitializeShapeUnit()
{
    shapeFileType = FileManager().RegisterFileType(
        QStringLiteral("Шейп-файл"), QStringLiteral("Шейп-файлы"), QStringLiteral(".shp"),
        QStringLiteral("Shape"), QStringLiteral("Выбор шейп-файла"));
    shapeXmlFileType = FileManager().RegisterFileType(
        QStringLiteral("Шейп-файл XML"), QStringLiteral("Шейп-файлы XML"),
        QStringLiteral(".shpxml"), QStringLiteral("Shape"), QStringLiteral("Выбор шейп-файла XML"));
    // The results are dropped; both calls are made for their effect at start-up.
    ShapePropIds();
    MultipartPropIds();
    RegisterMultipartGui();
}

void AddShapeUnit(UnitStartup &units)
{
    units.Add(QStringLiteral("Shapes"), InitializeShapeUnit);
}

int ShapeFileType()
{
    return shapeFileType;
}

int ShapeXmlFileType()
{
    return shapeXmlFileType;
}

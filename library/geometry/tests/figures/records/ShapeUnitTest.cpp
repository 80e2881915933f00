/*
 * Checks that InitializeShapeUnit registers the binary and the XML shape file types with the file
 * manager, under the expected extensions and dialog texts.
 */
#include "library/geometry/figures/records/ShapeUnit.h"

#include "library/core/files/FileManager.h"
#include "platform/testing/QtPrinters.h"

#include <gtest/gtest.h>

TEST(ShapeUnit, RegistersTheTwoShapeFileTypes)
{
    InitializeShapeUnit();
    const TFileTypeRegistration *shp = FileManager().Type(ShapeFileType());
    const TFileTypeRegistration *xml = FileManager().Type(ShapeXmlFileType());
    // These checks stop the test on a null pointer, because the lines below dereference both.
    ASSERT_NE(shp, nullptr);
    ASSERT_NE(xml, nullptr);
    EXPECT_EQ(shp->Extension, ".shp");
    EXPECT_EQ(shp->Description, "Шейп-файл");
    EXPECT_EQ(shp->FilterName, "Шейп-файлы");
    EXPECT_EQ(shp->DialogTitle, "Выбор шейп-файла");
    EXPECT_EQ(xml->Extension, ".shpxml");
    EXPECT_EQ(xml->KeyName, "Shape");
    EXPECT_EQ(xml->DialogTitle, "Выбор шейп-файла XML");
}

/*
 * Checks what the start-up registrations leave behind: a file type, a block of property ids and a
 * set of clipboard formats. Each test calls the registration function itself and then reads the
 * result back through the public lookups.
 */
#include "library/core/files/FileManager.h"
#include "library/map/registrations/ClipboardFormats.h"
#include "library/map/registrations/DrawParamsPropertyIds.h"
#include "library/map/registrations/DxfFileType.h"
#include "library/map/registrations/ExFontClipboard.h"
#include "library/trees/properties/PropertyIds.h"
#include "platform/testing/QtPrinters.h"

#include <gtest/gtest.h>
#include <set>

namespace {

TEST(StartupRegistrationsTest, TheDxfTypeIsKnownToTheFileManager)
{
    RegisterDxfFileType();
    const TFileTypeRegistration *type = FileManager().Type(DxfFileType());
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->Extension, ".dxf");
    EXPECT_EQ(type->KeyName, "Drawing");
    EXPECT_EQ(type->Description, "Файл AutoCAD R12/LT2 DXF");
    EXPECT_EQ(type->FilterName, "Файлы AutoCAD R12/LT2 DXF");
    EXPECT_EQ(type->DialogTitle, "Выбор файла AutoCAD R12/LT2 DXF");
    FreeFileManager();
}

TEST(StartupRegistrationsTest, DrawingParametersTakeFortySixConsecutiveIds)
{
    InitDrawParamsPropertyIds();
    const TDrawParamsPropertyIds &ids = DrawParamsPropertyIds();
    for (int i = 1; i < DrawParamsPropertyIdCount; ++i)
        EXPECT_EQ(ids[i], ids[0] + i);
    // The next id handed out follows the block directly, so the block took no ids beyond its own.
    EXPECT_EQ(NewPropertyId(), ids.back() + 1);
}

TEST(StartupRegistrationsTest, ClipboardFormatsAreNumberedOnceEach)
{
    RegisterExFontClipboardFormats();
    // A copy, unlike the reference taken below: the second registration could otherwise change
    // both sides of the comparison.
    const TExFontClipboardFormats first = ExFontClipboardFormats();
    RegisterExFontClipboardFormats();
    const TExFontClipboardFormats &again = ExFontClipboardFormats();
    EXPECT_EQ(again.Symbol, first.Symbol);
    EXPECT_EQ(again.FiguresBlock, first.FiguresBlock);
    const std::set<std::uint32_t> distinct{first.Symbol, first.Line, first.Polygon,
                                           first.FiguresBlock};
    EXPECT_EQ(distinct.size(), 4u);
    // The set is ordered, so its first element is the smallest number. Windows gives registered
    // formats numbers from 0xC000 up.
    EXPECT_GE(*distinct.begin(), 0xC000u);
    // Registering a known name again returns the number it already has.
    EXPECT_EQ(RegisterClipboardFormat("QuelmExFont Line"), first.Line);
    EXPECT_EQ(ClipboardFormatMimeType(first.FiguresBlock),
              "application/x-roaddata-quelmexfont-figures-block");
    // Numbers below 0xC000 were not registered by name, so they yield an empty type.
    EXPECT_EQ(ClipboardFormatMimeType(0x10), "");
    EXPECT_EQ(ClipboardFormatMimeType(0xBFFF), "");
}

} // namespace

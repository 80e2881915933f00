/*
 * Checks the table of captions, hints, images, shortcuts and ordering that StandardModeInfo
 * returns for a mode value, and the conversion of shortcut text to a key code. The second argument
 * tells whether the extent is empty, and it matters only for the navigation modes. No view is
 * needed, as the function works from its two arguments.
 */
#include "library/map/modes/StandardModeInfo.h"

#include <gtest/gtest.h>

TEST(StandardModeInfo, PresentationOfTheFiveModes)
{
    struct Row { TContainerMode Mode; const char *Caption; const char *Hint; const char *Button;
                 int Image; TShortCut ShortCut; int Group; int Order; };
    // The groups keep navigation (20) apart from measuring (30), and the order counts within a
    // group, so the value 10 occurs in both.
    const Row rows[] = {
        {cmZoomIn, "Увеличение", "Режим увеличения изображения", "Увеличение\r\nизображения",
         348, scAlt | 'I', 20, 10},
        {cmZoomOut, "Уменьшение", "Режим уменьшения изображения", "Уменьшение\r\nизображения",
         349, scAlt | 'O', 20, 20},
        {cmPan, "Панорамирование", "Режим панорамирования изображения",
         "Панорамирование\r\nизображения", 351, scAlt | 'P', 20, 30},
        {cmMeasureDistance, "Измерение расстояний", "Режим измерения расстояний",
         "Измерение\r\nрасстояний", 354, 77, 30, 10},
        {cmMeasureSquare, "Измерение площадей", "Режим измерения площадей",
         "Измерение\r\nплощадей", 355, 83, 30, 20},
    };
    for (const Row &row : rows) {
        const TModeInfo info = StandardModeInfo(row.Mode, false);
        // The literals are UTF-8 bytes and have to be decoded before they are compared with a
        // QString.
        EXPECT_EQ(info.Caption, QString::fromUtf8(row.Caption));
        EXPECT_EQ(info.Hint, QString::fromUtf8(row.Hint));
        EXPECT_EQ(info.ButtonCaption, QString::fromUtf8(row.Button));
        EXPECT_EQ(info.ImageIndex, row.Image);
        EXPECT_EQ(info.ShortCut, row.ShortCut) << row.Caption;
        EXPECT_EQ(info.Group, row.Group);
        EXPECT_EQ(info.Order, row.Order);
        EXPECT_TRUE(info.Enabled);
    }
}

TEST(StandardModeInfo, NavigationNeedsAnExtentMeasuringDoesNot)
{
    // With an empty extent the three navigation modes are disabled, while measuring stays
    // available.
    EXPECT_FALSE(StandardModeInfo(cmZoomIn, true).Enabled);
    EXPECT_FALSE(StandardModeInfo(cmZoomOut, true).Enabled);
    EXPECT_FALSE(StandardModeInfo(cmPan, true).Enabled);
    EXPECT_TRUE(StandardModeInfo(cmMeasureDistance, true).Enabled);
    EXPECT_TRUE(StandardModeInfo(cmMeasureSquare, true).Enabled);
    // Anything else has the base presentation.
    const TModeInfo none = StandardModeInfo(cmCustom, false);
    EXPECT_EQ(none.ImageIndex, 361);
    EXPECT_EQ(none.Group, 255);
}

TEST(StandardModeInfo, ShortCutTexts)
{
    // Modifier flags are combined with the key's character code in one value, so the order of the
    // modifiers does not matter.
    EXPECT_EQ(TextToShortCut("Ctrl+Shift+5"), scCtrl | scShift | '5');
    EXPECT_EQ(TextToShortCut("M"), 'M');
    EXPECT_EQ(TextToShortCut(""), 0);
    // A TShortCut holds a single key stroke. A sequence of two gives 0, the same as empty text,
    // and not its first stroke.
    EXPECT_EQ(TextToShortCut("Ctrl+A, Ctrl+B"), 0);
}

/*
 * Checks how a list of description and mask pairs, separated by bars, is merged into one entry per
 * description.
 */
#include "library/core/system/FileFilters.h"

#include "platform/testing/QtPrinters.h"

#include <gtest/gtest.h>

TEST(MergeFileFilters, GroupsMasksByDescriptionSorted)
{
    const TMergedFileFilters merged = MergeFileFilters(QStringLiteral(
        "JPEG image (*.jpg)|*.jpg|Bitmaps (*.bmp)|*.bmp|jpeg image|*.jpeg|All files|*.*"));
    // "JPEG image (*.jpg)" and "jpeg image" fall into one group, so neither the masks in brackets
    // nor letter case separate them. AllMasks, unlike the groups, keeps the input order.
    EXPECT_EQ(merged.Filter, QStringLiteral("All files (*.*)|*.*|"
                                            "JPEG image (*.jpg;*.jpeg)|*.jpg;*.jpeg|"
                                            "Windows bitmaps (*.bmp)|*.bmp"));
    EXPECT_EQ(merged.AllMasks, QStringLiteral("*.jpg;*.bmp;*.jpeg;*.*"));
}

TEST(MergeFileFilters, LeavesAFilterWithoutPairsAlone)
{
    const TMergedFileFilters merged = MergeFileFilters(QStringLiteral("*.txt"));
    EXPECT_EQ(merged.Filter, QStringLiteral("*.txt"));
    EXPECT_EQ(merged.AllMasks, QString());
}

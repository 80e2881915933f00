/*
 * Feeds layer rows one by one into a TShoulderPartition, reads back its stretches and compares
 * them, written as short texts, with the expected ones. Rows go in just as a case lists them, so a
 * later row meets the stretches that earlier rows have made. Each case fills a partition of its
 * own, and nothing carries over between cases.
 */
#include "import/sections/ShoulderPartition.h"

#include <gtest/gtest.h>

namespace {

struct LayerRow
{
    int Key;
    double Width;
    double StartKm;
    double EndKm;
};

// The stretches as "start-end:key/width,key/width" texts.
std::vector<std::string> StretchTexts(const std::vector<LayerRow> &rows)
{
    TShoulderPartition partition;
    for (const LayerRow &row : rows)
        partition.AddLayer(row.Key, row.Width, row.StartKm, row.EndKm);
    std::vector<std::string> texts;
    for (const TShoulderPartition::Stretch &stretch : partition.Stretches()) {
        // std::to_string writes six decimals, and the cut truncates rather than rounds: 10.0004
        // becomes "10.000" and 5 becomes "5.0000". A width of 3.02 would stay "3.02", so a wrongly
        // kept second width would show.
        std::string text = std::to_string(stretch.StartKm).substr(0, 6) + "-" + std::to_string(stretch.EndKm).substr(0, 6) + ":";
        for (const TShoulderPartition::Layer &layer : stretch.Layers)
            text += std::to_string(layer.Key) + "/" + std::to_string(layer.Width).substr(0, 4) + ",";
        texts.push_back(text);
    }
    return texts;
}

} // namespace

TEST(ShoulderPartition, LayersMakeStretchesOfTheirOwnAndEqualNeighboursMerge)
{
    struct Case
    {
        const char *name;
        std::vector<LayerRow> rows;
        std::vector<std::string> stretches;
    };
    // In the second case 3.02 counts as 3.0 and the first width is kept, so 0-5 and 5-10 hold
    // equal layers and come out as one stretch, 0-10.
    const Case cases[] = {
        {"no rows", {}, {}},
        {"widths 0.02 apart are one layer", {{1, 3.0, 0, 10}, {1, 3.02, 5, 10}}, {"0.0000-10.000:1/3.00,"}},
        {"widths 0.05 apart are two", {{1, 3.0, 0, 10}, {1, 3.05, 5, 10}}, {"0.0000-5.0000:1/3.00,", "5.0000-10.000:1/3.00,1/3.05,"}},
        {"a breakpoint within 0.001 km is the one there",
         {{1, 2.0, 0, 10.0004}, {2, 1.0, 10.0, 12}},
         {"0.0000-10.000:1/2.00,", "10.000-12.000:2/1.00,"}},
        {"a later row splits a stretch with its layers",
         {{1, 2.0, 0, 6}, {2, 1.0, 2, 4}},
         {"0.0000-2.0000:1/2.00,", "2.0000-4.0000:1/2.00,2/1.00,", "4.0000-6.0000:1/2.00,"}},
        {"a gap before layers is a stretch without layers", {{1, 2.0, 3, 4}, {1, 2.0, 0, 1}}, {"0.0000-1.0000:1/2.00,", "1.0000-3.0000:", "3.0000-4.0000:1/2.00,"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(StretchTexts(c.rows), c.stretches) << c.name;
}

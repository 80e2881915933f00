/*
 * Checks the mapping from state indexes to check box and radio states and on to picture indexes,
 * and the default set of drawing options. These are pure functions and constants, so no view is
 * needed.
 */
#include "library/trees/view/TreeDrawOptions.h"
#include "library/trees/view/TreeNodeState.h"

#include <gtest/gtest.h>

namespace {

TEST(TreeNodeState, SharedIndexesNameStatesAndTheirPictures)
{
    // The picture index is the state index minus 1581: 1588 gives 7 and 1600 gives 19. The
    // neighbours 1580 and 1601 test both ends of the range; outside it the state is standard,
    // without a picture.
    const struct
    {
        int stateIndex;
        TTreeNodeState state;
        int picture;
    } cases[] = {
        {1581, tnsCheckCheckedNormal, 0},       {1582, tnsCheckMixedNormal, 1},
        {1583, tnsCheckUncheckedNormal, 2},     {1585, tnsRadioUncheckedNormal, 4},
        {1588, tnsCheckUncheckedGrayed, 7},     {1590, tnsRadioUncheckedGrayed, 9},
        {1594, tnsRadioCheckedNormalSmall, 13}, {1600, tnsRadioUncheckedGrayedSmall, 19},
        {1580, tnsStandard, -1},                {1601, tnsStandard, -1},
        {5, tnsStandard, -1},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(StateOfStateIndex(c.stateIndex), c.state) << c.stateIndex;
        EXPECT_EQ(StatePictureIndex(StateOfStateIndex(c.stateIndex)), c.picture) << c.stateIndex;
    }
}

// States that are already grayed, and the standard state, map to themselves.
TEST(TreeNodeState, NormalStatesHaveGrayedTwins)
{
    EXPECT_EQ(GrayedState(tnsCheckUncheckedNormal), tnsCheckUncheckedGrayed);
    EXPECT_EQ(GrayedState(tnsRadioCheckedNormalSmall), tnsRadioCheckedGrayedSmall);
    EXPECT_EQ(GrayedState(tnsCheckUncheckedGrayed), tnsCheckUncheckedGrayed);
    EXPECT_EQ(GrayedState(tnsStandard), tnsStandard);
}

TEST(TreeDrawOptions, TheDefaultHasNoShortBackground)
{
    EXPECT_EQ(DefaultTreeDrawOptions, 191);
    EXPECT_FALSE(HasOption(DefaultTreeDrawOptions, tdoShortBackground));
    EXPECT_TRUE(HasOption(DefaultTreeDrawOptions, tdoDelimitBackground));
    EXPECT_TRUE(HasOption(DefaultTreeDrawOptions, tdoDrawCustomArea));
}

} // namespace

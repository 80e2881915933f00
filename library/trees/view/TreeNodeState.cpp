/*
 * Maps shared state image indexes to states, and states to pictures, through two constant tables
 * that must stay in step: index 1583 is entry 2, tnsCheckUncheckedNormal, and the picture of that
 * state is 2 again.
 */
#include "library/trees/view/TreeNodeState.h"

#include "library/trees/images/SharedImageIndexes.h"

#include <array>

namespace {

// The states of the shared indexes 1581 to 1600, in index order.
constexpr std::array<TTreeNodeState, 20> StatesOfSharedIndexes = {
    tnsCheckCheckedNormal,      tnsCheckMixedNormal,      tnsCheckUncheckedNormal,
    tnsRadioCheckedNormal,      tnsRadioUncheckedNormal,  tnsCheckCheckedGrayed,
    tnsCheckMixedGrayed,        tnsCheckUncheckedGrayed,  tnsRadioCheckedGrayed,
    tnsRadioUncheckedGrayed,    tnsCheckCheckedNormalSmall, tnsCheckMixedNormalSmall,
    tnsCheckUncheckedNormalSmall, tnsRadioCheckedNormalSmall, tnsRadioUncheckedNormalSmall,
    tnsCheckCheckedGrayedSmall, tnsCheckMixedGrayedSmall, tnsCheckUncheckedGrayedSmall,
    tnsRadioCheckedGrayedSmall, tnsRadioUncheckedGrayedSmall,
};

// Pictures of the tree image list per state, tnsStandard first.
constexpr std::array<int, 21> PicturesOfStates = {-1, 0,  5,  2,  7,  1,  6,  3,  8,  4, 9,
                                                  10, 15, 12, 17, 11, 16, 13, 18, 14, 19};

} // namespace

TTreeNodeState StateOfStateIndex(int StateIndex)
{
    if (StateIndex < FirstStateImageIndex || StateIndex > LastStateImageIndex)
        return tnsStandard;
    return StatesOfSharedIndexes[std::size_t(StateIndex - FirstStateImageIndex)];
}

bool IsNormalState(TTreeNodeState State)
{
    return State != tnsStandard && State % 2 == 1;
}

TTreeNodeState GrayedState(TTreeNodeState State)
{
    // The highest Normal value is 19, so adding 1 stays within the enum.
    return IsNormalState(State) ? TTreeNodeState(State + 1) : State;
}

int StatePictureIndex(TTreeNodeState State)
{
    const int index = int(State);
    // The table has one entry per state, 21 in all; a value outside the enum gives -1 as well.
    return index >= 0 && index < int(PicturesOfStates.size()) ? PicturesOfStates[std::size_t(index)] : -1;
}

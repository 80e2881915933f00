#pragma once

// The check or radio state a node shows in place of a state image. Every Normal value is odd
// and its Grayed twin is the next value; the Small values repeat the first ten from 11.
enum TTreeNodeState {
    tnsStandard,
    tnsCheckCheckedNormal,
    tnsCheckCheckedGrayed,
    tnsCheckUncheckedNormal,
    tnsCheckUncheckedGrayed,
    tnsCheckMixedNormal,
    tnsCheckMixedGrayed,
    tnsRadioCheckedNormal,
    tnsRadioCheckedGrayed,
    tnsRadioUncheckedNormal,
    tnsRadioUncheckedGrayed,
    tnsCheckCheckedNormalSmall,
    tnsCheckCheckedGrayedSmall,
    tnsCheckUncheckedNormalSmall,
    tnsCheckUncheckedGrayedSmall,
    tnsCheckMixedNormalSmall,
    tnsCheckMixedGrayedSmall,
    tnsRadioCheckedNormalSmall,
    tnsRadioCheckedGrayedSmall,
    tnsRadioUncheckedNormalSmall,
    tnsRadioUncheckedGrayedSmall,
};

// The state shown for a node's state index: the shared check and radio indexes 1581 to 1600
// name a state, any other index gives tnsStandard.
TTreeNodeState StateOfStateIndex(int StateIndex);
bool IsNormalState(TTreeNodeState State);
// A Normal state's Grayed twin; other states unchanged.
TTreeNodeState GrayedState(TTreeNodeState State);
// The picture of the tree image list that shows the state, -1 for tnsStandard.
int StatePictureIndex(TTreeNodeState State);

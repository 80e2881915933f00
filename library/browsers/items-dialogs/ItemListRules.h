#pragma once

// The entry to select after a list was refilled: the remembered one, or the last when the
// remembered one is past the end; -1 for an empty list.
int KeptSelection(int remembered, int count);

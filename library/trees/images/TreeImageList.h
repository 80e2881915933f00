#pragma once

#include "library/trees/images/StandardImageList.h"

// The check and radio pictures of the tree views, filled from the program's
// "EXTREEIMAGELIST": 0-4 check box checked, mixed, unchecked, radio checked, unchecked; 5-9
// the same grayed; 10-14 small; 15-19 small and grayed; 20-23 plus and minus glyphs.
class TTreeImageList : public TStandardImageList
{
    Q_OBJECT
public:
    explicit TTreeImageList(QObject *parent = nullptr);
};

// The process-wide tree image list, made on first use and destroyed at shutdown.
TTreeImageList *TreeImageList();

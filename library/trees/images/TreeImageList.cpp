/*
 * Loads the tree pictures while the list is constructed, which TreeImageList() does once through a
 * static local.
 */
#include "library/trees/images/TreeImageList.h"

#include <memory>

TTreeImageList::TTreeImageList(QObject *parent) : TStandardImageList(parent, 16, 16)
{
    LoadFromResource(QStringLiteral("EXTREEIMAGELIST"));
}

TTreeImageList *TreeImageList()
{
    static const std::unique_ptr<TTreeImageList> instance = std::make_unique<TTreeImageList>();
    return instance.get();
}

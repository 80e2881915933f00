#pragma once

#include "platform/ui/drawing/CustomImageList.h"

// The image list of the pictures shared by the library's trees, property pages and editor
// forms, addressed by the shared indexes (SharedImageIndexes.h). The pictures are the
// program's own, built into it.
class TQuelmImageList : public TCustomImageList
{
    Q_OBJECT
public:
    explicit TQuelmImageList(QObject *parent = nullptr);
};

// The never-shown holder of the process's one shared list (its child "ImageList"), owned by
// the application object and made on first use. Destroying it clears the reference, so a
// later call makes a new one.
class TQuelmImageResources : public QObject
{
    Q_OBJECT
public:
    explicit TQuelmImageResources(QObject *parent = nullptr);
    TQuelmImageList *ImageList() const { return imageList; }

private:
    TQuelmImageList *imageList;
};

TQuelmImageResources *GetQuelmImageResources();
TQuelmImageList *GetSharedImageList();

// Where the program keeps the shared picture of an index.
QString SharedImageResourcePath(int index);

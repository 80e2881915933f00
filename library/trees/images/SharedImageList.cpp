/*
 * Fills the shared list from the built-in pictures and hands out one instance through its holder.
 * Pictures keep their sparse shared indexes, so 1581 is read from ":/shared/1581.png".
 */
#include "library/trees/images/SharedImageList.h"

#include "library/trees/images/SharedImageIndexes.h"

#include <QCoreApplication>
#include <QPointer>

TQuelmImageList::TQuelmImageList(QObject *parent) : TCustomImageList(parent, 16, 16)
{
    for (int index : SharedImageIndexes)
        SetImage(index, QImage(SharedImageResourcePath(index)));
}

TQuelmImageResources::TQuelmImageResources(QObject *parent)
    : QObject(parent), imageList(new TQuelmImageList(this))
{
    setObjectName(QStringLiteral("QuelmImageResources"));
    imageList->setObjectName(QStringLiteral("ImageList"));
}

TQuelmImageResources *GetQuelmImageResources()
{
    static QPointer<TQuelmImageResources> instance;
    // Call this once the application object exists, as it becomes the parent that deletes the
    // holder.
    if (!instance)
        instance = new TQuelmImageResources(QCoreApplication::instance());
    return instance;
}

TQuelmImageList *GetSharedImageList()
{
    return GetQuelmImageResources()->ImageList();
}

QString SharedImageResourcePath(int index)
{
    return QStringLiteral(":/shared/%1.png").arg(index);
}

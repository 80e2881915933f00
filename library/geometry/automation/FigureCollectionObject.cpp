/*
 * The cast crosses from QObject to the interface, so any object implementing both will do.
 */
#include "library/geometry/automation/FigureCollectionObject.h"

#include <QObject>

TFigureCollection *CollectionOfObject(QObject *Object)
{
    auto *collection = dynamic_cast<IFigureCollectionObject *>(Object);
    return collection ? collection->GetCollectionObject() : nullptr;
}

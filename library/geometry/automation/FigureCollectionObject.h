#pragma once

class QObject;
class TFigureCollection;

// Implemented by the automation object of a figure collection: it gives the collection behind
// it, so that a figure twin handed that object reaches the native collection.
class IFigureCollectionObject
{
public:
    virtual ~IFigureCollectionObject() = default;
    // Nil once the collection is gone.
    virtual TFigureCollection *GetCollectionObject() = 0;
};

// The collection behind a collection's automation object; nil for nil or any other object.
TFigureCollection *CollectionOfObject(QObject *Object);

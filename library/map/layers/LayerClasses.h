#pragma once

#include "platform/base/Exception.h"
#include "platform/com/Guid.h"

#include <QString>
#include <functional>
#include <memory>

class TCompositionLayer;
class TFolderLayer;
class TLayeredComposition;

ROAD_DECLARE_EXCEPTION(ELayerClass, Exception);

using TLayerConstructor =
    std::function<std::unique_ptr<TCompositionLayer>(TLayeredComposition &, TFolderLayer *)>;

// A registered layer class: how stored layers of it are made again.
struct TLayerClassEntry
{
    QString ClassName;
    TGUID ClassID;
    TLayerConstructor Create;
    // The class's image index in decimal, then "%" and what the application shows of it.
    QString Description;
    // How a command makes a new layer of the class (a kind may ask the user first); empty
    // for the plain constructor.
    TLayerConstructor CreateNew;

    std::unique_ptr<TCompositionLayer> NewLayer(TLayeredComposition &Composition,
                                                TFolderLayer *Parent) const;
};

void RegisterLayerClass(TLayerClassEntry Entry);
// The folder class, which every saved tree holds (start-up).
void RegisterFolderLayerClass();
void ClearLayerClasses();
// By id, or for the null id by class name (old names mapped to their successors); nil when
// none is registered.
const TLayerClassEntry *FindLayerClassEntry(const TGUID &ClassID, const QString &ClassName);
// As FindLayerClassEntry; raises "Тип слоя %s не зарегистрирован в системе" for none.
const TLayerClassEntry &GetLayerClassEntry(const TGUID &ClassID, const QString &ClassName);

/*
 * Holds the process-wide list of layer classes that turns a stored id or name back into a
 * constructor. Start-up fills the list, loading looks entries up in it, and clearing empties it.
 * Lookups return pointers into the list itself, so a later registration or a clear can leave them
 * dangling; use them at once and do not keep them.
 */
#include "library/map/layers/LayerClasses.h"

#include "library/map/layers/CompositionLayer.h"

#include <vector>

namespace {

std::vector<TLayerClassEntry> &Entries()
{
    static std::vector<TLayerClassEntry> entries;
    return entries;
}

// Class names of layers saved by earlier versions and the classes that read them now.
QString CurrentClassName(const QString &upperName)
{
    if (upperName == QLatin1String("TDXFLAYER"))
        return QStringLiteral("TDXFDRAWINGLAYER");
    if (upperName == QLatin1String("TDRAWINGLAYER"))
        return QStringLiteral("TDRAWDRAWINGLAYER");
    if (upperName == QLatin1String("TGRAPHICLAYER"))
        return QStringLiteral("TGISDRAWINGLAYER");
    return upperName;
}

} // namespace

std::unique_ptr<TCompositionLayer> TLayerClassEntry::NewLayer(TLayeredComposition &Composition,
                                                              TFolderLayer *Parent) const
{
    return (CreateNew ? CreateNew : Create)(Composition, Parent);
}

void RegisterLayerClass(TLayerClassEntry Entry)
{
    Entries().push_back(std::move(Entry));
}

void RegisterFolderLayerClass()
{
    // Description and CreateNew stay empty, so NewLayer falls back to Create and the folder has no
    // image index.
    RegisterLayerClass({TFolderLayer::ClassName(), TFolderLayer::ClassID(),
                        [](TLayeredComposition &composition, TFolderLayer *parent) {
                            return std::make_unique<TFolderLayer>(composition, parent);
                        }});
}

void ClearLayerClasses()
{
    Entries().clear();
}

const TLayerClassEntry *FindLayerClassEntry(const TGUID &ClassID, const QString &ClassName)
{
    // The name matters only when the id is null. A non-null id that is not registered gives null
    // even if the name would match.
    if (ClassID == TGUID{}) {
        const QString name = CurrentClassName(ClassName.toUpper());
        // Case is ignored on both sides, and the earliest registration wins among equal names.
        for (const TLayerClassEntry &entry : Entries())
            if (entry.ClassName.toUpper() == name)
                return &entry;
        return nullptr;
    }
    for (const TLayerClassEntry &entry : Entries())
        if (entry.ClassID == ClassID)
            return &entry;
    return nullptr;
}

const TLayerClassEntry &GetLayerClassEntry(const TGUID &ClassID, const QString &ClassName)
{
    if (const TLayerClassEntry *entry = FindLayerClassEntry(ClassID, ClassName))
        return *entry;
    throw ELayerClass(QStringLiteral("Тип слоя %1 не зарегистрирован в системе").arg(ClassName));
}

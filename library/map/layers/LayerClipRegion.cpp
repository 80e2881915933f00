/*
 * Works out a clip region's name at each call, so the fallback follows a renamed layer; a name of
 * the region's own takes precedence.
 */
#include "library/map/layers/LayerClipRegion.h"

#include "library/map/layers/CompositionLayer.h"

TLayerClipRegion::TLayerClipRegion(TCompositionLayer &Layer) : TClipRegion(&Layer), layer(Layer) {}

QString TLayerClipRegion::GetName() const
{
    const QString own = TClipRegion::GetName();
    if (!own.isEmpty())
        return own;
    if (!layer.Parent())
        return QStringLiteral("Зона отсечения карты");
    return QStringLiteral("Зона отсечения слоя \"%1\"").arg(layer.Caption);
}

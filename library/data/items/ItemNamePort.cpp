/*
 * Applies a registered rule to item names, or returns the name unchanged while the slot is empty.
 */
#include "library/data/items/ItemNamePort.h"

namespace {

TItemNameNormalizer &Normalizer()
{
    static TItemNameNormalizer normalizer;
    return normalizer;
}

} // namespace

void RegisterItemNameNormalizer(TItemNameNormalizer normalizer)
{
    Normalizer() = std::move(normalizer);
}

QString NormalizeItemName(const QString &name)
{
    return Normalizer() ? Normalizer()(name) : name;
}

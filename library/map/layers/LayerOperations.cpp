// The base answers of the operations that layer kinds override: files, data, legend and
// editing.
#include "library/core/files/FileClient.h"
#include "library/map/layers/CompositionLayer.h"
#include "library/map/layers/LayerClasses.h"
#include "library/map/layers/LayeredComposition.h"

void TCompositionLayer::SetModified(bool Value)
{
    // Setting the same value again has no effect. Clearing the flag leaves the composition's own
    // flag alone, because other layers may still hold changes.
    if (dataModified == Value)
        return;
    dataModified = Value;
    if (Value)
        composition.SetModified(true);
}

void TCompositionLayer::FilterChanges(std::uint32_t &Flags)
{
    // Only the lowest bit counts here: flags 3 call ContentChanged, flags 2 do not.
    if (Flags & 1)
        ContentChanged();
}

TFileClient *TCompositionLayer::FindFileClient(const TFileClient *Client) const
{
    // The first test keeps a null Client from matching a layer that has no file.
    return FileClient && FileClient == Client ? FileClient : nullptr;
}

QString TCompositionLayer::GetStorageText() const
{
    if (!FileClient || FileClient->InMemory())
        return QStringLiteral("(данные сохраняются в файле карты)");
    return FileClient->FileName();
}

void TCompositionLayer::ReloadData()
{
    if (FileClient)
        FileClient->Reload(true);
}

// Gives the position among the siblings, or -1 for a root.
int TCompositionLayer::GetIndex() const
{
    return parent ? parent->IndexOf(this) : -1;
}

void TCompositionLayer::Delete()
{
    // The result of Take is dropped, which destroys this layer, as DeleteOwner does for a root.
    // Neither this code nor the caller may touch the layer afterwards.
    if (parent)
        parent->Take(this);
    else if (auto *root = dynamic_cast<TFolderLayer *>(this))
        composition.DeleteOwner(*root);
}

QString TCompositionLayer::GetQuickInfo(const TModelPoint &, int, int)
{
    return {};
}

void TCompositionLayer::EnumLegend(int A, const TLegendCallback &Callback)
{
    Callback(A, QStringLiteral("Legend"), 0, 1, 0, 1);
}

int TCompositionLayer::GetImageIndex(bool) const
{
    const TLayerClassEntry *entry = FindLayerClassEntry(GetLayerClassID(), GetLayerClassName());
    if (!entry)
        return -1;
    bool ok = false;
    // The text before the first "%" must be a whole decimal number: "12%Roads" gives 12, while an
    // empty description fails to convert and gives -1.
    const int index = entry->Description.section(u'%', 0, 0).toInt(&ok, 10);
    return ok ? index : -1;
}

void TCompositionLayer::GetEditRange(int &First, int &Last) const
{
    First = 0;
    Last = 0;
}

void TCompositionLayer::NormalizeEditRecord(std::span<std::int32_t> Record)
{
    // The third value is overwritten with the first, so 5, 7, 9 becomes 5, 7, 5; shorter records
    // stay as they are.
    if (Record.size() >= 3)
        Record[2] = Record[0];
}

bool TCompositionLayer::CanEdit(TCoordinateTransformator *, bool) const
{
    // Asks about the parent's visibility only, not the layer's own Visible; a root passes without
    // a test.
    return !parent || parent->IsVisibleIn(nullptr, true);
}

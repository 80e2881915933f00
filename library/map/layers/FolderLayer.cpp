/*
 * Keeps a folder's child layers in an ordered list of owning pointers and answers for the whole
 * subtree by asking each child in turn. Layers enter through Add and leave through Take, which
 * hands ownership back to the caller. Visibility, extents and saving recurse through nested
 * folders by virtual calls. Loading rebuilds the tree from numbered sections, finding the class of
 * each child in the layer class registry and adding the child before its own data is read.
 */
#include "library/core/geometry/DoubleRects.h"
#include "library/core/streams/PropertyStream.h"
#include "library/map/layers/CompositionLayer.h"
#include "library/map/layers/LayerClasses.h"
#include "library/map/layers/LayerGui.h"
#include "library/map/layers/LayeredComposition.h"

#include <algorithm>

TFolderLayer::TFolderLayer(TLayeredComposition &Composition, TFolderLayer *Parent)
    : TCompositionLayer(Composition, Parent)
{
    Caption = QStringLiteral("Папка");
}

TFolderLayer::~TFolderLayer() = default;

TGUID TFolderLayer::ClassID()
{
    return GUIDLiteral("{D6E866DB-FA3C-4AA0-A52D-9AD7A3D8F64F}");
}

TCompositionLayer *TFolderLayer::Add(std::unique_ptr<TCompositionLayer> Layer)
{
    TCompositionLayer *added = children.emplace_back(std::move(Layer)).get();
    // Only folders get a unique caption here; other layers may share one. The folder is already in
    // the list at this point.
    if (dynamic_cast<TFolderLayer *>(added))
        added->SetCaptionUnique(added->Caption);
    // While a composition loads, LayerAdded is held back; LoadFromStream calls LayerLoaded once
    // the child's data has been read.
    if (!Composition().Loading())
        Composition().LayerAdded(*added);
    return added;
}

std::unique_ptr<TCompositionLayer> TFolderLayer::Take(TCompositionLayer *Layer)
{
    const auto found = std::find_if(children.begin(), children.end(),
                                    [&](const auto &child) { return child.get() == Layer; });
    if (found == children.end())
        return nullptr;
    // The pointer is moved out before the erase, which then destroys only an empty slot. A caller
    // that ignores the result destroys the layer.
    std::unique_ptr<TCompositionLayer> taken = std::move(*found);
    children.erase(found);
    return taken;
}

int TFolderLayer::IndexOf(const TCompositionLayer *Layer) const
{
    const auto found = std::find_if(children.begin(), children.end(),
                                    [&](const auto &child) { return child.get() == Layer; });
    return found == children.end() ? -1 : static_cast<int>(found - children.begin());
}

// Folders do not count as layers themselves: a folder holding only empty folders, however deep,
// gives false.
bool TFolderLayer::HasLayers() const
{
    return std::any_of(children.begin(), children.end(), [](const auto &child) {
        const auto *folder = dynamic_cast<const TFolderLayer *>(child.get());
        return !folder || folder->HasLayers();
    });
}

TFolderLayer &TFolderLayer::AddFolder(const std::optional<QString> &Caption, bool ShowGui)
{
    TFolderLayer &folder = *AddNew<TFolderLayer>();
    // A given caption is assigned as it stands, with no uniqueness check here; without one the
    // folder keeps the caption it was made with.
    if (Caption)
        folder.Caption = *Caption;
    if (ShowGui)
        folder.Gui().ShowProperties(0);
    return folder;
}

// Gives 0 for hidden, 1 for shown and 2 for mixed. A folder that is switched off gives 0 whatever
// its children say, and so does a visible folder without children.
int TFolderLayer::GetVisibleState() const
{
    if (!Visible)
        return 0;
    bool shown = false;
    bool hidden = false;
    for (const auto &child : children) {
        const int state = child->GetVisibleState();
        // One mixed child settles the answer, so the rest are not asked. Otherwise children with
        // states 1, 0, 1 set both flags and give 2, while 1, 1 gives 1.
        if (state == 2)
            return 2;
        (state == 1 ? shown : hidden) = true;
    }
    if (shown && hidden)
        return 2;
    return shown ? 1 : 0;
}

// Hidden children add nothing, but the folder's own Visible is not looked at: that test is left to
// the caller, as this loop does for nested folders. With no visible child the result stays
// EmptyDoubleRect.
TModelRect TFolderLayer::GetExtent()
{
    TModelRect extent = EmptyDoubleRect;
    for (const auto &child : children)
        if (child->Visible)
            extent = UnionModelRect(extent, child->GetExtent());
    return extent;
}

TFlatRect TFolderLayer::GetFlatExtent()
{
    TFlatRect extent = EmptyDoubleRect;
    for (const auto &child : children)
        if (child->Visible)
            extent = UnionDoubleRect(extent, child->GetFlatExtent());
    return extent;
}

namespace {

QString LayerSection(int n)
{
    return QStringLiteral("Layer_") + QString::number(n);
}

// Closes the section opened by its creator also when reading or writing fails.
struct SectionGuard
{
    TPropertyStream &stream;
    ~SectionGuard() { stream.CloseSection(); }
};

} // namespace

// Each child goes into its own section, numbered from 0 in list order, so the order of layers
// survives a reload. The class id and name come first because loading needs them to create the
// object before it can read the rest.
void TFolderLayer::SaveToStream(TPropertyStream &Stream)
{
    TCompositionLayer::SaveToStream(Stream);
    Stream.WriteInteger(QStringLiteral("LayerCount"), GetLayerCount(), 0);
    for (int n = 0; n < GetLayerCount(); ++n) {
        TCompositionLayer &child = *children[n];
        Stream.BeginSection(LayerSection(n));
        // Made only after BeginSection has returned, so a failure there does not close a section
        // that was never opened.
        SectionGuard guard{Stream};
        Stream.WriteGUID(QStringLiteral("LayerClassID"), child.GetLayerClassID());
        Stream.WriteString(QStringLiteral("LayerClassName"), child.GetLayerClassName(), {});
        child.SaveToStream(Stream);
        // Called while the child's section is still open, so whatever is written here lands beside
        // the child's own data.
        Composition().LayerSaved(child, Stream);
    }
}

// ErrorAction is passed by reference through the whole tree, so a change made deep inside also
// holds for the layers read after it.
void TFolderLayer::LoadFromStream(TPropertyStream &Stream, int &ErrorAction)
{
    TCompositionLayer::LoadFromStream(Stream, ErrorAction);
    // Children are sections: a damaged count cannot ask for more of them than exist.
    const int count = std::clamp(Stream.ReadInteger(QStringLiteral("LayerCount"), 0), 0,
                                 Stream.GetCount());
    for (int n = 0; n < count; ++n) {
        // A gap in the numbering skips that child only; later numbers are still tried.
        if (!Stream.OpenSection(LayerSection(n)))
            continue;
        SectionGuard guard{Stream};
        TGUID classID{};
        // An unreadable id becomes the null id, which makes the registry search by class name
        // instead.
        if (!Stream.ReadGUID(QStringLiteral("LayerClassID"), classID))
            classID = TGUID{};
        const QString className = Stream.ReadString(QStringLiteral("LayerClassName"), {});
        TCompositionLayer *child = nullptr;
        try {
            const TLayerClassEntry &entry = GetLayerClassEntry(classID, className);
            // The child joins the folder before it loads, so it already has its place in the tree
            // while reading. The pointer stays null if the class is unknown, which tells the
            // handler there is nothing to remove.
            child = Add(entry.Create(Composition(), this));
            child->LoadFromStream(Stream, ErrorAction);
            Composition().LayerLoaded(*child, Stream);
        } catch (...) {
            // A half-read child is taken out and destroyed. Unless ErrorAction asks for raising,
            // the loop goes on with the next child, so one bad layer does not cost its siblings.
            if (child)
                Take(child);
            if (ErrorAction == LayerErrorRaise)
                throw;
        }
    }
}

/*
 * Implements what all layer kinds share: unique captions, effective visibility and transparency,
 * the choice of projection, phased drawing, and storage in a property stream. Many answers depend
 * on the folders above, so those methods walk or recurse through the parent chain up to the root.
 * The composition given at construction supplies sequence numbers and a shared transformator, and
 * is told when a layer is destroyed. Saving and loading use the same keys, so a change to one side
 * needs its counterpart in the other.
 */
#include "library/map/layers/CompositionLayer.h"

#include "library/core/files/FileClient.h"
#include "library/core/geometry/DoubleRects.h"
#include "library/core/streams/PropertyStream.h"
#include "library/geometry/projections/Projection.h"
#include "library/geometry/projections/ProjectionClass.h"
#include "library/geometry/projections/ProjectionRegistry.h"
#include "library/geometry/transform/CoordinateTransformator.h"
#include "library/map/layers/LayerGui.h"
#include "library/map/layers/LayeredComposition.h"

#include <QUuid>

#include <algorithm>
#include <cmath>

TCompositionLayer::TCompositionLayer(TLayeredComposition &Composition, TFolderLayer *Parent)
    : TUpdatableObject(nullptr), composition(Composition), parent(Parent),
      id(StringToGUID(QUuid::createUuid().toString(QUuid::WithBraces)))
{
}

TCompositionLayer::~TCompositionLayer()
{
    // The layer kind's part is gone already; what the composition may read is the base's.
    // A composition that is going hears nothing: its own overrides are gone by then.
    composition.LayerGoing(*this);
    // Released after the composition has been told, so the file client is still in place while
    // LayerGoing runs.
    if (FileClient)
        FileClient->Release(false);
}

TCompositionLayerGui &TCompositionLayer::Gui()
{
    if (!gui)
        gui = CreateCompositionLayerGui(*this);
    return *gui;
}

QString TCompositionLayer::GetFileName() const
{
    return FileClient ? FileClient->FileName() : QString();
}

bool TCompositionLayer::IsFileActive() const
{
    return FileClient && FileClient->IsHeld();
}

void TCompositionLayer::SetFileActive(bool Value)
{
    // Asking for the state the file is already in does nothing, so repeated calls do not stack up
    // locks.
    if (!FileClient || FileClient->IsHeld() == Value)
        return;
    if (Value)
        FileClient->Lock();
    else
        FileClient->Unlock(false);
}

namespace {

// Gives null when the topmost layer is not a folder; such a layer has no tree to search, and
// CaptionTaken then reports every caption as free.
const TFolderLayer *TreeRoot(const TCompositionLayer &layer)
{
    const TCompositionLayer *at = &layer;
    while (at->Parent())
        at = at->Parent();
    return dynamic_cast<const TFolderLayer *>(at);
}

// Compares without regard to case against every layer below the root; the root's own caption is
// not compared. The layer itself is skipped, so it may keep its present caption. ForEachLayer
// cannot be stopped early, so the walk goes on after a match.
bool CaptionTaken(const TCompositionLayer &self, const QString &caption)
{
    const TFolderLayer *root = TreeRoot(self);
    if (!root)
        return false;
    bool taken = false;
    ForEachLayer(*root, [&](TCompositionLayer &layer) {
        if (&layer != &self && layer.Caption.compare(caption, Qt::CaseInsensitive) == 0)
            taken = true;
    });
    return taken;
}

} // namespace

void TCompositionLayer::SetCaptionUnique(const QString &Value)
{
    Caption = Value;
    if (!CaptionTaken(*this, Caption))
        return;
    // Strips the old number before adding a new one. If "Roads 12" is taken, the base becomes
    // "Roads " and the candidates are "Roads 1", "Roads 2" and so on, not "Roads 12 1". The lowest
    // free number wins, even when it is below the old one.
    QString base = Caption.trimmed();
    // Only ASCII digits are removed; isDigit alone would also accept the digits of other scripts.
    while (!base.isEmpty() && base.back().isDigit() && base.back().unicode() < 128)
        base.chop(1);
    base = base.trimmed() + QLatin1Char(' ');
    for (int n = 1;; ++n) {
        const QString candidate = base + QString::number(n);
        if (!CaptionTaken(*this, candidate)) {
            Caption = candidate;
            return;
        }
    }
}

// Zero means that no number has been taken yet. Taking one marks the composition modified, and
// since SaveToStream calls this too, saving a layer without a number can do so as well.
std::int32_t TCompositionLayer::GetSeqID()
{
    if (seqID == 0) {
        seqID = composition.NextSeqID();
        composition.SetModified(true);
    }
    return seqID;
}

void TCompositionLayer::PaintPhase(TCanvas &Canvas, TCoordinateTransformator &Transformator,
                                   TDrawPhase Phase, std::uint32_t Deadline, int A, int B,
                                   std::unique_ptr<TCompositionLayerUpdateContentData> &UpdateData,
                                   bool &Finished)
{
    // Starting and finishing are complete in one call; only Paint, in the drawing phase, can set
    // this to false to ask for another portion.
    Finished = true;
    switch (Phase) {
    case dpStarting:
        UpdateData = std::make_unique<TCompositionLayerUpdateContentData>();
        break;
    case dpDrawing:
        // A drawer that skipped the starting phase still draws from the beginning.
        if (!UpdateData)
            UpdateData = std::make_unique<TCompositionLayerUpdateContentData>();
        Paint(Canvas, Transformator, Deadline, A, B, *UpdateData, Finished);
        break;
    case dpFinishing:
        UpdateData.reset();
        break;
    }
}

void TCompositionLayer::Paint(TCanvas &, TCoordinateTransformator &, std::uint32_t, int, int,
                              TCompositionLayerUpdateContentData &, bool &Finished)
{
    Finished = true;
}

int TCompositionLayer::GetVisibleState() const
{
    return Visible ? 1 : 0;
}

// The layer is visible only if it and every folder above pass all the tests. IgnoreOwnState skips
// just the GetVisibleState check: the walk starts at the layer itself, so its Visible flag,
// transparency and scale range still count.
bool TCompositionLayer::IsVisibleIn(TCoordinateTransformator *Transformator,
                                    bool IgnoreOwnState) const
{
    if (!IgnoreOwnState && GetVisibleState() == 0)
        return false;
    for (const TCompositionLayer *at = this; at; at = at->Parent()) {
        if (!at->Visible || at->Transparency == 255)
            return false;
        // Without a transformator, or with a flat unit of 0, the scale ranges are not checked at
        // all.
        if (Transformator && Transformator->GetFlatUnit() != 0 && at->ScaleCheck) {
            const double scale = Transformator->GetScale();
            const double sizeFactor = Transformator->GetSizeFactor();
            // The limits grow with the size factor: a MinDrawScale of 0.5 at factor 2 hides the
            // layer below scale 1.0. A scale exactly on a limit is still shown.
            if (scale < at->MinDrawScale * sizeFactor || scale > at->MaxDrawScale * sizeFactor)
                return false;
        }
    }
    return true;
}

int TCompositionLayer::GetResultTransparency() const
{
    if (!Visible)
        return 255;
    // From here t is opacity, the reverse of the stored value, because opacities multiply down the
    // tree. A layer at 128 in a folder at 128 gives 127 * 127 / 255 = 63.25, hence a result of
    // 192. Rounding happens once, at the end, so deep nesting does not add up rounding errors.
    double t = 255 - Transparency;
    for (const TFolderLayer *folder = parent; folder; folder = folder->Parent()) {
        if (!folder->Visible)
            return 255;
        t = (255 - folder->Transparency) * t / 255;
    }
    return std::clamp(static_cast<int>(std::nearbyint(255 - t)), 0, 255);
}

TModelRect TCompositionLayer::GetExtent()
{
    return EmptyDoubleRect;
}

TFlatRect TCompositionLayer::GetFlatExtent()
{
    const TModelRect extent = GetExtent();
    if (IsModelRectEmpty(extent))
        return EmptyDoubleRect;
    // This transformator is shared by the whole composition. Its previous layer is put back
    // afterwards because a caller may be in the middle of using it for another layer.
    TLayerTransformator &transformator = composition.LayerTransformator();
    TCompositionLayer *previous = transformator.Layer();
    transformator.SetLayer(this);
    const TFlatRect flat = transformator.ModelRectToFlatBounds(extent);
    transformator.SetLayer(previous);
    return flat;
}

// IsProjected of the folder calls this method again, so one unprojected folder anywhere above
// switches projection off for everything below it.
bool TCompositionLayer::CanProject() const
{
    return SupportsProjection() && (!parent || parent->IsProjected());
}

bool TCompositionLayer::IsProjected() const
{
    return Projected && CanProject();
}

// Climbs until it meets a layer with IndividualProjection or one without a parent. The result can
// be null for a projected layer too, when the layer where the climb ends has no projection set.
const TProjection *TCompositionLayer::GetActualProjection() const
{
    if (!IsProjected())
        return nullptr;
    if (!parent || IndividualProjection)
        return projection.get();
    return parent->GetActualProjection();
}

void TCompositionLayer::SetProjection(const TProjection *Value)
{
    // Compares addresses, not contents: passing the layer's own projection back does nothing,
    // while an equal one from elsewhere is cloned. Replacing it destroys the old object, so
    // pointers obtained earlier from Projection() must not be kept across this call.
    if (Value == projection.get())
        return;
    projection = CloneProjection(Value);
}

namespace {

QString SavedKey(const char *name)
{
    return QString::fromLatin1(name);
}

// Closes the section that its creator opened, also when reading or writing fails.
struct OpenSectionGuard
{
    TPropertyStream &stream;
    ~OpenSectionGuard() { stream.CloseSection(); }
};

} // namespace

void TCompositionLayer::SaveToStream(TPropertyStream &Stream)
{
    Stream.WriteString(SavedKey("Caption"), Caption, {});
    Stream.WriteBoolean(SavedKey("Closed"), Closed, false);
    Stream.WriteBoolean(SavedKey("Visible"), Visible, true);
    Stream.WriteBoolean(SavedKey("ScaleCheck"), ScaleCheck, false);
    Stream.WriteFloatDef(SavedKey("MinDrawScale"), MinDrawScale, 1e-6);
    Stream.WriteFloatDef(SavedKey("MaxDrawScale"), MaxDrawScale, 1e6);
    if (!clipRegion.IsEmpty()) {
        Stream.BeginSection(SavedKey("ClipRegion"));
        // The guard lives only as long as this block, so the section is closed before the next key
        // is written at the layer's own level.
        OpenSectionGuard guard{Stream};
        clipRegion.SaveToPropertyStream(Stream, true);
    }
    // Goes through GetSeqID rather than the field, so a layer that has no number yet gets one
    // before it is stored.
    Stream.WriteInteger(SavedKey("SeqID"), GetSeqID(), 0);
    Stream.WriteInteger(SavedKey("Transparency"), Transparency, 0);
    Stream.WriteBoolean(SavedKey("Projected"), Projected, false);
    Stream.WriteBoolean(SavedKey("IndividualProjection"), IndividualProjection, false);
    if (projection) {
        // The class name is stored beside the section, not inside it, because LoadProjection must
        // create the object before it can read the object's properties.
        Stream.WriteString(SavedKey("ProjectionClassName"), projection->ClassType().ClassName(), {});
        Stream.BeginSection(SavedKey("Projection"));
        OpenSectionGuard guard{Stream};
        projection->SaveToPropertyStream(Stream);
    }
    Stream.WriteBoolean(SavedKey("IndividualGrid"), IndividualGrid, false);
    Stream.WriteFloatDef(SavedKey("IndividualGridSizeX"), IndividualGridSizeX, 1.0);
    Stream.WriteFloatDef(SavedKey("IndividualGridSizeY"), IndividualGridSizeY, 1.0);
    Stream.WriteInteger(SavedKey("IndividualGridType"), IndividualGridType, 2);
    Stream.WriteInteger(SavedKey("IndividualGridColor"), IndividualGridColor, 0x808080);
    if (!affine.IsIdentity()) {
        Stream.BeginSection(SavedKey("Affine"));
        OpenSectionGuard guard{Stream};
        affine.SaveToPropertyStream(Stream);
    }
}

void TCompositionLayer::LoadFromStream(TPropertyStream &Stream, int &)
{
    Caption = Stream.ReadString(SavedKey("Caption"), QStringLiteral("Слой"));
    Closed = Stream.ReadBoolean(SavedKey("Closed"), false);
    Visible = Stream.ReadBoolean(SavedKey("Visible"), true);
    ScaleCheck = Stream.ReadBoolean(SavedKey("ScaleCheck"), false);
    MinDrawScale = Stream.ReadFloatDef(SavedKey("MinDrawScale"), 1e-6);
    MaxDrawScale = Stream.ReadFloatDef(SavedKey("MaxDrawScale"), 1e6);
    // Saving omits this section for an empty region. When it is absent, the region the layer
    // already has stays as it is; the same goes for the affine section below.
    if (Stream.OpenSection(SavedKey("ClipRegion"))) {
        OpenSectionGuard guard{Stream};
        clipRegion.LoadFromPropertyStream(Stream, true);
    }
    // A missing number loads as 0, and GetSeqID then takes a new one from the composition when it
    // is first asked.
    seqID = Stream.ReadInteger(SavedKey("SeqID"), 0);
    Transparency = static_cast<std::uint8_t>(Stream.ReadInteger(SavedKey("Transparency"), 0));
    Projected = Stream.ReadBoolean(SavedKey("Projected"), false);
    IndividualProjection = Stream.ReadBoolean(SavedKey("IndividualProjection"), false);
    LoadProjection(Stream);
    IndividualGrid = Stream.ReadBoolean(SavedKey("IndividualGrid"), false);
    IndividualGridSizeX = Stream.ReadFloatDef(SavedKey("IndividualGridSizeX"), 1.0);
    IndividualGridSizeY = Stream.ReadFloatDef(SavedKey("IndividualGridSizeY"), 1.0);
    IndividualGridType = static_cast<std::uint8_t>(Stream.ReadInteger(SavedKey("IndividualGridType"), 2));
    IndividualGridColor = Stream.ReadInteger(SavedKey("IndividualGridColor"), 0x808080);
    if (Stream.OpenSection(SavedKey("Affine"))) {
        OpenSectionGuard guard{Stream};
        affine.LoadFromPropertyStream(Stream);
    }
}

void TCompositionLayer::LoadProjection(TPropertyStream &Stream)
{
    // Cleared first, so a stream without a known projection class leaves the layer with none.
    projection.reset();
    const TProjectionClass *projectionClass =
        FindProjectionClass(Stream.ReadString(SavedKey("ProjectionClassName"), {}));
    if (!projectionClass)
        return;
    // Read into a local object and handed over only when complete: if reading throws, the layer
    // has no projection instead of a half-read one. Without a section, the object stays as the
    // class created it.
    std::unique_ptr<TProjection> loaded = projectionClass->Create();
    if (Stream.OpenSection(SavedKey("Projection"))) {
        OpenSectionGuard guard{Stream};
        loaded->LoadFromPropertyStream(Stream);
    }
    projection = std::move(loaded);
}

// Visits depth first: for a folder A holding B, followed by C, the order is A, B, C. The layer is
// used again after the callback returns, so the callback must not delete it, and adding or
// removing siblings shifts the indexes of the walk.
void ForEachLayer(const TFolderLayer &Folder,
                  const std::function<void(TCompositionLayer &)> &Callback)
{
    for (int i = 0; i < Folder.GetLayerCount(); ++i) {
        TCompositionLayer *layer = Folder.GetLayer(i);
        Callback(*layer);
        if (auto *folder = dynamic_cast<TFolderLayer *>(layer))
            ForEachLayer(*folder, Callback);
    }
}

#include "library/map/layers/CompositionLayer.h"

#include "library/core/streams/PropertyStream.h"
#include "library/geometry/transform/CoordinateTransformator.h"
#include "library/map/layers/LayeredComposition.h"

#include <algorithm>
#include <cmath>

TCompositionLayer::TCompositionLayer(TLayeredComposition &Composition, TFolderLayer *Parent)
    : TUpdatableObject(nullptr), composition(Composition), parent(Parent), clipRegion(this)
{
}

TCompositionLayer::~TCompositionLayer() = default;

namespace {

const TFolderLayer *TreeRoot(const TCompositionLayer &layer)
{
    const TCompositionLayer *at = &layer;
    while (at->Parent())
        at = at->Parent();
    return dynamic_cast<const TFolderLayer *>(at);
}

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
    QString base = Caption.trimmed();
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
                                   bool &Finished)
{
    Finished = true;
    if (Phase == dpDrawing)
        Paint(Canvas, Transformator, Deadline, A, B, Finished);
}

void TCompositionLayer::Paint(TCanvas &, TCoordinateTransformator &, std::uint32_t, int, int,
                              bool &Finished)
{
    Finished = true;
}

int TCompositionLayer::GetVisibleState() const
{
    return Visible ? 1 : 0;
}

bool TCompositionLayer::IsVisibleIn(TCoordinateTransformator *Transformator,
                                    bool IgnoreOwnState) const
{
    if (!IgnoreOwnState && GetVisibleState() == 0)
        return false;
    for (const TCompositionLayer *at = this; at; at = at->Parent()) {
        if (!at->Visible || at->Transparency == 255)
            return false;
        if (Transformator && Transformator->GetFlatUnit() != 0 && at->ScaleCheck) {
            const double scale = Transformator->GetScale();
            const double sizeFactor = Transformator->GetSizeFactor();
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
    double t = 255 - Transparency;
    for (const TFolderLayer *folder = parent; folder; folder = folder->Parent()) {
        if (!folder->Visible)
            return 255;
        t = (255 - folder->Transparency) * t / 255;
    }
    return std::clamp(static_cast<int>(std::nearbyint(255 - t)), 0, 255);
}

void TCompositionLayer::SaveToStream(TPropertyStream &Stream)
{
    Stream.WriteString(QStringLiteral("Caption"), Caption, {});
    Stream.WriteBoolean(QStringLiteral("Closed"), Closed, false);
    Stream.WriteBoolean(QStringLiteral("Visible"), Visible, true);
    Stream.WriteBoolean(QStringLiteral("ScaleCheck"), ScaleCheck, false);
    Stream.WriteFloatDef(QStringLiteral("MinDrawScale"), MinDrawScale, 1e-6);
    Stream.WriteFloatDef(QStringLiteral("MaxDrawScale"), MaxDrawScale, 1e6);
    Stream.WriteInteger(QStringLiteral("SeqID"), GetSeqID(), 0);
    Stream.WriteInteger(QStringLiteral("Transparency"), Transparency, 0);
}

void TCompositionLayer::LoadFromStream(TPropertyStream &Stream, int &)
{
    Caption = Stream.ReadString(QStringLiteral("Caption"), QStringLiteral("Слой"));
    Closed = Stream.ReadBoolean(QStringLiteral("Closed"), false);
    Visible = Stream.ReadBoolean(QStringLiteral("Visible"), true);
    ScaleCheck = Stream.ReadBoolean(QStringLiteral("ScaleCheck"), false);
    MinDrawScale = Stream.ReadFloatDef(QStringLiteral("MinDrawScale"), 1e-6);
    MaxDrawScale = Stream.ReadFloatDef(QStringLiteral("MaxDrawScale"), 1e6);
    seqID = Stream.ReadInteger(QStringLiteral("SeqID"), 0);
    Transparency = static_cast<std::uint8_t>(Stream.ReadInteger(QStringLiteral("Transparency"), 0));
}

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

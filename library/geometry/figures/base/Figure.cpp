/*
 * Gives geometric figures their update cycle, state bits, stream copying and ties to an owner.
 * Changed gathers bits in pendingChanges, and while no update is open NotifyChanges drops the
 * caches they outdate and tells the owner. A held figure reports to its holder through
 * FigureChanged, so a change climbs the chain of owners, with the holder as the new sender.
 * Assign, Clone and RestoreState rest on SaveToStream and LoadFromStream, which reads a whole
 * image before applying it. TransformBy and TransformAffine check protection, then hand a
 * convertor to the virtual Transform.
 */
#include "library/geometry/figures/base/Figure.h"
#include "library/geometry/automation/ShapeTwins.h"
#include "library/geometry/figures/gui/FigureGui.h"

#include "library/core/streams/StreamHelpers.h"
#include "library/geometry/transform/AffineConvertor.h"
#include "library/geometry/transform/CoordinateTransformator.h"
#include "library/geometry/transform/TransformatorConvertors.h"
#include "platform/base/Exception.h"
#include "platform/com/streams/MemoryStream.h"

#include <typeinfo>

bool TFigureClass::InheritsFrom(const TFigureClass &Other) const
{
    // Records are compared by address, so a class counts as inheriting from itself, and a copied
    // record would match nothing.
    for (const TFigureClass *c = this; c; c = c->Parent)
        if (c == &Other)
            return true;
    return false;
}

// The null parent ends the walk in InheritsFrom. There is no factory because the class is
// abstract, so Create must not be called on this record.
const TFigureClass TFigure::Class{"TFigure", nullptr, nullptr};

// If BeginUpdate throws, the destructor does not run, so EndUpdate is not called for a block that
// failed to open.
TFigureUpdate::TFigureUpdate(TCustomUpdatableObject &Object, const QString &Name)
    : object(Object), exceptions(std::uncaught_exceptions())
{
    object.BeginUpdate(Name);
}

TFigureUpdate::~TFigureUpdate() noexcept(false)
{
    // An unchanged count means a normal exit, where EndUpdate may throw. Comparing with the stored
    // count instead of 0 keeps this right for a block opened during unwinding: opened at 1 and
    // closed at 1 is normal, closed at 2 is a failure.
    if (std::uncaught_exceptions() == exceptions) {
        object.EndUpdate();
        return;
    }
    try {
        object.EndUpdate();
    } catch (...) {
    }
}

TFigure::TFigure(IFigureEvents *Owner) : owner(Owner) {}

TFigure::~TFigure()
{
    // Leaves the collection only if it really holds this figure at Index. A collection being
    // destroyed is left alone, as it is already taking its list apart.
    TFigureCollection *collection = GetCollection();
    if (collection && !collection->IsDestroying() && Index >= 0 && Index < collection->Count() &&
        collection->At(Index) == this)
        collection->Detach(this);
    if (flags & FigureFlags::OwnsData)
        delete Data;
}

TUndoManager *TFigure::GetUndoManager()
{
    return owner ? owner->GetUndoManager() : nullptr;
}

void TFigure::FigureChanged(TFigure *Sender, std::uint16_t Changes)
{
    ObjectChanged(Sender, Changes);
}

TFigureCollection *TFigure::GetCollection()
{
    return owner ? owner->GetCollection() : nullptr;
}

void TFigure::ObjectChanged(TFigure *Sender, std::uint16_t Changes)
{
    // Sender is dropped here: the next owner up hears of this figure, not of the one inside it
    // that changed.
    Changed(Changes);
}

// Changes comes by reference so that an override can add or remove bits before the owner hears
// them. Coordinates outdate cache slots 0 and 2, heights slot 1.
void TFigure::InvalidateCaches(std::uint16_t &Changes)
{
    if (Changes & FigureChanges::Coordinates) {
        ClearCacheFlag(0);
        ClearCacheFlag(2);
    }
    if (Changes & FigureChanges::Heights)
        ClearCacheFlag(1);
}

QString TFigure::GetTypeName() const
{
    return QStringLiteral("Фигура");
}

void TFigure::Assign(TFigure *Source)
{
    if (!Source)
        return;
    CheckEditable();
    // The records must be identical; a descendant is refused too, since its stream would hold a
    // different layout.
    if (&Source->ClassInfo() != &ClassInfo())
        throw Exception(QStringLiteral("Нельзя скопировать параметры из фигуры другого типа"));
    TFigureUpdate update(*this, QStringLiteral("Копирование параметров фигуры"));
    TMemoryStream stream;
    Source->SaveToStream(stream);
    // Saving leaves the position at the end, so without the rewind the load would find nothing to
    // read.
    stream.SetPosition(0);
    LoadFromStream(stream);
}

TFigure *TFigure::Clone(bool AddToCollection)
{
    TFigureCollection *collection = AddToCollection ? GetCollection() : nullptr;
    if (collection)
        collection->BeginUpdate(QStringLiteral("Создание копии фигуры"));
    try {
        // Made without an owner, so what Assign changes in the copy is reported to no one; the
        // unique_ptr frees it if Assign throws.
        std::unique_ptr<TFigure> copy(ClassInfo().Create(nullptr));
        copy->Assign(this);
        TFigure *result = copy.release();
        if (collection) {
            // The collection owns the copy from here on.
            collection->Add(result);
            collection->EndUpdate();
        }
        return result;
    } catch (...) {
        if (collection)
            collection->EndUpdate();
        throw;
    }
}

void TFigure::SaveToStream(TStream &Stream)
{
    WriteVersion(Stream, 1);
    WriteCardinal(Stream, flags);
}

void TFigure::LoadFromStream(TStream &Stream)
{
    CheckEditable();
    StreamImage image;
    ReadStreamPart(Stream, image);
    // The block opens only after the read has succeeded, so a broken stream raises before any
    // update has begun.
    TFigureUpdate update(*this, LoadBlockName());
    ApplyStreamPart(image);
}

void TFigure::ReadStreamPart(TStream &Stream, StreamImage &Image)
{
    std::int32_t version = 0;
    ReadVersion(Stream, version, 1, QStringLiteral("фигура"));
    Image.Flags = ReadCardinal(Stream);
}

void TFigure::ApplyStreamPart(const StreamImage &Image)
{
    // The stream carries the whole flags word, but only Hidden is taken from it. Selection,
    // protection, ownership and cache bits describe this particular object and stay as they are.
    SetVisible(!(Image.Flags & FigureFlags::Hidden));
}

QString TFigure::LoadBlockName() const
{
    return QStringLiteral("Изменение координат фигуры");
}

double TFigure::GetDistance(const TModelPoint &Point, double InsideValue)
{
    // Close to the largest double, so a search for the nearest figure does not pick one that has
    // no distance of its own.
    return 1.7e308;
}

TAdjustPoint TFigure::GetAdjustPoint(int Index, TCoordinateTransformator *Transformator)
{
    TAdjustPoint handle;
    handle.Kind = 5;
    handle.Enabled = 0;
    return handle;
}

TAdjustPointDynArray TFigure::GetAdjustPoints(TCoordinateTransformator *Transformator)
{
    // A negative count is raised to 0, as the cast to size_t would turn it into a huge length.
    TAdjustPointDynArray handles(std::size_t(std::max(0, GetAdjustPointCount())));
    for (std::size_t i = 0; i < handles.size(); ++i)
        handles[i] = GetAdjustPoint(int(i), Transformator);
    return handles;
}

std::shared_ptr<TCFigure> TFigure::GetAutomationObject()
{
    // The cast is unchecked, so an override of CreateTwin has to return a TCFigure.
    return std::static_pointer_cast<TCFigure>(GetTwin());
}

TFigureGui *TFigure::GetGui()
{
    if (!gui)
        gui = FindFigureGuiClass(ClassInfo()).Create(this);
    return gui.get();
}

std::shared_ptr<TComAutoObject> TFigure::CreateTwin()
{
    return CreateFigureTwin(this);
}

int TFigure::GetAdjustPointCursor(int Index, int Flags)
{
    return 104;
}

void TFigure::Delete()
{
    if (TFigureCollection *collection = GetCollection()) {
        // Remove frees this figure, so nothing here may touch a member afterwards.
        collection->Remove(this);
        return;
    }
    delete this;
}

void TFigure::Changed(std::uint16_t Changes)
{
    // Bits add up over an update block, so several changes of one kind reach the owner as a single
    // report.
    pendingChanges |= Changes;
    if (!IsUpdating())
        NotifyChanges();
}

void TFigure::CheckEditable() const
{
    if (GetProtected())
        throw Exception(QStringLiteral("Фигура защищена от изменений"));
}

void TFigure::SetVisible(bool Value)
{
    if (Value == GetVisible())
        return;
    // Flipping the bit is right only because the equal case has already returned.
    flags ^= FigureFlags::Hidden;
    Changed(FigureChanges::Visible);
}

void TFigure::SetSelected(bool Value)
{
    if (Value == GetSelected())
        return;
    flags ^= FigureFlags::Selected;
    Changed(FigureChanges::Selected);
}

// Does not call CheckEditable, or a protected figure could never be unprotected.
void TFigure::SetProtected(bool Value)
{
    if (Value == GetProtected())
        return;
    flags ^= FigureFlags::Protected;
    Changed(FigureChanges::Protection);
}

void TFigure::SetOwnership(std::uint32_t Bit, bool Value)
{
    // Ownership is not reported through Changed; the part and point bits run a hook instead, and
    // OwnsData has none.
    flags = Value ? flags | Bit : flags & ~Bit;
    if (Bit == FigureFlags::OwnsPartObjects)
        PartObjectsOwnershipChanged();
    else if (Bit == FigureFlags::OwnsPointObjects)
        PointObjectsOwnershipChanged();
}

std::unique_ptr<TMemoryStream> TFigure::SaveState()
{
    auto stream = std::make_unique<TMemoryStream>();
    SaveToStream(*stream);
    return stream;
}

void TFigure::RestoreState(std::unique_ptr<TStream> &Stream)
{
    const TStream *given = Stream.get();
    if (!given || typeid(*given) != typeid(TMemoryStream))
        throw Exception(QStringLiteral("Вызов RestoreState невозможно выполнить"));
    // Taken over only after the check has passed. From here the stream is freed on leaving, even
    // when the load throws.
    std::unique_ptr<TStream> stream = std::move(Stream);
    stream->SetPosition(0);
    LoadFromStream(*stream);
}

TFigure *TFigure::CreateSibling(TFigureCollection *Collection) const
{
    std::unique_ptr<TFigure> sibling(ClassInfo().Create(Collection ? Collection->Events() : nullptr));
    if (Collection)
        Collection->Add(sibling.get());
    // The collection owns the sibling from here on.
    return sibling.release();
}

void TFigure::TransformBy(const std::shared_ptr<ICoordinateTransformer> &Transformer)
{
    CheckEditable();
    TTransformerConvertor convertor(Transformer);
    Transform(convertor);
}

void TFigure::TransformAffine(double A11, double A12, double B1, double A21, double A22,
                              double B2)
{
    CheckEditable();
    TAffineConvertor convertor(A11, A12, B1, A21, A22, B2);
    Transform(convertor);
}

void TFigure::Offset(double DX, double DY)
{
    // The identity matrix with the shift in its B places: Offset(5, -2) passes 1, 0, 5, 0, 1, -2.
    TransformAffine(1, 0, DX, 0, 1, DY);
}

void TFigure::TransformFlatToModel(TCoordinateTransformator *Transformator)
{
    if (!Transformator || !Transformator->HasSteps())
        return;
    TFlatToModelConvertor convertor(Transformator);
    Transform(convertor);
}

void TFigure::MoveAdjustPoint(int Index, const TModelPoint &Point,
                              TCoordinateTransformator *Transformator)
{
    CheckEditable();
    const TAdjustPoint handle = GetAdjustPoint(Index, Transformator);
    TrackAdjustPoint(Index, handle, Point, 0, nullptr, nullptr);
}

void TFigure::DoBeginUpdate(const QString &Name)
{
    pendingChanges = 0;
    TFigureCollection *collection = GetCollection();
    if (collection && collection->ReadOnly())
        throw Exception(QStringLiteral("Набор фигур не может быть изменён"));
}

void TFigure::DoChanged()
{
    NotifyChanges();
}

void TFigure::NotifyChanges()
{
    if (pendingChanges == 0)
        return;
    try {
        InvalidateCaches(pendingChanges);
        // Tested again because InvalidateCaches may have cleared the last bits.
        if (pendingChanges != 0 && owner)
            owner->FigureChanged(this, pendingChanges);
    } catch (...) {
        // Cleared on failure too, or the old bits would be reported again with the next change.
        pendingChanges = 0;
        throw;
    }
    pendingChanges = 0;
}

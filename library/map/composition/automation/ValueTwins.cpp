/*
 * Gives automation clients access to single bookmarks and standard scales that a composition keeps
 * by value in its lists. BookmarkTwin and StandardScaleTwin check the index, then hand out the
 * twin remembered by the value's anchor state or make one. A twin holds the composition's address
 * and a weak reference to that state, not a pointer to the value, and looks the value up again on
 * each access. The state refers weakly to the twin as well, so neither keeps the other alive.
 */
#include "library/map/composition/automation/ValueTwins.h"

#include "library/geometry/automation/InterfaceReaders.h"
#include "library/geometry/automation/PointObjects.h"
#include "library/map/automation/ListIndex.h"
#include "library/map/composition/Composition.h"

#include <algorithm>

namespace {

// The value of the list that carries the anchor; nullptr when none does or the composition
// is gone.
template <typename Value>
Value *FindAnchored(std::vector<Value> &List, const std::weak_ptr<TTwinAnchor::TState> &Anchor)
{
    const auto state = Anchor.lock();
    if (!state)
        return nullptr;
    const auto found = std::find_if(List.begin(), List.end(),
                                    [&](const Value &value) { return value.Anchor.State() == state; });
    // The pointer goes into the vector's storage, so it holds only until the list next grows,
    // shrinks or is reordered; use it at once and do not keep it.
    return found == List.end() ? nullptr : &*found;
}

// Compares addresses and does not dereference the argument, so a pointer to a destroyed
// composition can be tested. Null gives false.
bool CompositionAlive(const TComposition *Composition)
{
    const auto &all = AllCompositions();
    return Composition && std::find(all.begin(), all.end(), Composition) != all.end();
}

template <typename Twin, typename Value>
std::shared_ptr<Twin> TwinOf(TComposition &Composition, Value &value)
{
    const auto &state = value.Anchor.State();
    // The cast relies on each value type being paired with one twin class. Once clients have
    // released the twin, the lock gives null and a fresh one is made.
    if (auto alive = std::static_pointer_cast<Twin>(state->Twin.lock()))
        return alive;
    auto made = std::make_shared<Twin>(&Composition, state);
    made->Initialize();
    // Remembered after Initialize, so a throw there leaves no half-made twin in the state.
    state->Twin = made;
    return made;
}

} // namespace

std::shared_ptr<TCContainerBookmark> BookmarkTwin(TComposition &Composition, int Index)
{
    // Must come before the cast below: an index of -1 would turn into a huge std::size_t.
    CheckListIndex(Index, int(Composition.Bookmarks().size()));
    return TwinOf<TCContainerBookmark>(Composition, Composition.Bookmarks()[std::size_t(Index)]);
}

std::shared_ptr<TCStandardScale> StandardScaleTwin(TComposition &Composition, int Index)
{
    CheckListIndex(Index, int(Composition.StandardScales.size()));
    return TwinOf<TCStandardScale>(Composition, Composition.StandardScales[std::size_t(Index)]);
}

TCContainerBookmark::TCContainerBookmark(TComposition *Composition, std::weak_ptr<TTwinAnchor::TState> Anchor)
    : composition(Composition), anchor(std::move(Anchor))
{
}

TContainerBookmark *TCContainerBookmark::Bookmark() const
{
    // Checked before the list is touched, because composition may point to a destroyed object by
    // now.
    if (anchor.expired() || !CompositionAlive(composition))
        return nullptr;
    return FindAnchored(composition->Bookmarks(), anchor);
}

QString TCContainerBookmark::Get_Description()
{
    return SafeCall([&] { return Bookmark() ? Bookmark()->Description : QString(); }, QString());
}

void TCContainerBookmark::Set_Description(const QString &Value)
{
    SafeCall([&] {
        if (TContainerBookmark *bookmark = Bookmark())
            bookmark->Description = Value;
    });
}

std::shared_ptr<QObject> TCContainerBookmark::Get_FlatCenter()
{
    return SafeCall(
        [&]() -> std::shared_ptr<QObject> {
            TContainerBookmark *bookmark = Bookmark();
            if (!bookmark)
                return nullptr;
            return CreateModelPointObject({bookmark->FlatCenter.X, bookmark->FlatCenter.Y}, 0);
        },
        std::shared_ptr<QObject>());
}

void TCContainerBookmark::Set_FlatCenter(QObject *Point)
{
    SafeCall([&] {
        TContainerBookmark *bookmark = Bookmark();
        if (!bookmark)
            return;
        // The point is read in full before the assignment, so a throw while reading leaves the
        // centre unchanged.
        const TModelPoint point = ModelPointFromInterface(Point);
        bookmark->FlatCenter = {point.X, point.Y};
    });
}

void TCContainerBookmark::Set_FlatCenterRef(QObject *Point)
{
    // X and Y are copied here too; the bookmark keeps no reference to the point object.
    Set_FlatCenter(Point);
}

double TCContainerBookmark::Get_FlatDeviceScale()
{
    return SafeCall([&] { return Bookmark() ? Bookmark()->FlatDeviceScale : 1.0; }, 1.0);
}

void TCContainerBookmark::Set_FlatDeviceScale(double Value)
{
    SafeCall([&] {
        if (TContainerBookmark *bookmark = Bookmark())
            bookmark->FlatDeviceScale = Value;
    });
}

int TCContainerBookmark::Get_Id()
{
    return SafeCall([&] { return Bookmark() ? Bookmark()->Id : 0; }, 0);
}

TCStandardScale::TCStandardScale(TComposition *Composition, std::weak_ptr<TTwinAnchor::TState> Anchor)
    : composition(Composition), anchor(std::move(Anchor))
{
}

TStandardScale *TCStandardScale::Scale() const
{
    if (anchor.expired() || !CompositionAlive(composition))
        return nullptr;
    return FindAnchored(composition->StandardScales, anchor);
}

double TCStandardScale::Get_Scale()
{
    // A vanished scale reads as 1.0, which a caller cannot tell from a stored 1.0.
    return SafeCall([&] { return Scale() ? Scale()->Scale : 1.0; }, 1.0);
}

void TCStandardScale::Set_Scale(double Value)
{
    SafeCall([&] {
        if (TStandardScale *scale = Scale())
            scale->Scale = Value;
    });
}

int TCStandardScale::Get_KeyIndex()
{
    return SafeCall([&] { return Scale() ? Scale()->KeyIndex : 0; }, 0);
}

void TCStandardScale::Set_KeyIndex(int Value)
{
    SafeCall([&] {
        if (TStandardScale *scale = Scale())
            scale->KeyIndex = Value;
    });
}

int TCStandardScale::Get_ShortCut()
{
    return SafeCall([&] { return Scale() ? int(Scale()->GetShortCut()) : 0; }, 0);
}

QString TCStandardScale::Get_Text()
{
    return SafeCall([&] { return Scale() ? Scale()->GetText() : QString(); }, QString());
}

/*
 * Answers automation calls on composition layers and folders by forwarding them to the native
 * object. A layer and a folder build different twins in their own CreateTwin, and
 * GetAutomationObject hands either out under the layer twin's type. Getters run a small body in
 * WithLayer, which looks the layer up on every call and answers with a neutral value when it is
 * gone; setters and commands use Change, which is WithLayer with the result dropped. Booleans are
 * converted by ToWordBool and FromWordBool on the way, and related objects such as the parent,
 * projection or clip region leave as twins of their own.
 */
#include "library/map/layers/automation/LayerTwins.h"

#include "library/geometry/automation/InterfaceReaders.h"
#include "library/geometry/automation/ProjectionTwin.h"
#include "library/geometry/automation/RectObjects.h"
#include "library/geometry/projections/Projection.h"
#include "library/map/automation/ListIndex.h"
#include "library/map/automation/NativeHandles.h"
#include "library/map/automation/WordBool.h"
#include "library/map/clipregion/automation/ClipRegionTwins.h"
#include "library/map/layers/CompositionLayer.h"
#include "library/map/layers/LayerGui.h"
#include "library/map/layers/LayeredComposition.h"
#include "library/map/layers/automation/MenuVerbTwin.h"
#include "library/map/view/Container.h"
#include "library/map/view/ContainerTransformators.h"
#include "library/map/view/automation/ContainerTwin.h"
#include "platform/base/Exception.h"
#include "platform/com/HandleTable.h"

namespace {

// The automation interface offers the first group of the layer's verbs.
constexpr int AutomationVerbGroup = 0;

// The twin of a projection, or null where the layer has none. The cast drops const because the
// twin is asked of a mutable projection, while a layer may hand out a const one.
std::shared_ptr<QObject> ProjectionTwin(const TProjection *Projection)
{
    if (!Projection)
        return nullptr;
    return const_cast<TProjection *>(Projection)->GetAutomationObject();
}

} // namespace

std::shared_ptr<TCCompositionLayer> TCompositionLayer::GetAutomationObject()
{
    // The cast is unchecked, so every CreateTwin of a layer class must return TCCompositionLayer
    // or a descendant of it, as the two below do.
    return std::static_pointer_cast<TCCompositionLayer>(GetTwin());
}

std::shared_ptr<TComAutoObject> TCompositionLayer::CreateTwin()
{
    // The twin must be owned by a shared_ptr from the start, because Get_Layer calls
    // shared_from_this on it.
    return std::make_shared<TCCompositionLayer>(this);
}

std::shared_ptr<TComAutoObject> TFolderLayer::CreateTwin()
{
    return std::make_shared<TCFolderLayer>(this);
}

TCCompositionLayer::TCCompositionLayer(TCompositionLayer *Layer) : TComAutoObject(Layer) {}

TCompositionLayer *TCCompositionLayer::Layer() const
{
    // The constructor takes nothing but a TCompositionLayer, which is what makes this downcast
    // valid. The result can be null, so callers go through WithLayer or test it themselves.
    return static_cast<TCompositionLayer *>(Object());
}

std::shared_ptr<TCCompositionLayer> TCCompositionLayer::FromLayerId(int Id)
{
    // The reverse of Get_Layer: looks up the id that method put into the handle table, asking for
    // this twin type.
    return THandleTable::Instance().Find<TCCompositionLayer>(Id);
}

int TCCompositionLayer::Get_LayerKind()
{
    return WithLayer(0, [](TCompositionLayer &l) { return l.GetLayerKind(); });
}

std::shared_ptr<QObject> TCCompositionLayer::Get_Parent()
{
    // The neutral argument also fixes the result type of WithLayer, so it is spelled as an empty
    // shared_ptr<QObject>; a bare nullptr would deduce the wrong type. The lambda names its return
    // type because its two returns differ.
    return WithLayer(std::shared_ptr<QObject>(), [](TCompositionLayer &l) -> std::shared_ptr<QObject> {
        // A layer without a parent answers null.
        if (!l.Parent())
            return nullptr;
        return std::dynamic_pointer_cast<TCFolderLayer>(l.Parent()->GetAutomationObject());
    });
}

QString TCCompositionLayer::Get_Caption()
{
    return WithLayer(QString(), [](TCompositionLayer &l) { return l.Caption; });
}

void TCCompositionLayer::Set_Caption(const QString &Value)
{
    Change([&](TCompositionLayer &l) { l.Caption = Value; });
}

int TCCompositionLayer::Get_VisibleState()
{
    // Only the low seven bits reach the client: a state of 0x81 is reported as 0x01.
    return WithLayer(0, [](TCompositionLayer &l) { return l.GetVisibleState() & 0x7F; });
}

int TCCompositionLayer::Get_Expanded()
{
    // The layer stores the opposite flag, Closed, so both the getter and the setter negate it.
    return WithLayer(0, [](TCompositionLayer &l) -> int { return ToWordBool(!l.Closed); });
}

void TCCompositionLayer::Set_Expanded(int Value)
{
    Change([&](TCompositionLayer &l) { l.Closed = !FromWordBool(Value); });
}

int TCCompositionLayer::Get_Visible()
{
    return WithLayer(0, [](TCompositionLayer &l) -> int { return ToWordBool(l.Visible); });
}

void TCCompositionLayer::Set_Visible(int Value)
{
    Change([&](TCompositionLayer &l) { l.Visible = FromWordBool(Value); });
}

std::shared_ptr<QObject> TCCompositionLayer::Get_Extent()
{
    return WithLayer(std::shared_ptr<QObject>(), [](TCompositionLayer &l) {
        return std::shared_ptr<QObject>(CreateModelRectObject(l.GetExtent(), 0));
    });
}

int TCCompositionLayer::Get_Tag()
{
    return WithLayer(0, [](TCompositionLayer &l) { return int(l.Tag); });
}

void TCCompositionLayer::Set_Tag(int Value)
{
    Change([&](TCompositionLayer &l) { l.Tag = Value; });
}

int TCCompositionLayer::Get_Index()
{
    // The neutral value is -1 because 0 would read as the first position.
    return WithLayer(-1, [](TCompositionLayer &l) { return l.GetIndex(); });
}

int TCCompositionLayer::Get_Selected()
{
    return WithLayer(0, [](TCompositionLayer &l) -> int { return ToWordBool(l.Selected); });
}

int TCCompositionLayer::Get_ScaleCheck()
{
    return WithLayer(0, [](TCompositionLayer &l) -> int { return ToWordBool(l.ScaleCheck); });
}

void TCCompositionLayer::Set_ScaleCheck(int Value)
{
    Change([&](TCompositionLayer &l) { l.ScaleCheck = FromWordBool(Value); });
}

double TCCompositionLayer::Get_MinDrawScale()
{
    // Together with the 1e33 of Get_MaxDrawScale, the neutral value spans a range that shuts out
    // practically no scale.
    return WithLayer(1e-33, [](TCompositionLayer &l) { return l.MinDrawScale; });
}

void TCCompositionLayer::Set_MinDrawScale(double Value)
{
    Change([&](TCompositionLayer &l) { l.MinDrawScale = Value; });
}

double TCCompositionLayer::Get_MaxDrawScale()
{
    return WithLayer(1e33, [](TCompositionLayer &l) { return l.MaxDrawScale; });
}

void TCCompositionLayer::Set_MaxDrawScale(double Value)
{
    Change([&](TCompositionLayer &l) { l.MaxDrawScale = Value; });
}

int TCCompositionLayer::Get_Transparency()
{
    return WithLayer(0, [](TCompositionLayer &l) { return int(l.Transparency); });
}

void TCCompositionLayer::Set_Transparency(int Value)
{
    // The mask makes larger and negative values wrap instead of clamp: 256 becomes 0, 300 becomes
    // 44 and -1 becomes 255.
    Change([&](TCompositionLayer &l) { l.Transparency = std::uint8_t(Value & 0xFF); });
}

int TCCompositionLayer::Get_ResultTransparency()
{
    return WithLayer(0, [](TCompositionLayer &l) { return l.GetResultTransparency(); });
}

int TCCompositionLayer::Get_SeqID()
{
    // Sequence numbers are handed out by the composition from 1 upwards, so -1 cannot be mistaken
    // for an early one.
    return WithLayer(-1, [](TCompositionLayer &l) { return int(l.GetSeqID()); });
}

std::shared_ptr<QObject> TCCompositionLayer::Get_ClipRegion()
{
    return WithLayer(std::shared_ptr<QObject>(), [](TCompositionLayer &l) {
        return std::shared_ptr<QObject>(l.ClipRegion().GetAutomationObject());
    });
}

int TCCompositionLayer::Get_VerbCount()
{
    // Count, Get_Verb and ExecuteVerb must use the same verb group, or an index taken from one
    // would mean another verb in the next.
    return WithLayer(0, [](TCompositionLayer &l) { return l.Gui().GetVerbCount(AutomationVerbGroup); });
}

std::shared_ptr<QObject> TCCompositionLayer::Get_Verb(int Index)
{
    return WithLayer(std::shared_ptr<QObject>(), [&](TCompositionLayer &l) {
        // The new object holds its own copy of the verb record, so what a client has already
        // fetched does not follow later changes in the menu.
        return std::shared_ptr<QObject>(NewMenuVerbObject(l.Gui().GetVerb(AutomationVerbGroup, Index)));
    });
}

void TCCompositionLayer::ExecuteVerb(int Index)
{
    // The verb is given the id of a handle for the composition's main container, or 0 when there
    // is none. The scoped handle is a local of this body, so it outlives the ExecuteVerb call, and
    // the id is meant for use during that call only.
    Change([&](TCompositionLayer &l) {
        TCustomContainer *main = l.Composition().GetMainContainer();
        TScopedHandle<TWindowRef> window(TWindowRef{main});
        l.Gui().ExecuteVerb(AutomationVerbGroup, Index, main ? quintptr(window.Id()) : 0);
    });
}

void TCCompositionLayer::ShowProperties()
{
    Change([](TCompositionLayer &l) { l.Gui().ShowProperties(0); });
}

void TCCompositionLayer::EditLayer()
{
    Change([](TCompositionLayer &l) { l.Gui().EditLayer(); });
}

int TCCompositionLayer::IsVisibleInContainer(QObject *Container)
{
    return WithLayer(0, [&](TCompositionLayer &l) -> int {
        // An argument that yields no view gives 0, the same answer as for a layer that is not
        // visible. Otherwise visibility is judged through the transformator the view supplies for
        // this very layer.
        TCustomContainer *view = TCCustomContainer::ContainerOf(Container);
        if (!view)
            return 0;
        return ToWordBool(l.IsVisibleIn(view->GetTransformator(&l), false));
    });
}

int TCCompositionLayer::Get_Layer()
{
    // The table receives a shared pointer to this twin, not to the native layer, so an id leads
    // back to the twin through FromLayerId. The layer itself is unused here; WithLayer only makes
    // sure that it still exists.
    return WithLayer(0, [&](TCompositionLayer &) { return THandleTable::Instance().Add(shared_from_this()); });
}

int TCCompositionLayer::Get_Projected()
{
    return WithLayer(0, [](TCompositionLayer &l) -> int { return ToWordBool(l.Projected); });
}

void TCCompositionLayer::Set_Projected(int Value)
{
    Change([&](TCompositionLayer &l) { l.Projected = FromWordBool(Value); });
}

std::shared_ptr<QObject> TCCompositionLayer::Get_Projection()
{
    return WithLayer(std::shared_ptr<QObject>(), [](TCompositionLayer &l) { return ProjectionTwin(l.Projection()); });
}

void TCCompositionLayer::Set_Projection(QObject *Projection)
{
    Change([&](TCompositionLayer &l) {
        // The cast gives null both for a null argument and for an object of another class, and a
        // projection twin may itself have no native projection. All three cases end in the
        // exception below, before the layer is touched.
        auto *twin = qobject_cast<TCProjection *>(Projection);
        TProjection *native = twin ? twin->Projection() : nullptr;
        if (!native)
            throw Exception(QStringLiteral("COM-объект недоступен"));
        l.SetProjection(native);
    });
}

void TCCompositionLayer::Set_ProjectionRef(QObject *Projection)
{
    // Shares the check and the copying of Set_Projection, so the two setters cannot drift apart.
    Set_Projection(Projection);
}

int TCCompositionLayer::Get_CanProject()
{
    // A second name for the same answer; change Get_SupportsProjection to affect both.
    return Get_SupportsProjection();
}

int TCCompositionLayer::Get_SupportsProjection()
{
    return WithLayer(0, [](TCompositionLayer &l) -> int { return ToWordBool(l.SupportsProjection()); });
}

int TCCompositionLayer::Get_IsProjected()
{
    return WithLayer(0, [](TCompositionLayer &l) -> int { return ToWordBool(l.IsProjected()); });
}

std::shared_ptr<QObject> TCCompositionLayer::Get_ActualProjection()
{
    // Asks for the projection the layer reports as actual, which is a separate query from its own
    // Projection() used by Get_Projection.
    return WithLayer(std::shared_ptr<QObject>(),
                     [](TCompositionLayer &l) { return ProjectionTwin(l.GetActualProjection()); });
}

int TCCompositionLayer::Get_IndividualProjection()
{
    return WithLayer(0, [](TCompositionLayer &l) -> int { return ToWordBool(l.IndividualProjection); });
}

void TCCompositionLayer::Set_IndividualProjection(int Value)
{
    Change([&](TCompositionLayer &l) { l.IndividualProjection = FromWordBool(Value); });
}

int TCCompositionLayer::Get_Modified()
{
    return WithLayer(0, [](TCompositionLayer &l) -> int { return ToWordBool(l.GetModified()); });
}

void TCCompositionLayer::Set_Modified(int Value)
{
    // Goes through the layer's method, unlike the setters above that store straight into a field.
    Change([&](TCompositionLayer &l) { l.SetModified(FromWordBool(Value)); });
}

void TCCompositionLayer::Refresh()
{
    Change([](TCompositionLayer &l) { l.Refresh(); });
}

QString TCCompositionLayer::GetQuickInfo(QObject *Point, int A, int B)
{
    // The point is converted inside the body, so the conversion is skipped when the layer is gone
    // and otherwise runs under SafeCall.
    return WithLayer(QString(), [&](TCompositionLayer &l) { return l.GetQuickInfo(ModelPointFromInterface(Point), A, B); });
}

QString TCCompositionLayer::Get_FileName()
{
    return WithLayer(QString(), [](TCompositionLayer &l) { return l.GetFileName(); });
}

int TCCompositionLayer::Get_FileActive()
{
    return WithLayer(0, [](TCompositionLayer &l) -> int { return ToWordBool(l.IsFileActive()); });
}

void TCCompositionLayer::Set_FileActive(int Value)
{
    Change([&](TCompositionLayer &l) { l.SetFileActive(FromWordBool(Value)); });
}

TCFolderLayer::TCFolderLayer(TFolderLayer *Folder) : TCCompositionLayer(Folder) {}

TFolderLayer *TCFolderLayer::Folder() const
{
    // Valid because the constructor accepts only a TFolderLayer. Like Layer(), it can be null, so
    // the methods below call it only inside a WithLayer body, where the layer has just been found.
    return static_cast<TFolderLayer *>(Layer());
}

int TCFolderLayer::Get_HasLayers()
{
    return WithLayer(0, [&](TCompositionLayer &) -> int { return ToWordBool(Folder()->HasLayers()); });
}

int TCFolderLayer::Get_LayerCount()
{
    return WithLayer(0, [&](TCompositionLayer &) { return Folder()->GetLayerCount(); });
}

std::shared_ptr<QObject> TCFolderLayer::Get_Layer(int Index)
{
    return WithLayer(std::shared_ptr<QObject>(), [&](TCompositionLayer &) {
        // The check must precede GetLayer, which is then reached only with an index the list
        // accepts.
        CheckListIndex(Index, Folder()->GetLayerCount());
        return std::shared_ptr<QObject>(Folder()->GetLayer(Index)->GetAutomationObject());
    });
}

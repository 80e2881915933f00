/*
 * Lets automation clients work on a native figure without holding a pointer to it. The client
 * calls go through WithFigure, which asks Figure() for the figure anew, runs the body inside
 * SafeCall and answers a neutral value when there is no figure. A twin either wraps a figure owned
 * elsewhere or owns one, and the wrapping flag, fixed at construction, decides where Figure()
 * looks and what Delete does. Figures made by Clone and CreateSibling leave as twins, while twins
 * and saved states are handed out as integer ids of the handle table.
 */
#include "library/geometry/automation/FigureTwin.h"

#include "library/geometry/automation/FigureCollectionObject.h"
#include "library/geometry/automation/InterfaceReaders.h"
#include "library/geometry/automation/PointObjects.h"
#include "library/geometry/automation/RectObjects.h"
#include "library/geometry/automation/ShapeTwins.h"
#include "library/geometry/figures/base/Figure.h"
#include "platform/base/Exception.h"
#include "platform/com/HandleTable.h"
#include "library/geometry/transform/CoordinateTransformer.h"
#include "platform/com/streams/MemoryStream.h"

namespace {

// Just below the largest finite double, about 1.798e308, so a figure that is gone reads as
// extremely far away and not as a hit at distance 0.
constexpr double NoDistance = 1.7e308;

// COM's true has all bits set, so a client's bitwise Not turns -1 into 0; answering 1 would give
// -2, which still tests as true.
int WordBool(bool value)
{
    return value ? -1 : 0;
}

// A saved state waiting for RestoreState.
struct TSavedState
{
    // Held by unique_ptr, so the bytes have one owner until RestoreState moves them out.
    std::unique_ptr<TMemoryStream> Stream;
};

// The twin that answers for a figure the caller now holds: the collection's member answers
// its own twin, a figure without a collection is owned by a new twin.
std::shared_ptr<QObject> TwinOfNewFigure(TFigure *figure, bool inCollection)
{
    // A member must not get an owning twin, which would destroy the figure together with itself
    // while the collection still refers to it.
    if (inCollection)
        return figure->GetAutomationObject();
    return CreateFigureTwin(figure, true);
}

} // namespace

// The flag records how the twin was born, not whether the figure still lives. With nil it is false
// and owned stays empty until DoInitialize.
TCFigure::TCFigure(TFigure *Figure) : TComAutoObject(Figure), wrapping(Figure != nullptr) {}

// With owned already filled, DoInitialize leaves the twin alone; a null pointer passed here would
// make it create a figure instead.
TCFigure::TCFigure(std::unique_ptr<TFigure> Figure) : wrapping(false), owned(std::move(Figure)) {}

// Defined here because the header only forward-declares TFigure, and unique_ptr needs the complete
// type to delete it.
TCFigure::~TCFigure() = default;

TFigure *TCFigure::Figure() const
{
    if (!wrapping)
        return owned.get();
    // A null object gives nullptr here as well, which is how a wrapping twin notices that its
    // figure is gone.
    return dynamic_cast<TFigure *>(Object());
}

const TFigureClass &TCFigure::GetFigureClass() const
{
    // Reached when a twin without a figure is initialized and its class does not override this
    // method.
    throw EInvalidOperation(QStringLiteral("Класс фигуры не задан"));
}

// Creation waits for this step because a virtual call from the base constructor would not reach
// the derived GetFigureClass.
void TCFigure::DoInitialize()
{
    if (!wrapping && !owned)
        owned.reset(GetFigureClass().Create(nullptr));
}

// Answers 0 and registers nothing without a figure. The twin must already be held by a shared_ptr,
// or shared_from_this throws.
int TCFigure::Get_FigureObject()
{
    // The id names this twin, through which native code reaches the figure while both live.
    return WithFigure(0, [&](TFigure &) { return THandleTable::Instance().Add(shared_from_this()); });
}

std::shared_ptr<QObject> TCFigure::Get_Collection()
{
    // The typed empty pointer fixes the template's Result; a bare nullptr would deduce nullptr_t
    // and the body's answer would not convert.
    return WithFigure(std::shared_ptr<QObject>(), [](TFigure &figure) {
        TFigureCollection *collection = figure.GetCollection();
        return collection ? collection->GetAutomationObject() : nullptr;
    });
}

std::shared_ptr<TCFigure> TCFigure::FromFigureObject(int Id)
{
    return THandleTable::Instance().Find<TCFigure>(Id);
}

// The neutral answer is -1, so a missing figure cannot be mistaken for one at index 0.
int TCFigure::Get_Index()
{
    return WithFigure(-1, [](TFigure &figure) { return figure.Index; });
}

int TCFigure::Get_Selected()
{
    return WithFigure(0, [](TFigure &figure) { return WordBool(figure.GetSelected()); });
}

// Any nonzero value counts as true, so a client may pass 1 as well as -1.
void TCFigure::Set_Selected(int Value)
{
    WithFigure([&](TFigure &figure) { figure.SetSelected(Value != 0); });
}

int TCFigure::Get_Protected()
{
    return WithFigure(0, [](TFigure &figure) { return WordBool(figure.GetProtected()); });
}

void TCFigure::Set_Protected(int Value)
{
    WithFigure([&](TFigure &figure) { figure.SetProtected(Value != 0); });
}

int TCFigure::Get_Visible()
{
    return WithFigure(0, [](TFigure &figure) { return WordBool(figure.GetVisible()); });
}

void TCFigure::Set_Visible(int Value)
{
    WithFigure([&](TFigure &figure) { figure.SetVisible(Value != 0); });
}

int TCFigure::Get_Tag()
{
    return WithFigure(0, [](TFigure &figure) { return int(figure.Tag); });
}

void TCFigure::Set_Tag(int Value)
{
    WithFigure([&](TFigure &figure) { figure.Tag = Value; });
}

QString TCFigure::Get_TypeName()
{
    return WithFigure(QString(), [](TFigure &figure) { return figure.GetTypeName(); });
}

std::shared_ptr<QObject> TCFigure::Get_Bounds()
{
    return WithFigure(std::shared_ptr<QObject>(),
                      [](TFigure &figure) { return CreateModelRectObject(figure.GetBounds(), 0); });
}

double TCFigure::GetDistance(double X, double Y, double InsideValue)
{
    return WithFigure(NoDistance, [&](TFigure &figure) { return figure.GetDistance({X, Y}, InsideValue); });
}

void TCFigure::Transform(QObject *Transformer)
{
    WithFigure([&](TFigure &figure) { figure.TransformBy(TransformerFromInterface(Transformer)); });
}

void TCFigure::TransformAffine(double A11, double A12, double B1, double A21, double A22, double B2)
{
    WithFigure([&](TFigure &figure) { figure.TransformAffine(A11, A12, B1, A21, A22, B2); });
}

void TCFigure::Offset(double DX, double DY)
{
    WithFigure([&](TFigure &figure) { figure.Offset(DX, DY); });
}

int TCFigure::Get_AdjustPointCount()
{
    return WithFigure(0, [](TFigure &figure) { return figure.GetAdjustPointCount(); });
}

int TCFigure::Get_AdjustPointCursor(int Index, int *Cursor)
{
    // The answer is taken first and stored outside the body, so Cursor receives the neutral 0 too
    // when there is no figure.
    const int cursor = WithFigure(0, [&](TFigure &figure) { return figure.GetAdjustPointCursor(Index, 0); });
    if (Cursor)
        *Cursor = cursor;
    return cursor;
}

int TCFigure::Get_AdjustPointKind(int Index)
{
    return WithFigure(0, [&](TFigure &figure) { return int(figure.GetAdjustPoint(Index, nullptr).Kind); });
}

std::shared_ptr<QObject> TCFigure::Get_AdjustPoint(int Index)
{
    return WithFigure(std::shared_ptr<QObject>(), [&](TFigure &figure) {
        return CreateModelPointObject(figure.GetAdjustPoint(Index, nullptr).Point, 0);
    });
}

void TCFigure::MoveAdjustPoint(int Index, double X, double Y)
{
    WithFigure([&](TFigure &figure) { figure.MoveAdjustPoint(Index, {X, Y}, nullptr); });
}

int TCFigure::Get_PointCount()
{
    return WithFigure(0, [](TFigure &figure) { return figure.GetPointCount(); });
}

std::shared_ptr<QObject> TCFigure::Get_Point(int Index)
{
    // Only the value and an index of 0 are passed, without the write-back that
    // TCShapeMultipart::Get_Point adds.
    return WithFigure(std::shared_ptr<QObject>(),
                      [&](TFigure &figure) { return CreateModelPointObject(figure.GetPoint(Index), 0); });
}

void TCFigure::Assign(QObject *Source)
{
    WithFigure([&](TFigure &figure) {
        // A source that is nil, not a figure twin or without its figure leaves this figure
        // unchanged and raises nothing.
        if (TFigure *source = FigureOfTwin(Source))
            figure.Assign(source);
    });
}

std::shared_ptr<QObject> TCFigure::Clone(bool AddToCollection)
{
    return WithFigure(std::shared_ptr<QObject>(), [&](TFigure &figure) {
        // Both conditions matter: with AddToCollection true on a figure that has no collection,
        // this is false, so the clone goes to an owning twin instead of being left without an
        // owner.
        const bool inCollection = AddToCollection && figure.GetCollection();
        return TwinOfNewFigure(figure.Clone(AddToCollection), inCollection);
    });
}

std::shared_ptr<QObject> TCFigure::CreateSibling(QObject *Collection)
{
    return WithFigure(std::shared_ptr<QObject>(), [&](TFigure &figure) {
        // Nil or an object that is no collection gives nullptr, and the sibling is then owned by
        // the returned twin.
        TFigureCollection *collection = CollectionOfObject(Collection);
        return TwinOfNewFigure(figure.CreateSibling(collection), collection != nullptr);
    });
}

void TCFigure::Delete()
{
    // An owned figure is destroyed on the spot, so the reference must not be touched after the
    // reset; later calls find no figure and answer neutral values.
    WithFigure([&](TFigure &figure) {
        if (wrapping)
            figure.Delete();
        else
            owned.reset();
    });
}

int TCFigure::SaveState()
{
    // The stream is wrapped in a type of its own, so that RestoreState can look the id up by that
    // type. An answer of 0 means there was no figure.
    return WithFigure(0, [](TFigure &figure) {
        auto state = std::make_shared<TSavedState>(TSavedState{figure.SaveState()});
        return THandleTable::Instance().AddOnce(state);
    });
}

void TCFigure::RestoreState(int State)
{
    // Without a figure the body does not run, so the id is not even looked up and a bad one raises
    // nothing.
    WithFigure([&](TFigure &figure) {
        const std::shared_ptr<TSavedState> state = THandleTable::Instance().Find<TSavedState>(State);
        if (!state)
            throw Exception(QStringLiteral("Вызов RestoreState невозможно выполнить"));
        // The figure takes a reference to a pointer to the base stream, so ownership is first
        // moved into a variable of exactly that type. Whatever the figure leaves in it is freed
        // when the body ends.
        std::unique_ptr<TStream> stream = std::move(state->Stream);
        figure.RestoreState(stream);
    });
}

void TCFigure::BeginUpdate(const QString &Name)
{
    WithFigure([&](TFigure &figure) { figure.BeginUpdate(Name); });
}

void TCFigure::CancelUpdate()
{
    WithFigure([](TFigure &figure) { figure.CancelUpdate(); });
}

void TCFigure::EndUpdate()
{
    WithFigure([](TFigure &figure) { figure.EndUpdate(); });
}

int TCFigure::Get_Updating()
{
    return WithFigure(0, [](TFigure &figure) { return WordBool(figure.IsUpdating()); });
}

TFigure *FigureOfTwin(QObject *Twin)
{
    // Accepts nil and twins of derived classes alike.
    const auto *twin = qobject_cast<TCFigure *>(Twin);
    return twin ? twin->Figure() : nullptr;
}

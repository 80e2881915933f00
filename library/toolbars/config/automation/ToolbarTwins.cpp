/*
 * Gives scripts their way into toolbar configuration, single toolbars, user toolbars and their
 * items. A call goes through With or WithUser, which fetches the underlying object afresh, runs a
 * small lambda on it under SafeCall and falls back to a neutral value when the object is gone.
 * Objects found on the way, such as a toolbar or an item, are handed out as their own automation
 * objects, so a script walks from the configuration down to an item. The CreateTwin overrides
 * decide which twin class a model object gets, and the casts in this code rely on that choice.
 */
#include "library/toolbars/config/automation/ToolbarTwins.h"

#include "library/geometry/automation/InterfaceReaders.h"
#include "library/geometry/automation/PointObjects.h"
#include "library/map/automation/ListIndex.h"
#include "library/map/automation/WordBool.h"
#include "library/toolbars/config/DocToolbars.h"

namespace {

// Runs Body for its effect inside a twin's neutral-answer wrapper.
template <typename Body>
auto Effect(Body &&body)
{
    // Turns a body without a result into one that returns 0, because With has to convert the
    // body's answer to the type of its neutral value. The body is captured by reference, so the
    // returned lambda must be used within the same full expression, as in With(0, Effect(...));
    // stored in a variable it would outlive the body.
    return [&](auto &object) {
        body(object);
        return 0;
    };
}

} // namespace

std::shared_ptr<TCDocToolbars> TDocToolbars::GetAutomationObject()
{
    // The unchecked downcast holds because CreateTwin below makes a TCDocToolbars; if that class
    // changes, this cast has to change with it.
    return std::static_pointer_cast<TCDocToolbars>(GetTwin());
}

std::shared_ptr<TComAutoObject> TDocToolbars::CreateTwin()
{
    return std::make_shared<TCDocToolbars>(this);
}

std::shared_ptr<TComAutoObject> TFixedToolbar::CreateTwin()
{
    return std::make_shared<TCDocToolbar>(this);
}

std::shared_ptr<TComAutoObject> TUserToolbar::CreateTwin()
{
    // A user toolbar gets the derived twin, so scripts find the item methods on it besides those
    // common to all toolbars.
    return std::make_shared<TCUserToolbar>(this);
}

std::shared_ptr<TComAutoObject> TUserItem::CreateTwin()
{
    return std::make_shared<TCUserItem>(this);
}

// --- The configuration ---

TCDocToolbars::TCDocToolbars(TDocToolbars *Toolbars) : TComAutoObject(Toolbars) {}

TDocToolbars *TCDocToolbars::Toolbars() const
{
    // A null from Object() stays null through the cast, and With depends on that to notice that
    // the configuration is gone.
    return static_cast<TDocToolbars *>(Object());
}

void TCDocToolbars::Apply()
{
    // The exception is caught inside the body, so it ends here before SafeCall can see it.
    With(0, Effect([](TDocToolbars &t) {
             try {
                 t.Apply();
             } catch (...) {
                 // A toolbar that cannot be rebuilt keeps its old look; the call still succeeds.
             }
         }));
}

void TCDocToolbars::Update()
{
    With(0, Effect([](TDocToolbars &t) { t.UpdateFromForm(); }));
}

void TCDocToolbars::SaveToRegistry()
{
    With(0, Effect([](TDocToolbars &t) { t.SaveToRegistry(); }));
}

int TCDocToolbars::LoadFromRegistry()
{
    return With(0, [](TDocToolbars &t) -> int { return ToWordBool(t.LoadFromRegistry()); });
}

void TCDocToolbars::LoadDefault()
{
    With(0, Effect([](TDocToolbars &t) { t.LoadDefault(); }));
}

void TCDocToolbars::SwitchAll(int On)
{
    With(0, Effect([&](TDocToolbars &t) { t.SwitchAll(FromWordBool(On)); }));
}

int TCDocToolbars::Count()
{
    return With(0, [](TDocToolbars &t) { return t.GetCount(); });
}

std::shared_ptr<QObject> TCDocToolbars::Toolbar(int Index)
{
    // The neutral value is spelled out as an empty shared_ptr because With deduces its result type
    // from this argument; a bare nullptr would deduce the wrong type.
    return With(std::shared_ptr<QObject>(), [&](TDocToolbars &t) {
        // The index is checked before GetToolbar uses it, and inside the lambda, so that a failed
        // check passes through SafeCall like other errors.
        CheckListIndex(Index, t.GetCount());
        return std::shared_ptr<QObject>(t.GetToolbar(Index).GetAutomationObject());
    });
}

std::shared_ptr<QObject> TCDocToolbars::AddUserToolbar()
{
    return With(std::shared_ptr<QObject>(),
                [](TDocToolbars &t) { return std::shared_ptr<QObject>(t.AddUserToolbar().GetAutomationObject()); });
}

// --- A toolbar ---

TCDocToolbar::TCDocToolbar(TDocToolbar *Toolbar) : TComAutoObject(Toolbar) {}

TDocToolbar *TCDocToolbar::Toolbar() const
{
    return static_cast<TDocToolbar *>(Object());
}

int TCDocToolbar::Get_Visible()
{
    return With(0, [](TDocToolbar &t) -> int { return ToWordBool(t.Visible); });
}

void TCDocToolbar::Set_Visible(int Value)
{
    With(0, Effect([&](TDocToolbar &t) { t.Visible = FromWordBool(Value); }));
}

std::shared_ptr<QObject> TCDocToolbar::Get_Position()
{
    // The callback looks the toolbar up again through Toolbar() instead of capturing t, because a
    // script may keep the point after the toolbar is gone. It uses this, so weak_from_this goes
    // along with it; that needs a twin owned by a shared_ptr, which make_shared in CreateTwin
    // provides. If the position is (10, 20) and the callback receives (15, 20), the toolbar's
    // position becomes (15, 20).
    return With(std::shared_ptr<QObject>(), [&](TDocToolbar &t) {
        TPointChangeEvent<TPoint> moved(weak_from_this(), [this](const TPoint &point, std::int32_t) {
            if (TDocToolbar *toolbar = Toolbar())
                toolbar->Position = QPoint(point.X, point.Y);
        });
        const TPoint position{t.Position.x(), t.Position.y()};
        return std::shared_ptr<QObject>(CreatePointObject(position, 0, moved));
    });
}

void TCDocToolbar::Set_Position(QObject *Point)
{
    With(0, Effect([&](TDocToolbar &t) {
             // The point is read completely before the assignment, so an exception while reading
             // leaves the old position in place.
             const TPoint point = PointFromInterface(Point);
             t.Position = QPoint(point.X, point.Y);
         }));
}

void TCDocToolbar::_Set_Position(QObject *Point)
{
    // Both setter forms end in the same copy of coordinates into the toolbar.
    Set_Position(Point);
}

int TCDocToolbar::Get_Floating()
{
    return With(0, [](TDocToolbar &t) -> int { return ToWordBool(t.Floating); });
}

void TCDocToolbar::Set_Floating(int Value)
{
    With(0, Effect([&](TDocToolbar &t) { t.Floating = FromWordBool(Value); }));
}

QString TCDocToolbar::Get_Caption()
{
    return With(QString(), [](TDocToolbar &t) { return t.GetCaption(); });
}

void TCDocToolbar::Set_Caption(const QString &Value)
{
    With(0, Effect([&](TDocToolbar &t) { t.SetCaption(Value); }));
}

std::shared_ptr<QObject> TCDocToolbar::Get_Toolbars()
{
    return With(std::shared_ptr<QObject>(),
                [](TDocToolbar &t) { return std::shared_ptr<QObject>(t.Toolbars().GetAutomationObject()); });
}

int TCDocToolbar::Get_IsUserToolbar()
{
    // The kind is found by testing the live object, so a vanished toolbar answers 0 just as a
    // fixed one does.
    return With(0, [](TDocToolbar &t) -> int { return ToWordBool(dynamic_cast<TUserToolbar *>(&t) != nullptr); });
}

// --- A user toolbar ---

TCUserToolbar::TCUserToolbar(TUserToolbar *Toolbar) : TCDocToolbar(Toolbar) {}

std::shared_ptr<QObject> TCUserToolbar::AddItem(int Index, int Kind, const QString &Name, const QString &Caption,
                                                const QString &Hint, int ImageIndex)
{
    // WithUser repeats the lookup with a dynamic_cast to TUserToolbar. Mind the order of
    // arguments: scripts pass name, caption, hint and picture, while the model's AddItem takes
    // picture, hint, caption and name.
    return WithUser(std::shared_ptr<QObject>(), [&](TUserToolbar &t) {
        TUserItem &item = t.AddItem(Index, std::uint8_t(Kind), ImageIndex, Hint, Caption, Name);
        return std::shared_ptr<QObject>(item.GetAutomationObject());
    });
}

void TCUserToolbar::MoveItem(int CurIndex, int NewIndex)
{
    WithUser(0, Effect([&](TUserToolbar &t) { t.MoveItem(CurIndex, NewIndex); }));
}

void TCUserToolbar::DeleteItem(int Index)
{
    WithUser(0, Effect([&](TUserToolbar &t) { t.DeleteItem(Index); }));
}

int TCUserToolbar::EditItem(int Index)
{
    return WithUser(0, [&](TUserToolbar &t) -> int {
        // An index that fails the check does not reach EditItem. The answer is -1 when EditItem
        // reports true and 0 otherwise.
        CheckListIndex(Index, t.GetItemCount());
        return ToWordBool(t.EditItem(Index));
    });
}

int TCUserToolbar::Get_ItemCount()
{
    return WithUser(0, [](TUserToolbar &t) { return t.GetItemCount(); });
}

std::shared_ptr<QObject> TCUserToolbar::Get_Item(int Index)
{
    return WithUser(std::shared_ptr<QObject>(), [&](TUserToolbar &t) {
        CheckListIndex(Index, t.GetItemCount());
        return std::shared_ptr<QObject>(t.GetItem(Index).GetAutomationObject());
    });
}

int TCUserToolbar::Get_Id()
{
    return WithUser(0, [](TUserToolbar &t) { return int(t.Id); });
}

int TCUserToolbar::Get_CaptionsMode()
{
    return WithUser(0, [](TUserToolbar &t) { return int(t.CaptionsMode); });
}

void TCUserToolbar::Set_CaptionsMode(int Value)
{
    WithUser(0, Effect([&](TUserToolbar &t) { t.CaptionsMode = std::uint8_t(Value); }));
}

QString TCUserToolbar::Get_PluginName()
{
    return WithUser(QString(), [](TUserToolbar &t) { return t.PluginName; });
}

void TCUserToolbar::Set_PluginName(const QString &Value)
{
    WithUser(0, Effect([&](TUserToolbar &t) { t.PluginName = Value; }));
}

void TCUserToolbar::Delete()
{
    // The toolbar is freed inside this call, so t must not be touched after it; add nothing behind
    // it in the lambda.
    WithUser(0, Effect([](TUserToolbar &t) { t.Delete(); }));
}

// --- An item ---

TCUserItem::TCUserItem(TUserItem *Item) : TComAutoObject(Item) {}

TUserItem *TCUserItem::Item() const
{
    return static_cast<TUserItem *>(Object());
}

int TCUserItem::Get_Kind()
{
    return With(0, [](TUserItem &i) { return int(i.Kind); });
}

void TCUserItem::Set_Kind(int Value)
{
    With(0, Effect([&](TUserItem &i) { i.Kind = std::uint8_t(Value); }));
}

QString TCUserItem::Get_Name()
{
    return With(QString(), [](TUserItem &i) { return i.Name; });
}

void TCUserItem::Set_Name(const QString &Value)
{
    With(0, Effect([&](TUserItem &i) { i.Name = Value; }));
}

QString TCUserItem::Get_Hint()
{
    return With(QString(), [](TUserItem &i) { return i.Hint; });
}

void TCUserItem::Set_Hint(const QString &Value)
{
    With(0, Effect([&](TUserItem &i) { i.Hint = Value; }));
}

QString TCUserItem::Get_Caption()
{
    return With(QString(), [](TUserItem &i) { return i.Caption; });
}

void TCUserItem::Set_Caption(const QString &Value)
{
    With(0, Effect([&](TUserItem &i) { i.Caption = Value; }));
}

int TCUserItem::Get_ImageIndex()
{
    // The neutral value is -1 rather than 0, because 0 is a usable picture index while a negative
    // one means no picture.
    return With(-1, [](TUserItem &i) { return int(i.ImageIndex); });
}

void TCUserItem::Set_ImageIndex(int Value)
{
    With(0, Effect([&](TUserItem &i) { i.ImageIndex = Value; }));
}

int TCUserItem::Get_Check()
{
    return With(0, [](TUserItem &i) -> int { return ToWordBool(i.Check); });
}

void TCUserItem::Set_Check(int Value)
{
    With(0, Effect([&](TUserItem &i) { i.Check = FromWordBool(Value); }));
}

int TCUserItem::Get_Grouped()
{
    return With(0, [](TUserItem &i) -> int { return ToWordBool(i.Grouped); });
}

void TCUserItem::Set_Grouped(int Value)
{
    With(0, Effect([&](TUserItem &i) { i.Grouped = FromWordBool(Value); }));
}

/*
 * Turns the callbacks of a map view mode into calls on a script object. The event methods go
 * through one of two Call overloads: the plain one passes only values, the other also takes a
 * References, which holds pointers to the caller's variables. That overload builds a script object
 * from their present values, appends it as the last argument and afterwards writes its fields back
 * through the pointers. Both answer status 0, and neither calls the client once the engine is
 * gone. ModeEventsConversion wraps a script object in this adapter and unwraps it again.
 */
#include "library/toolbars/macros/ScriptModeEvents.h"

#include "library/toolbars/macros/ScriptClientCall.h"
#include "library/toolbars/macros/ScriptTwins.h"

#include <QJSEngine>

#include <variant>
#include <vector>

// The values an event passes by reference: handed to the client in one object by name and
// copied back from it after the call.
class TScriptModeEvents::References
{
public:
    // Keeps the address of Value, not a copy, so the variable must outlive this object; the events
    // meet this by adding their own reference parameters to a local References. T must be one of
    // the four types in Entry's variant. Answering *this lets several calls be chained and the
    // chain itself be passed to Call.
    template <typename T>
    References &Add(const char *Name, T &Value)
    {
        entries.push_back({QString::fromLatin1(Name), &Value});
        return *this;
    }

    // Reads the variables at the moment of the call, so the client starts from what the view
    // passed in and may leave alone the fields it has no opinion on.
    QJSValue Object(QJSEngine &engine) const
    {
        QJSValue object = engine.newObject();
        for (const Entry &entry : entries)
            std::visit([&](auto *value) { object.setProperty(entry.Name, QJSValue(*value)); }, entry.Value);
        return object;
    }

    // Needs the same object that the client received, as changes are found only by reading its
    // fields. Every entry is written, changed or not. A field the method deleted reads as
    // undefined, which becomes 0 for an integer and NaN for a double.
    void ReadBack(const QJSValue &object)
    {
        for (Entry &entry : entries) {
            const QJSValue value = object.property(entry.Name);
            std::visit([&](auto *target) { Assign(value, *target); }, entry.Value);
        }
    }

private:
    // Follows the script rules for 32-bit integers: 3.7 becomes 3, and text that is not a number
    // becomes 0.
    static void Assign(const QJSValue &value, std::int32_t &target) { target = value.toInt(); }
    static void Assign(const QJSValue &value, TWordBool &target)
    {
        // Plain toInt would make 1 of true, while a WordBool expects -1, hence the separate
        // helper.
        target = TWordBool(IntegerOfScriptValue(value));
    }
    static void Assign(const QJSValue &value, double &target) { target = value.toNumber(); }
    static void Assign(const QJSValue &value, QString &target) { target = value.toString(); }

    struct Entry
    {
        QString Name;
        // The pointer's type selects the Assign overload in ReadBack, so another kind of value
        // needs both an alternative here and an Assign for it.
        std::variant<std::int32_t *, TWordBool *, double *, QString *> Value;
    };
    std::vector<Entry> entries;
};

// The engine is held by a QPointer, which turns null when the engine is destroyed; the adapter
// does not keep it alive.
TScriptModeEvents::TScriptModeEvents(QJSEngine &Engine, QJSValue Client) : engine(&Engine), client(std::move(Client)) {}

TScriptModeEvents::TStatus TScriptModeEvents::Call(const char *Method, QJSValueList Values)
{
    if (engine)
        CallClientMethod(client, QString::fromLatin1(Method), Values);
    return 0;
}

TScriptModeEvents::TStatus TScriptModeEvents::Call(const char *Method, QJSValueList Values, References &references)
{
    // Leaves the caller's variables exactly as they were passed.
    if (!engine)
        return 0;
    // This handle and the copy appended to Values refer to one script object, so fields set by the
    // method are visible to ReadBack.
    const QJSValue object = references.Object(*engine);
    Values.append(object);
    // When the call reports false nothing is copied, and the variables keep the values they came
    // with.
    if (CallClientMethod(client, QString::fromLatin1(Method), Values))
        references.ReadBack(object);
    return 0;
}

TScriptModeEvents::TStatus TScriptModeEvents::Activate() { return Call("Activate", {}); }
TScriptModeEvents::TStatus TScriptModeEvents::Deactivate() { return Call("Deactivate", {}); }

TScriptModeEvents::TStatus TScriptModeEvents::BuildPopupMenu(std::int32_t X, std::int32_t Y, std::int32_t PopupMenu,
                                                             TWordBool &Handled)
{
    References references;
    // Add answers the local References itself, so it lives through the whole Call and Handled is
    // already updated when this returns.
    return Call("BuildPopupMenu", {X, Y, PopupMenu}, references.Add("Handled", Handled));
}

TScriptModeEvents::TStatus TScriptModeEvents::PopupMenuClosed() { return Call("PopupMenuClosed", {}); }

TScriptModeEvents::TStatus TScriptModeEvents::GetInfo(QString &Caption, QString &Hint, QString &ButtonCaption,
                                                      std::int32_t &ImageIndex, TWordBool &Enabled,
                                                      std::int32_t &ShortCut, std::int32_t &Group, std::int32_t &Order)
{
    // All the values go by reference, so the client's method gets a single argument, the object
    // with the eight fields.
    References references;
    references.Add("Caption", Caption).Add("Hint", Hint).Add("ButtonCaption", ButtonCaption);
    references.Add("ImageIndex", ImageIndex).Add("Enabled", Enabled).Add("ShortCut", ShortCut);
    return Call("GetInfo", {}, references.Add("Group", Group).Add("Order", Order));
}

TScriptModeEvents::TStatus TScriptModeEvents::GetSubModeCount(std::int32_t &Count)
{
    References references;
    return Call("GetSubModeCount", {}, references.Add("Count", Count));
}

TScriptModeEvents::TStatus TScriptModeEvents::GetSubModeHint(std::int32_t Group, QString &Name,
                                                             std::int32_t &ItemNumber)
{
    References references;
    // The group goes by position and the rest by name: for group 2 the client sees
    // GetSubModeHint(2, {Name, ItemNumber}).
    return Call("GetSubModeHint", {Group}, references.Add("Name", Name).Add("ItemNumber", ItemNumber));
}

TScriptModeEvents::TStatus TScriptModeEvents::GetSubModeInfo(std::int32_t Group, std::int32_t Item, QString &Name,
                                                             std::int32_t &ImageIndex, TWordBool &Enabled,
                                                             std::int32_t &ShortCut)
{
    References references;
    references.Add("Name", Name).Add("ImageIndex", ImageIndex).Add("Enabled", Enabled);
    return Call("GetSubModeInfo", {Group, Item}, references.Add("ShortCut", ShortCut));
}

TScriptModeEvents::TStatus TScriptModeEvents::IsSubModeOwnerDraw(TWordBool &Value)
{
    References references;
    return Call("IsSubModeOwnerDraw", {}, references.Add("Value", Value));
}

TScriptModeEvents::TStatus TScriptModeEvents::DrawSubMode(std::int32_t Group, std::int32_t Item, std::int32_t DC,
                                                          std::int32_t Left, std::int32_t Top, std::int32_t Right,
                                                          std::int32_t Bottom)
{
    return Call("DrawSubMode", {Group, Item, DC, Left, Top, Right, Bottom});
}

TScriptModeEvents::TStatus TScriptModeEvents::InitiateAction() { return Call("InitiateAction", {}); }

TScriptModeEvents::TStatus TScriptModeEvents::WndProc(std::int32_t Msg, std::int32_t WParam, std::int32_t LParam,
                                                      std::int32_t &Result, TWordBool &Handled)
{
    References references;
    return Call("WndProc", {Msg, WParam, LParam}, references.Add("Result", Result).Add("Handled", Handled));
}

TScriptModeEvents::TStatus TScriptModeEvents::ContainerHandleCreated() { return Call("ContainerHandleCreated", {}); }

TScriptModeEvents::TStatus TScriptModeEvents::GetCursor(std::int32_t X, std::int32_t Y, std::int32_t &Cursor)
{
    References references;
    return Call("GetCursor", {X, Y}, references.Add("Cursor", Cursor));
}

TScriptModeEvents::TStatus TScriptModeEvents::MouseDown(std::int32_t Button, std::int32_t Shift, std::int32_t X,
                                                        std::int32_t Y, TWordBool &Handled)
{
    References references;
    return Call("MouseDown", {Button, Shift, X, Y}, references.Add("Handled", Handled));
}

TScriptModeEvents::TStatus TScriptModeEvents::MouseUp(std::int32_t Button, std::int32_t Shift, std::int32_t X,
                                                      std::int32_t Y, TWordBool &Handled)
{
    References references;
    return Call("MouseUp", {Button, Shift, X, Y}, references.Add("Handled", Handled));
}

TScriptModeEvents::TStatus TScriptModeEvents::MouseMove(std::int32_t Shift, std::int32_t X, std::int32_t Y)
{
    return Call("MouseMove", {Shift, X, Y});
}

TScriptModeEvents::TStatus TScriptModeEvents::MouseWheel(std::int32_t Shift, std::int32_t X, std::int32_t Y,
                                                         TWordBool Down, TWordBool &Handled)
{
    References references;
    // Down is only an input, so it goes by position as a number, while Handled can be changed and
    // goes in the object.
    return Call("MouseWheel", {Shift, X, Y, int(Down)}, references.Add("Handled", Handled));
}

TScriptModeEvents::TStatus TScriptModeEvents::MouseEnter() { return Call("MouseEnter", {}); }
TScriptModeEvents::TStatus TScriptModeEvents::MouseLeave() { return Call("MouseLeave", {}); }

TScriptModeEvents::TStatus TScriptModeEvents::KeyDown(std::int32_t &Key, std::int32_t Shift)
{
    References references;
    // Key comes first in the native signature but last for the script, because it can be changed:
    // Key 13 with Shift 0 arrives as KeyDown(0, {Key: 13}).
    return Call("KeyDown", {Shift}, references.Add("Key", Key));
}

TScriptModeEvents::TStatus TScriptModeEvents::KeyUp(std::int32_t &Key, std::int32_t Shift)
{
    References references;
    return Call("KeyUp", {Shift}, references.Add("Key", Key));
}

TScriptModeEvents::TStatus TScriptModeEvents::KeyPress(std::int32_t &Key)
{
    References references;
    return Call("KeyPress", {}, references.Add("Key", Key));
}

TScriptModeEvents::TStatus TScriptModeEvents::AdjustTrackPoint(double PrevX, double PrevY, double &CurX, double &CurY)
{
    References references;
    // The previous point is for reading only; a client that snaps the track sets CurX and CurY,
    // for example CurX from 10.4 to 10.
    return Call("AdjustTrackPoint", {PrevX, PrevY}, references.Add("CurX", CurX).Add("CurY", CurY));
}

TScriptModeEvents::TStatus TScriptModeEvents::TrackPoint(double &X, double &Y, TWordBool &Continue)
{
    References references;
    return Call("TrackPoint", {}, references.Add("X", X).Add("Y", Y).Add("Continue", Continue));
}

TScriptModeEvents::TStatus TScriptModeEvents::ViewChanged() { return Call("ViewChanged", {}); }
TScriptModeEvents::TStatus TScriptModeEvents::BeforeContentDraw() { return Call("BeforeContentDraw", {}); }
TScriptModeEvents::TStatus TScriptModeEvents::AfterContentDraw() { return Call("AfterContentDraw", {}); }
TScriptModeEvents::TStatus TScriptModeEvents::AfterPaint() { return Call("AfterPaint", {}); }
TScriptModeEvents::TStatus TScriptModeEvents::BeforePaint() { return Call("BeforePaint", {}); }

TScriptConversion ModeEventsConversion()
{
    using Callbacks = std::shared_ptr<IContainerModeEvents>;
    TScriptConversion conversion;
    conversion.FromScript = [](TScriptTwins &twins, const QJSValue &value, void *argument, TScriptCallScope &) {
        // The argument is an existing shared pointer, so it is assigned to, not constructed.
        Callbacks &callbacks = *static_cast<Callbacks *>(argument);
        // Null and undefined mean no callbacks. Arrays, functions and twins are objects to the
        // engine too, so they are excluded by name; for these and for plain values the answer is
        // false and the argument stays unchanged. Each accepted object gets a new adapter, even if
        // it was passed before.
        if (value.isNull() || value.isUndefined())
            callbacks.reset();
        else if (value.isObject() && !value.isArray() && !value.isCallable() && !TScriptTwins::ObjectOf(value))
            callbacks = std::make_shared<TScriptModeEvents>(twins.Engine(), value);
        else
            return false;
        return true;
    };
    conversion.ToScript = [](TScriptTwins &, const void *value) {
        // The cast also yields null for an empty pointer, so missing callbacks and native ones
        // both come out as null.
        const auto *script = dynamic_cast<const TScriptModeEvents *>(static_cast<const Callbacks *>(value)->get());
        return script ? script->Client() : QJSValue(QJSValue::NullValue);
    };
    conversion.Expected = QStringLiteral("объект с методами режима");
    return conversion;
}

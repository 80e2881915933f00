#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>

#include <memory>
#include <type_traits>

class TAutomationObjectHolder;

// The base of every automation twin: a scriptable QObject that stands for one object of the
// library. A twin is made by its object on first request; once the object is gone the twin
// answers neutral values. Every method runs its body through SafeCall, which turns an
// exception into a failed result whose message the client reads from ErrorMessage.
class TComAutoObject : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool Failed READ Failed)
    Q_PROPERTY(QString ErrorMessage READ ErrorMessage)

public:
    explicit TComAutoObject(TAutomationObjectHolder *Object = nullptr);
    ~TComAutoObject() override;

    // Runs the set-up of the twin; a failure there is ignored and the twin stands.
    void Initialize();

    // Whether the last call failed, and why.
    bool Failed() const { return failed; }
    QString ErrorMessage() const { return errorMessage; }
    // Forgets the last failure, for a client about to call a method that may not report one.
    void ClearFailure()
    {
        failed = false;
        errorMessage.clear();
    }

    // The wrapped object, or nullptr once it is gone.
    TAutomationObjectHolder *Object() const { return object; }
    // Called by the wrapped object when it goes away.
    void ObjectDestroyed() { object = nullptr; }

protected:
    virtual void DoInitialize() {}

    // Runs body; an exception becomes a failed call carrying its message, and Fallback is
    // returned in place of a value.
    // A body returning nothing takes no fallback.
    template <typename Body, typename Result = std::invoke_result_t<Body>,
              typename FallbackType = std::conditional_t<std::is_void_v<Result>, int, Result>>
    Result SafeCall(Body &&body, FallbackType Fallback = FallbackType())
    {
        failed = false;
        errorMessage.clear();
        try {
            if constexpr (std::is_void_v<Result>)
                body();
            else
                return body();
        } catch (const std::exception &e) {
            Fail(QString::fromUtf8(e.what()));
        } catch (...) {
            Fail(QStringLiteral("Неизвестная ошибка"));
        }
        if constexpr (!std::is_void_v<Result>)
            return Fallback;
    }

private:
    void Fail(const QString &message);

    TAutomationObjectHolder *object;
    bool failed = false;
    QString errorMessage;
};

// The wrapped side: an object of the library that hands out its twin. The twin is made on
// first request from the twin class the object names (CreateTwin) and shared with its
// clients; object and twin forget each other when either goes away.
class TAutomationObjectHolder
{
public:
    TAutomationObjectHolder() = default;
    TAutomationObjectHolder(const TAutomationObjectHolder &) = delete;
    TAutomationObjectHolder &operator=(const TAutomationObjectHolder &) = delete;
    virtual ~TAutomationObjectHolder();

    std::shared_ptr<TComAutoObject> GetTwin();
    // The twin if one lives now, without making one.
    std::shared_ptr<TComAutoObject> ExistingTwin() const { return twin.lock(); }

protected:
    virtual std::shared_ptr<TComAutoObject> CreateTwin() = 0;

private:
    std::weak_ptr<TComAutoObject> twin;
};

// A sink that takes every event by its name with the values of its arguments, for clients that
// have no method of their own per event (scripts). True when it handled the event.
class IEventSink
{
public:
    virtual ~IEventSink() = default;
    virtual bool TakeEvent(const char *Method, const QVariantList &Arguments) = 0;
};

// A twin that fires events to one client sink: the sink's slots or invokable methods of the
// event's name are called directly, or the sink takes them by name (IEventSink). A second
// sink is refused while one is connected.
class TDocObject : public TComAutoObject
{
    Q_OBJECT

public:
    using TComAutoObject::TComAutoObject;

    // False when another sink is connected.
    Q_INVOKABLE bool Advise(QObject *Sink);
    Q_INVOKABLE void Unadvise(QObject *Sink);
    QObject *Sink() const { return sink; }

protected:
    // Calls the sink's method of that name with the arguments (Q_ARG); nothing without a
    // sink. True when the sink took the call.
    template <typename... Args>
    bool FireEvent(const char *Method, Args... arguments)
    {
        if (!sink)
            return false;
        if (auto *byName = dynamic_cast<IEventSink *>(sink.data()))
            return byName->TakeEvent(Method, {QVariant(QMetaType::fromName(arguments.name()), arguments.data())...});
        return QMetaObject::invokeMethod(sink, Method, Qt::DirectConnection, arguments...);
    }

private:
    QPointer<QObject> sink;
};

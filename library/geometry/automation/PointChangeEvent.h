#pragma once

#include <cstdint>
#include <functional>
#include <memory>

// The change callback of a value object: called with the whole new value and the object's
// tag after every change. It holds its owner weakly, so a value object that a client keeps
// does not keep the owner alive, and once the owner is gone the callback does nothing.
template <typename Value>
class TPointChangeEvent
{
public:
    using THandler = std::function<void(const Value &, std::int32_t)>;

    // Unassigned: changes touch only the value object's copy.
    TPointChangeEvent() = default;
    TPointChangeEvent(std::weak_ptr<void> Owner, THandler Handler)
        : owner(std::move(Owner)), handler(std::move(Handler))
    {
    }

    bool Assigned() const { return bool(handler); }

    void operator()(const Value &NewValue, std::int32_t Tag) const
    {
        if (!handler)
            return;
        const std::shared_ptr<void> alive = owner.lock();
        if (alive)
            handler(NewValue, Tag);
    }

private:
    std::weak_ptr<void> owner;
    THandler handler;
};

// A value, its tag and its callback: the state every value object shares. Change stores the
// new value first and then tells the owner; a failure of the owner propagates to the caller
// while the copy keeps the new value.
template <typename Value>
class TValueCopy
{
public:
    TValueCopy(const Value &Initial, std::int32_t Tag, TPointChangeEvent<Value> Callback)
        : value(Initial), tag(Tag), callback(std::move(Callback))
    {
    }

    const Value &Get() const { return value; }
    std::int32_t Tag() const { return tag; }

    template <typename Mutator>
    void Change(Mutator &&mutate)
    {
        mutate(value);
        callback(value, tag);
    }

private:
    Value value;
    std::int32_t tag;
    TPointChangeEvent<Value> callback;
};

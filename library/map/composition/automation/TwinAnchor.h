#pragma once

#include <memory>

class TComAutoObject;

// Gives a value kept by value in a list an identity that follows it through moves, so that
// its automation twin finds it again wherever the list moved it, and answers neutrally once
// no value carries the identity any more. A copy is a new value with an identity of its own;
// assigning a copy keeps the target's identity.
class TTwinAnchor
{
public:
    struct TState
    {
        std::weak_ptr<TComAutoObject> Twin;
    };

    TTwinAnchor() : state(std::make_shared<TState>()) {}
    TTwinAnchor(const TTwinAnchor &) : TTwinAnchor() {}
    TTwinAnchor(TTwinAnchor &&) noexcept = default;
    TTwinAnchor &operator=(const TTwinAnchor &)
    {
        if (!state)
            state = std::make_shared<TState>();
        return *this;
    }
    TTwinAnchor &operator=(TTwinAnchor &&) noexcept = default;

    const std::shared_ptr<TState> &State() const { return state; }

private:
    std::shared_ptr<TState> state;
};

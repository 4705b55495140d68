#pragma once

#include <coroutine>
#include <memory>
#include <optional>
#include <utility>

namespace nimbrel {

// A value that one coroutine awaits and someone else delivers, once. The
// waiter resumes inside `deliver`; a second delivery is ignored. Copies share
// the one slot, so the deliverer may keep a copy in a table. Main thread only.
template <typename T>
class OneShot {
public:
    OneShot()
        : state_(std::make_shared<State>()) {}

    bool isDelivered() const { return state_->value.has_value(); }

    void deliver(T value)
    {
        if (state_->value)
            return;
        state_->value.emplace(std::move(value));
        if (auto waiter = std::exchange(state_->waiter, nullptr))
            waiter.resume();
    }

    auto operator co_await() const
    {
        struct Awaiter {
            std::shared_ptr<State> state;
            bool await_ready() const noexcept { return state->value.has_value(); }
            void await_suspend(std::coroutine_handle<> coroutine) noexcept { state->waiter = coroutine; }
            T await_resume() { return *state->value; }
        };
        return Awaiter {state_};
    }

private:
    struct State {
        std::optional<T> value;
        std::coroutine_handle<> waiter;
    };
    std::shared_ptr<State> state_;
};

} // namespace nimbrel

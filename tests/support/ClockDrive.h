#pragma once

#include "support/ManualClock.h"
#include "support/Waiting.h"

#include <memory>
#include <optional>

namespace nimbrel::testing {

// Runs the task to its end while its deadlines stand on `clock`: between
// short turns of the event loop the clock moves on by `step`. Nothing when
// it had not ended after `steps` steps.
template <typename T>
std::optional<T> finishOnClock(QCoro::Task<T>&& task, ManualClock& clock, std::chrono::nanoseconds step,
                               int steps = 100)
{
    auto result = std::make_shared<std::optional<T>>();
    task.then([result](T value) { result->emplace(std::move(value)); });
    for (int taken = 0; taken < steps && !*result; ++taken) {
        if (!spinUntil([&] { return result->has_value(); }, std::chrono::milliseconds(5)))
            clock.advance(step);
    }
    return *result;
}

} // namespace nimbrel::testing

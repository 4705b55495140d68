#pragma once

#include <QByteArray>

#include <optional>
#include <variant>

namespace nimbrel {

// Reads a descriptor (standard input) to its end on a worker, no further
// than a bound, and stops at once when cancelled from another thread, so
// that a writer who never finishes holds nothing up when the sheet closes.
class BoundedInput {
public:
    explicit BoundedInput(int fd);
    ~BoundedInput();
    BoundedInput(const BoundedInput&) = delete;
    BoundedInput& operator=(const BoundedInput&) = delete;

    struct TooLong {
        friend bool operator==(TooLong, TooLong) = default;
    };
    // Everything up to the end when it is at most `limit` bytes; TooLong past
    // that; nothing when reading fails or is cancelled.
    std::optional<std::variant<QByteArray, TooLong>> read(qsizetype limit);
    void cancel();

private:
    int fd_;
    int wake_[2] = {-1, -1};
};

} // namespace nimbrel

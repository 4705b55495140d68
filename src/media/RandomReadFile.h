#pragma once

#include <QtGlobal>

#include <memory>

class QString;

namespace nimbrel {

// A file read anywhere in it, for readers that seek (a video's index may sit
// at its end): a local file, or one on the phone. Each read waits for its answer.
class RandomReadFile {
public:
    virtual ~RandomReadFile() = default;
    // The size, or -1 when it cannot be told.
    virtual qint64 size() const = 0;
    // Up to `length` bytes from `offset`: their count, 0 at the end, -1 on failure.
    virtual qint64 readAt(qint64 offset, char* into, qint64 length) = 0;

    // A local file; nothing when it does not open for reading.
    static std::unique_ptr<RandomReadFile> open(const QString& path);
};

} // namespace nimbrel

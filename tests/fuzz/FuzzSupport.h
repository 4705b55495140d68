#pragma once

#include <QByteArray>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace nimbrel::fuzz {

// A broken promise is a finding: stop so that libFuzzer keeps the input.
inline void require(bool holds, const char* file = __builtin_FILE(), int line = __builtin_LINE())
{
    if (holds)
        return;
    std::fprintf(stderr, "broken promise at %s:%d\n", file, line);
    std::abort();
}

// Qt's image readers say what is wrong with every broken picture; the run needs none of it.
inline void quietQt()
{
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
}

inline QByteArray bytes(const uint8_t* data, size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

inline std::optional<QJsonObject> object(const uint8_t* data, size_t size)
{
    const QJsonDocument document = QJsonDocument::fromJson(bytes(data, size));
    return document.isObject() ? std::optional<QJsonObject>(document.object()) : std::nullopt;
}

// A fresh folder for the files a target reads back, in memory where the
// machine has it: a disk's syncs would make each run a hundred times slower.
inline const QTemporaryDir& scratchFolder()
{
    static const QTemporaryDir folder(QDir(QStringLiteral("/dev/shm")).exists()
                                          ? QStringLiteral("/dev/shm/nimbrel-fuzz-XXXXXX")
                                          : QDir::tempPath() + QStringLiteral("/nimbrel-fuzz-XXXXXX"));
    return folder;
}

// What we write reads back as the same value.
template <typename Body>
void requireRoundTrip(const std::optional<Body>& body)
{
    if (body)
        require(Body::decode(body->toJson()) == body);
}

} // namespace nimbrel::fuzz

#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

// Files as they are handed to the phone. Everything here touches the disk
// and runs on a worker.
namespace nimbrel::outgoing_file {

// The files the given locations stand for, in order: a file as it is, a
// folder's regular files deeply (hidden ones left out), a missing path nothing.
QStringList expand(const QList<QUrl>& urls);

// The name announced for a file: its last path component, or "shared-file".
QString nameFor(const QString& path);

struct Opened {
    int descriptor = -1;
    qint64 size = 0;
};

// Opens a file for sending: never through a symbolic link and never waiting
// on a pipe; its kind and size come from the open descriptor, so what is
// sent is what was checked. Nothing unless it is a regular file of 1 byte to
// `maxBytes`.
std::optional<Opened> open(const QString& path, qint64 maxBytes);

} // namespace nimbrel::outgoing_file

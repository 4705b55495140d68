#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

namespace nimbrel {

// What a launch hands over: files for the phone and URLs for the main window.
struct IncomingArguments {
    QList<QUrl> files;
    QStringList urls; // raw, as given: the main window parses them itself

    bool isEmpty() const { return files.isEmpty() && urls.isEmpty(); }
    friend bool operator==(const IncomingArguments&, const IncomingArguments&) = default;
};

// Longer URLs are dropped unread; no link or text we take is anywhere near it.
inline constexpr qsizetype maxIncomingUrlLength = 64 * 1024;

// Sorts command-line arguments, or the URIs of org.freedesktop.Application.Open:
// file: URIs are files, anything else with a scheme is a URL, and a plain
// path is a file read against `workingFolder` (dropped without one, as URIs
// are never paths). Over-long arguments are dropped.
IncomingArguments sortIncomingArguments(const QStringList& arguments, const std::optional<QString>& workingFolder);

} // namespace nimbrel

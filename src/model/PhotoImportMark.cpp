/*
 * Decides which photos an import copies and tracks its progress. The order is `itemsToImport`,
 * then `starting` with that selection, then `recording` for each item copied. The last two return
 * a changed copy, so the caller must keep the result for progress to count. The JSON pair carries
 * the mark between runs.
 */
#include "model/PhotoImportMark.h"

#include "base/ReferenceDate.h"
#include "base/StoredJson.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace nimbrel {

namespace {

// These names are part of the stored form; a renamed key would no longer find the value in marks
// already written.
const QString highWaterKey = QStringLiteral("highWaterMtime");
const QString noMtimeKey = QStringLiteral("importedNoMtimeIds");
const QString pendingKey = QStringLiteral("pendingIds");

} // namespace

bool PhotoImportMark::isEmpty() const
{
    // `pendingIds` does not count: a mark from `starting` is still empty until a first item is
    // recorded.
    return !highWaterMtime && importedNoMtimeIds.isEmpty();
}

QList<PhotoItem> PhotoImportMark::itemsToImport(const QList<PhotoItem>& items) const
{
    QList<PhotoItem> chosen;
    for (const PhotoItem& item : items) {
        // With a high-water time of 100, an item at 101 is chosen, while one at 100 or 90 is
        // chosen only if pending. With no high-water time, every item with a phone time is.
        const bool wanted = item.hasPhoneMtime
            ? !highWaterMtime || item.takenAt > *highWaterMtime || pendingIds.contains(item.id)
            : !importedNoMtimeIds.contains(item.id);
        if (wanted)
            chosen.append(item);
    }
    std::sort(chosen.begin(), chosen.end(), [](const PhotoItem& a, const PhotoItem& b) {
        if (a.takenAt != b.takenAt)
            return a.takenAt < b.takenAt;
        // The id settles equal times, so the order does not depend on how the phone listed the
        // items.
        return a.id < b.id;
    });
    return chosen;
}

PhotoImportMark PhotoImportMark::starting(const QList<PhotoItem>& selection) const
{
    // The selection holds every pending item still on the phone, so the set is
    // replaced, not grown: ids of photos deleted since drop out here.
    PhotoImportMark mark = *this;
    mark.pendingIds.clear();
    for (const PhotoItem& item : selection) {
        // Items without a phone time need no entry: they stay offered until their id is in
        // `importedNoMtimeIds`.
        if (item.hasPhoneMtime)
            mark.pendingIds.insert(item.id);
    }
    return mark;
}

PhotoImportMark PhotoImportMark::recording(const PhotoItem& item) const
{
    PhotoImportMark mark = *this;
    if (item.hasPhoneMtime) {
        // The time only moves forward: copying a pending item at 90 leaves a high-water time of
        // 100 as it is.
        if (!mark.highWaterMtime || item.takenAt > *mark.highWaterMtime)
            mark.highWaterMtime = item.takenAt;
        mark.pendingIds.remove(item.id);
    } else {
        mark.importedNoMtimeIds.insert(item.id);
    }
    return mark;
}

QByteArray PhotoImportMark::toJson() const
{
    QJsonObject object;
    if (highWaterMtime)
        object.insert(highWaterKey, secondsSinceReferenceDate(*highWaterMtime));
    // Written even when empty, unlike the other two keys.
    object.insert(noMtimeKey, storedJson::fromStringSet(importedNoMtimeIds));
    if (!pendingIds.isEmpty())
        object.insert(pendingKey, storedJson::fromStringSet(pendingIds));
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

std::optional<PhotoImportMark> PhotoImportMark::fromJson(const QByteArray& json)
{
    const QJsonDocument document = QJsonDocument::fromJson(json);
    if (!document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();
    PhotoImportMark mark;

    const QJsonValue highWater = object.value(highWaterKey);
    // A number is taken, an absent or null value means no high-water time, and any other type
    // rejects the whole mark.
    if (highWater.isDouble())
        mark.highWaterMtime = fromSecondsSinceReferenceDate(highWater.toDouble());
    else if (!highWater.isUndefined() && !highWater.isNull())
        return std::nullopt;

    const auto noMtime = storedJson::toStringSet(object.value(noMtimeKey));
    // One bad set rejects everything, so a caller never gets a partly read mark.
    if (!noMtime)
        return std::nullopt;
    mark.importedNoMtimeIds = *noMtime;

    const QJsonValue pending = object.value(pendingKey);
    if (!pending.isUndefined() && !pending.isNull()) {
        const auto ids = storedJson::toStringSet(pending);
        if (!ids)
            return std::nullopt;
        mark.pendingIds = *ids;
    }
    return mark;
}

} // namespace nimbrel

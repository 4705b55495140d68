#pragma once

#include "base/Observation.h"
#include "ui/menubar/ReplyComposer.h"

#include <QHash>
#include <QList>
#include <QString>

#include <memory>

namespace nimbrel {

// The items a feed shows, each in a value of its own that its row follows,
// with the row's reply kept beside it while the item stays in the feed.
template <typename T>
class KeyedSources {
public:
    using Source = std::shared_ptr<Observable<T>>;

    // The keys of `items`, in order; items gone take their sources along.
    QList<QString> update(const QList<T>& items)
    {
        QList<QString> keys;
        QHash<QString, Source> kept;
        for (const T& item : items) {
            Source source = sources_.value(item.id);
            if (!source)
                source = std::make_shared<Observable<T>>(item);
            else
                source->set(item);
            kept.insert(item.id, source);
            keys.append(item.id);
        }
        sources_ = std::move(kept);
        for (auto it = memories_.begin(); it != memories_.end();) {
            if (sources_.contains(it.key()))
                ++it;
            else
                it = memories_.erase(it);
        }
        return keys;
    }
    Source source(const QString& key) const { return sources_.value(key); }
    std::shared_ptr<ReplyMemory> memory(const QString& key)
    {
        auto& memory = memories_[key];
        if (!memory)
            memory = std::make_shared<ReplyMemory>();
        return memory;
    }

private:
    QHash<QString, Source> sources_;
    QHash<QString, std::shared_ptr<ReplyMemory>> memories_;
};

} // namespace nimbrel

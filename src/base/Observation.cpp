/*
 * Records which sources a binding's body reads as it runs, and reruns the binding after one of
 * them changes. Each link is held on both sides, in readers_ and sources_, so whichever end is
 * destroyed first erases itself from the other.
 */
#include "base/Observation.h"

#include <QMetaObject>

#include <algorithm>

namespace nimbrel {

namespace {
// The binding whose body is running now; reads are recorded against it.
Binding* current = nullptr;

void eraseOne(auto& list, const auto* item)
{
    const auto found = std::find(list.begin(), list.end(), item);
    if (found != list.end())
        list.erase(found);
}
} // namespace

ObservationSource::~ObservationSource()
{
    for (Binding* reader : readers_)
        eraseOne(reader->sources_, this);
}

void ObservationSource::read() const
{
    if (current == nullptr)
        return;
    if (std::find(readers_.begin(), readers_.end(), current) != readers_.end())
        return;
    readers_.push_back(current);
    current->sources_.push_back(this);
}

void ObservationSource::changed()
{
    // A binding forgets its sources when it reruns, so copy first.
    const std::vector<Binding*> readers = readers_;
    for (Binding* reader : readers)
        reader->invalidate();
}

Binding::Binding(QObject* owner, std::function<void()> body)
    : QObject(owner)
    , body_(std::move(body))
{
    run();
}

Binding::~Binding()
{
    forgetSources();
}

void Binding::forgetSources()
{
    for (const ObservationSource* source : sources_)
        eraseOne(source->readers_, this);
    sources_.clear();
}

void Binding::run()
{
    // Cleared before the body runs, so that a change the body itself causes can queue another run.
    pending_ = false;
    forgetSources();
    // Creating or flushing a binding inside another's body nests runs; the outer one must get its
    // later reads recorded again.
    Binding* outer = current;
    current = this;
    ++runs_;
    body_();
    current = outer;
}

void Binding::invalidate()
{
    if (pending_)
        return;
    pending_ = true;
    // Queued, so three changes before the event loop turns cause one rerun. If flush() runs the
    // binding first, the queued call finds pending_ false and does nothing.
    QMetaObject::invokeMethod(this, [this] {
        if (pending_)
            run();
    }, Qt::QueuedConnection);
}

void Binding::flush()
{
    if (pending_)
        run();
}

Untracked::Untracked()
    : saved_(current)
{
    current = nullptr;
}

Untracked::~Untracked()
{
    current = saved_;
}

} // namespace nimbrel

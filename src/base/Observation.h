#pragma once

#include <QObject>

#include <functional>
#include <utility>
#include <vector>

// Views follow the model through bindings: a binding records every source it
// read while it ran, and when one of them changes it runs again, once, on the
// next turn of the event loop, however many changes came in between. Qt's own
// property bindings re-evaluate at once on every change, so they cannot
// coalesce a burst of updates into one redraw. Main thread only.
namespace nimbrel {

class Binding;

// Something a binding can read: `read()` inside a binding records the read,
// `changed()` schedules every binding that read it.
class ObservationSource {
public:
    ObservationSource() = default;
    ObservationSource(const ObservationSource&) = delete;
    ObservationSource& operator=(const ObservationSource&) = delete;
    ~ObservationSource();

    void read() const;
    void changed();

private:
    friend class Binding;
    mutable std::vector<Binding*> readers_;
};

// A value that bindings can follow. Setting an equal value notifies nobody.
template <typename T>
class Observable {
public:
    Observable() = default;
    explicit Observable(T value)
        : value_(std::move(value)) {}

    const T& get() const
    {
        source_.read();
        return value_;
    }
    // Reads without recording, for code that must not follow the value.
    const T& peek() const { return value_; }

    void set(T value)
    {
        if (value == value_)
            return;
        value_ = std::move(value);
        source_.changed();
    }

    // Changes the value in place. It always notifies, even when the result
    // equals what was there: comparing would cost a copy of the old value.
    template <typename Change>
    void modify(Change&& change)
    {
        std::forward<Change>(change)(value_);
        source_.changed();
    }

private:
    T value_ {};
    ObservationSource source_;
};

// Runs `body` at once, then again whenever a source it read has changed,
// at most once per event-loop turn. It lives as long as the QObject it is a
// child of (normally the widget it updates), or until deleted.
class Binding : public QObject {
    Q_OBJECT
public:
    Binding(QObject* owner, std::function<void()> body);
    ~Binding() override;

    // Runs the body now if a change is pending (tests and synchronous paints).
    void flush();
    bool isPending() const { return pending_; }
    int runCount() const { return runs_; }

private:
    friend class ObservationSource;
    void run();
    void invalidate();
    void forgetSources();

    std::function<void()> body_;
    std::vector<const ObservationSource*> sources_;
    bool pending_ = false;
    int runs_ = 0;
};

// Shorthand for the usual case: `bind(label, [&] { label->setText(model.name.get()); })`.
inline Binding* bind(QObject* owner, std::function<void()> body)
{
    return new Binding(owner, std::move(body));
}

// Code that runs inside a binding but must not make it depend on what it reads.
class Untracked {
public:
    Untracked();
    ~Untracked();
    Untracked(const Untracked&) = delete;
    Untracked& operator=(const Untracked&) = delete;

private:
    Binding* saved_;
};

} // namespace nimbrel

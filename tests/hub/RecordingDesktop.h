/*
 * Stands in for the real desktop in tests: calls to the platform interfaces end up in public
 * members that a test reads back afterwards. Flags decide whether a request succeeds, and a
 * refused clipboard write or link leaves its list as it was.
 */
#pragma once

#include "platform/DesktopBanners.h"
#include "platform/DesktopClipboard.h"
#include "platform/UrlOpener.h"

#include <QList>
#include <QUrl>

namespace nimbrel::testing {

// The desktop's banners, clipboard and link opener, recording what they were asked.
struct RecordingBanners final : DesktopBanners {
    bool available = true;
    int starts = 0;
    QList<DesktopBanner> posted;
    QList<QString> withdrawn;
    void start() override { ++starts; }
    bool isAvailable() const override { return available; }
    void post(const DesktopBanner& banner) override { posted.append(banner); }
    void withdraw(const QString& id) override { withdrawn.append(id); }
    // The flag changes before the signal goes out, so a slot that asks isAvailable() already gets
    // the new value. The signal is emitted even when the value stays the same.
    void setAvailable(bool value)
    {
        available = value;
        Q_EMIT availabilityChanged(value);
    }
};

struct RecordingClipboard final : DesktopClipboard {
    bool refuses = false;
    QList<QString> written;
    ClipboardContent content() const override { return {}; }
    bool writeText(const QString& text) override
    {
        if (refuses || text.isEmpty())
            return false;
        written.append(text);
        return true;
    }
};

struct RecordingOpener final : UrlOpener {
    bool refuses = false;
    QList<QUrl> opened;
    bool open(const QUrl& url) override
    {
        if (refuses)
            return false;
        opened.append(url);
        return true;
    }
};

} // namespace nimbrel::testing

#pragma once

#include <QObject>
#include <QString>

namespace nimbrel {

// One banner as the desktop shows it. Every text is plain text; the desktop's
// form escapes it where its server reads markup.
struct DesktopBanner {
    QString id; // ours; a later banner with the same id replaces the earlier one
    QString title;
    QString subtitle; // shown above the body where the server has room; may be empty
    QString body;
    bool offersReply = false;
    QString replyLabel; // the Reply action's title and the field's placeholder
    QString sendLabel;  // the field's button

    friend bool operator==(const DesktopBanner&, const DesktopBanner&) = default;
};

// The desktop's notification banners.
class DesktopBanners : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Begins watching whether banners can be shown.
    virtual void start() = 0;
    virtual bool isAvailable() const = 0;
    virtual void post(const DesktopBanner& banner) = 0;
    virtual void withdraw(const QString& id) = 0;

Q_SIGNALS:
    void availabilityChanged(bool available);
    // Text typed into a banner's own reply field.
    void replied(const QString& id, const QString& text);
    // The Reply action of a banner whose server has no reply field: the app
    // brings up a field of its own.
    void replyRequested(const QString& id);
};

} // namespace nimbrel

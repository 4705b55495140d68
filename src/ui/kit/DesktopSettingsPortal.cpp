/*
 * Keeps the desktop's dark preference and accent colour up to date over D-Bus. The constructor
 * subscribes to changes and then asks for both keys; replies and signals meet in apply, which
 * stores a value and emits changed() only when it differs from the one held. The two static
 * parsers turn anything malformed into an empty optional, which stands for no preference.
 */
#include "ui/kit/DesktopSettingsPortal.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

#include <cmath>

namespace nimbrel {

namespace {
const QString service = QStringLiteral("org.freedesktop.portal.Desktop");
const QString path = QStringLiteral("/org/freedesktop/portal/desktop");
const QString interface = QStringLiteral("org.freedesktop.portal.Settings");
const QString group = QStringLiteral("org.freedesktop.appearance");
const QString schemeKey = QStringLiteral("color-scheme");
const QString accentKey = QStringLiteral("accent-color");

// Read answers a variant inside a variant; a signal carries one layer.
QVariant unwrapped(QVariant value)
{
    // Peels off as many variant layers as there are, so replies and signals can share the same
    // parsers.
    while (value.canConvert<QDBusVariant>() && value.userType() == qMetaTypeId<QDBusVariant>())
        value = value.value<QDBusVariant>().variant();
    // A variant may also arrive still packed in a QDBusArgument. Only that case is opened here; a
    // structure such as the accent's passes through untouched for accentFromValue to read.
    if (value.userType() == qMetaTypeId<QDBusArgument>()) {
        const auto argument = value.value<QDBusArgument>();
        if (argument.currentType() == QDBusArgument::VariantType) {
            QDBusVariant inner;
            argument >> inner;
            return unwrapped(inner.variant());
        }
    }
    return value;
}
} // namespace

DesktopSettingsPortal::DesktopSettingsPortal(QDBusConnection bus, QObject* parent)
    : AppearancePortal(parent)
    , bus_(std::move(bus))
{
    // Without a bus both values stay empty and changed() is never emitted from here.
    if (!bus_.isConnected())
        return;
    // The slot's parameter types must be known by name before the hook is made.
    qRegisterMetaType<QDBusVariant>();
    // Heard from any sender and checked in the slot: naming the portal as the
    // sender here makes the connection wait for its owner's name first.
    bus_.connect(QString(), path, interface, QStringLiteral("SettingChanged"), this,
                 SLOT(onSettingChanged(QString, QString, QDBusVariant)));
    // Reading comes after subscribing, so a change made between the two steps is still heard.
    read(schemeKey);
    read(accentKey);
}

void DesktopSettingsPortal::read(const QString& key)
{
    QDBusMessage call = QDBusMessage::createMethodCall(service, path, interface, QStringLiteral("Read"));
    call << group << key;
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call), this);
    // The watcher is a child of this object, and this object is also the connection's context, so
    // no reply reaches a destroyed portal. A failed call leaves the stored values and owner_ as
    // they were.
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, key](QDBusPendingCallWatcher* finished) {
        finished->deleteLater();
        const QDBusPendingReply<QDBusVariant> reply = *finished;
        if (reply.isError())
            return;
        // The call went to the well-known name, but the reply carries the sender's unique name,
        // something like ":1.42". Signals carry that same form, which is what onSettingChanged
        // compares.
        owner_ = reply.reply().service();
        apply(key, reply.argumentAt(0));
    });
}

void DesktopSettingsPortal::onSettingChanged(const QString& changedGroup, const QString& key, const QDBusVariant& value)
{
    if (changedGroup != group || (key != schemeKey && key != accentKey))
        return;
    // From another sender, or a portal started anew: the portal is asked.
    if (message().service() != owner_)
        read(key);
    else
        apply(key, value.variant());
}

void DesktopSettingsPortal::apply(const QString& key, const QVariant& value)
{
    if (key == schemeKey) {
        const auto scheme = schemeFromValue(value);
        // Two empty optionals are equal, so a first answer of "no preference" emits nothing.
        if (scheme == prefersDark_)
            return;
        prefersDark_ = scheme;
    } else if (key == accentKey) {
        const auto accent = accentFromValue(value);
        if (accent == accent_)
            return;
        accent_ = accent;
    } else {
        return;
    }
    Q_EMIT changed();
}

std::optional<bool> DesktopSettingsPortal::schemeFromValue(const QVariant& value)
{
    const QVariant plain = unwrapped(value);
    bool ok = false;
    const uint scheme = plain.toUInt(&ok);
    // toUInt would also convert a string "1" or a double, so the type is checked as well as the
    // conversion.
    if (!ok || (plain.userType() != QMetaType::UInt && plain.userType() != QMetaType::Int))
        return std::nullopt;
    if (scheme == 1)
        return true;
    if (scheme == 2)
        return false;
    return std::nullopt;
}

std::optional<AppColor> DesktopSettingsPortal::accentFromValue(const QVariant& value)
{
    const QVariant plain = unwrapped(value);
    if (plain.userType() != qMetaTypeId<QDBusArgument>())
        return std::nullopt;
    const auto argument = plain.value<QDBusArgument>();
    // The signature is checked before anything is extracted, since the reads below expect a
    // structure of exactly three doubles.
    if (argument.currentSignature() != u"(ddd)")
        return std::nullopt;
    double r = -1, g = -1, b = -1;
    argument.beginStructure();
    argument >> r >> g >> b;
    argument.endStructure();
    // Values out of range are refused, not pulled in: (1.2, 0, 0) gives no accent at all. NaN
    // passes both comparisons, which is why isfinite is tested too.
    for (double c : {r, g, b}) {
        if (!std::isfinite(c) || c < 0 || c > 1)
            return std::nullopt;
    }
    return AppColor::clamped(r, g, b);
}

} // namespace nimbrel

// The settings file as the user or an older version left it: every key read
// as every type, and every store read from it. What a store reads writes
// back and reads as itself; the device id read is one the phone takes.
#include "FuzzSupport.h"

#include "base/Settings.h"
#include "model/BannerRequest.h"
#include "model/DeviceId.h"
#include "model/HotKeyCombo.h"
#include "model/IncomingCallPresentationMode.h"
#include "model/MenuBarIconStyle.h"
#include "model/MessageOverrideStore.h"
#include "model/NotificationAppStores.h"
#include "model/TransportPreference.h"
#include "protocol/CertificatePinStore.h"
#include "protocol/LocalIdentity.h"
#include "state/ReceivedFilesDestination.h"

#include <QFile>
#include <QScopeGuard>

using namespace nimbrel;

namespace {

const QString device = QStringLiteral("0123456789abcdef0123456789abcdef");

// The first load may drop or repair what the file holds, so the comparison is between that load
// and the one after saving, not with the file's own bytes. A store that wrote a value it then read
// differently would fail here.
template <typename Store>
void requireStable(Settings& settings)
{
    const auto first = Store::load(settings);
    Store::save(first, settings);
    fuzz::require(Store::load(settings) == first);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The folder is shared by all runs, so each run has to remove its own file.
    const QTemporaryDir& root = fuzz::scratchFolder();
    // A fresh name each time: settings files are cached by name.
    static qint64 count = 0;
    const QString path = root.path() + QStringLiteral("/Nimbrel-%1.conf").arg(++count);
    // Declared before the settings object, so it runs after that object is destroyed, and anything
    // written on the way out is removed too. It also covers the early return below.
    const auto removal = qScopeGuard([&] { QFile::remove(path); });
    {
        // The inner block closes the file, which flushes the bytes to disk before Settings opens
        // the same path.
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    Settings settings(path);
    for (const QString& key : settings.keys()) {
        (void)settings.text(key);
        (void)settings.bytes(key);
        (void)settings.flag(key);
        (void)settings.integer(key);
        (void)settings.number(key);
    }
    (void)prefersDemoTransport(settings);
    (void)incomingCallPresentationMode(settings);
    (void)menuBarIconStyle(settings);
    (void)BannerRequest::isCategoryEnabled(BannerRequest::Category::message, settings);
    (void)ReceivedFilesDestination::displayPath(settings);
    (void)ReceivedFilesDestination::resolve(settings, root.path());

    // An id is listed only if it is well formed and its certificate can be read back; a damaged
    // entry must not appear as a pinned device.
    CertificatePinStore pins(settings);
    for (const QString& id : pins.allPinnedDeviceIds())
        fuzz::require(isValidDeviceId(id) && pins.pinnedCertificate(id).has_value());
    PairedDeviceStore paired(settings);
    // A paired device is loaded against the pins: one whose certificate is not pinned must come
    // back as nothing, not as a device without a certificate.
    if (const auto stored = paired.load(pins))
        fuzz::require(pins.pinnedCertificate(stored->id).has_value());

    // The marks are kept per device, so load and save take an id and the template above does not
    // fit. The same round trip is written out here, with the added rule that a mark which
    // overrides nothing is never kept.
    const MessageOverrideStore::Marks marks = MessageOverrideStore::load(device, settings);
    for (const MessageOverrideStore::Override& mark : marks)
        fuzz::require(!mark.isEmpty());
    MessageOverrideStore::save(marks, device, settings);
    fuzz::require(MessageOverrideStore::load(device, settings) == marks);
    requireStable<NotificationAppPolicyStore>(settings);
    requireStable<NotificationAlertStore>(settings);
    requireStable<HotKeyCombo>(settings);

    // The first call may have to create an identity and store it; the second must find that same
    // one. Were it not stored, or not readable again, the device id would change from one start to
    // the next.
    const LocalIdentity identity = LocalIdentity::loadOrCreate(settings, QStringLiteral("desk"));
    fuzz::require(isValidDeviceId(identity.deviceId));
    fuzz::require(LocalIdentity::loadOrCreate(settings, QStringLiteral("desk")) == identity);
    return 0;
}

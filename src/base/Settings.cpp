/*
 * Gives typed access to an INI file through one QSettings guarded by a mutex. The typed getters
 * fetch a QVariant through raw(), which holds the lock only for the lookup, and interpret it
 * afterwards. The setters turn flags and numbers into text and, like remove(), end in store(),
 * which compares, writes and syncs under the lock and then emits changed() without it. watch()
 * narrows that signal to a single key.
 */
#include "base/Settings.h"

#include "base/Files.h"
#include "base/SerializedSettingsValues.h"
#include "base/Log.h"
#include "base/Text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>

#include <cmath>
#include <sys/stat.h>

namespace nimbrel {

Settings::Settings(const QString& filePath, QObject* parent)
    : QObject(parent)
    , filePath_(filePath)
{
    files::ensurePrivateFolder(QFileInfo(filePath).path());
    // Opening with WriteOnly truncates, so this may only happen when there is no file yet.
    if (!QFileInfo::exists(filePath)) {
        // Created private before QSettings ever writes it; later saves keep the mode.
        QFile file(filePath);
        if (file.open(QIODevice::WriteOnly))
            file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    // Has to come before the QSettings object is made, because that object parses the file.
    dropUnsafeSerializedValues(filePath);
    settings_ = std::make_unique<QSettings>(filePath, QSettings::IniFormat);
}

Settings::~Settings() = default;

QString Settings::defaultFilePath()
{
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    // A relative path counts as unset, so the location never depends on the working directory.
    if (base.isEmpty() || !QDir::isAbsolutePath(base))
        base = QDir::homePath() + QStringLiteral("/.config");
    return base + QStringLiteral("/Nimbrel/Nimbrel.conf");
}

QVariant Settings::raw(const QString& key) const
{
    QMutexLocker lock(&mutex_);
    return settings_->value(key);
}

bool Settings::contains(const QString& key) const
{
    QMutexLocker lock(&mutex_);
    return settings_->contains(key);
}

QStringList Settings::keys() const
{
    QMutexLocker lock(&mutex_);
    return settings_->allKeys();
}

std::optional<QString> Settings::text(const QString& key) const
{
    const QVariant value = raw(key);
    // An absent key gives an invalid variant and an unquoted comma in the file gives a string
    // list; both fail this test and yield nothing.
    if (value.typeId() == QMetaType::QString)
        return value.toString();
    return std::nullopt;
}

std::optional<QByteArray> Settings::bytes(const QString& key) const
{
    const QVariant value = raw(key);
    if (value.typeId() == QMetaType::QByteArray)
        return value.toByteArray();
    return std::nullopt;
}

// The INI form keeps strings, byte arrays and numbers written as text; typed
// reads therefore parse text strictly.
std::optional<bool> Settings::flag(const QString& key) const
{
    const QVariant value = raw(key);
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    const QString written = value.toString();
    if (written == u"true")
        return true;
    if (written == u"false")
        return false;
    // The two words above are matched with their case. Text that parses as an integer counts too:
    // 0 is false, anything else, such as 2, is true.
    if (const auto number = text::decimalInteger(written))
        return *number != 0;
    return std::nullopt;
}

std::optional<qint64> Settings::integer(const QString& key) const
{
    const QVariant value = raw(key);
    // setInteger() stores text, so its values come back through this branch; the one below takes
    // numbers that QSettings holds as typed variants.
    if (value.typeId() == QMetaType::QString)
        return text::decimalInteger(value.toString());
    if (value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::Int)
        return value.toLongLong();
    return std::nullopt;
}

std::optional<double> Settings::number(const QString& key) const
{
    const QVariant value = raw(key);
    if (value.typeId() == QMetaType::Double) {
        // A hand-edited file can hold a NaN or an infinity; neither is a setting.
        if (!std::isfinite(value.toDouble()))
            return std::nullopt;
        return value.toDouble();
    }
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    bool ok = false;
    const double number = value.toString().toDouble(&ok);
    if (!ok || !std::isfinite(number) || value.toString().trimmed() != value.toString())
        return std::nullopt;
    return number;
}

void Settings::setText(const QString& key, const QString& value)
{
    store(key, value);
}

void Settings::setBytes(const QString& key, const QByteArray& value)
{
    store(key, value);
}

void Settings::setFlag(const QString& key, bool value)
{
    store(key, value ? QStringLiteral("true") : QStringLiteral("false"));
}

void Settings::setInteger(const QString& key, qint64 value)
{
    store(key, QString::number(value));
}

void Settings::setNumber(const QString& key, double value)
{
    // Seventeen significant digits bring every finite double back exactly: 0.1 is written as
    // 0.10000000000000001 and parses to the same value.
    store(key, QString::number(value, 'g', 17));
}

void Settings::store(const QString& key, const QVariant& value)
{
    {
        QMutexLocker lock(&mutex_);
        const QVariant old = settings_->value(key);
        // An invalid variant stands for removal, so removing an absent key stops here as well,
        // with no write and no signal.
        if (old.isValid() == value.isValid() && old == value)
            return;
        if (value.isValid())
            settings_->setValue(key, value);
        else
            settings_->remove(key);
        // Every value is on disk once the call returns; nothing is flushed at exit.
        settings_->sync();
        if (settings_->status() != QSettings::NoError)
            qCWarning(logSettings) << "could not write the settings file";
        ::chmod(QFile::encodeName(filePath_).constData(), 0600);
    }
    // Emitted after the lock is released: the mutex is not recursive, so a directly connected slot
    // that reads a setting would otherwise deadlock.
    Q_EMIT changed(key);
}

void Settings::remove(const QString& key)
{
    store(key, QVariant());
}

QMetaObject::Connection Settings::watch(const QString& key, const QObject* context, std::function<void()> onChange)
{
    // The callback gets no value and reads the setting itself; when the call was queued from
    // another thread, it may find a newer value than the one that triggered it.
    return connect(this, &Settings::changed, context, [key, onChange = std::move(onChange)](const QString& changedKey) {
        if (changedKey == key)
            onChange();
    });
}

} // namespace nimbrel

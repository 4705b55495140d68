#pragma once

#include <QByteArray>
#include <QMutex>
#include <QObject>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>

namespace nimbrel {

// The user's preferences and small protocol state: one file, mode 0600, flat
// keys. An absent key means the default; a value that cannot be read as the
// asked type counts as absent. Safe to use from any thread; `changed` is
// emitted once per key whose value a call changed.
class Settings : public QObject {
    Q_OBJECT
public:
    explicit Settings(const QString& filePath, QObject* parent = nullptr);
    ~Settings() override;

    // $XDG_CONFIG_HOME/Nimbrel/Nimbrel.conf
    static QString defaultFilePath();

    bool contains(const QString& key) const;
    QStringList keys() const;

    std::optional<QString> text(const QString& key) const;
    std::optional<QByteArray> bytes(const QString& key) const;
    std::optional<bool> flag(const QString& key) const;
    std::optional<qint64> integer(const QString& key) const;
    std::optional<double> number(const QString& key) const;

    void setText(const QString& key, const QString& value);
    void setBytes(const QString& key, const QByteArray& value);
    void setFlag(const QString& key, bool value);
    void setInteger(const QString& key, qint64 value);
    void setNumber(const QString& key, double value);
    void remove(const QString& key);

    // Calls `onChange` on `context`'s thread whenever `key` changes, until
    // `context` is destroyed.
    QMetaObject::Connection watch(const QString& key, const QObject* context, std::function<void()> onChange);

Q_SIGNALS:
    void changed(const QString& key);

private:
    void store(const QString& key, const QVariant& value);
    QVariant raw(const QString& key) const;

    mutable QMutex mutex_;
    std::unique_ptr<QSettings> settings_;
    QString filePath_;
};

} // namespace nimbrel

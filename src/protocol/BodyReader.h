#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace nimbrel {

// Reads the fields of one JSON object by the protocol's decoding rules:
// - extra keys are ignored;
// - a required field that is absent, null or of another kind fails the read (ok() turns false);
// - an optional field reads absent when absent or null, and fails the read when of another kind;
// - a tolerant field reads absent when it cannot be read as its type;
// - lenient text, flag and integer fields accept the phone's other spellings and never fail.
class BodyReader {
public:
    explicit BodyReader(QJsonObject object)
        : object_(std::move(object)) {}

    bool ok() const { return ok_; }
    const QJsonObject& object() const { return object_; }
    void fail() { ok_ = false; }
    // The value when every field read so far was sound, else nothing.
    template <typename T>
    std::optional<T> checked(T value) const
    {
        return ok_ ? std::optional<T>(std::move(value)) : std::nullopt;
    }

    // Required.
    QString text(QStringView key);
    qint64 integer(QStringView key);
    bool flag(QStringView key);
    double number(QStringView key);
    QJsonObject object(QStringView key);
    QJsonArray list(QStringView key);

    // Optional.
    std::optional<QString> optionalText(QStringView key);
    std::optional<qint64> optionalInteger(QStringView key);
    std::optional<bool> optionalFlag(QStringView key);
    std::optional<double> optionalNumber(QStringView key);
    std::optional<QJsonObject> optionalObject(QStringView key);
    std::optional<QJsonArray> optionalList(QStringView key);

    // Tolerant: a value of another kind reads absent.
    std::optional<QString> tolerantText(QStringView key) const;
    std::optional<qint64> tolerantInteger(QStringView key) const;
    std::optional<bool> tolerantFlag(QStringView key) const;
    // Only a list made wholly of texts counts; one element of another kind drops the list.
    std::optional<QStringList> tolerantTextList(QStringView key) const;

    // Lenient.
    std::optional<QString> lenientText(QStringView key) const;
    std::optional<bool> lenientFlag(QStringView key) const;
    std::optional<qint64> lenientInteger(QStringView key) const;

    // A list of texts that reads empty when absent or null; anything but a list of texts fails.
    QStringList textListOrEmpty(QStringView key);

    // A list whose elements are decoded one by one; failing elements are
    // dropped. Only a value that is not a list (or null/absent when required) fails.
    template <typename Element, typename Decode>
    QList<Element> elements(QStringView key, Decode decode)
    {
        return decodedList<Element>(list(key), decode, FailingElement::dropped);
    }

    // A list of records that must all decode: one failing element fails the
    // read, as a wrong kind would. Required, or optional (absent or null reads absent).
    template <typename Element, typename Decode>
    QList<Element> records(QStringView key, Decode decode)
    {
        return decodedList<Element>(list(key), decode, FailingElement::failsTheRead);
    }
    template <typename Element, typename Decode>
    std::optional<QList<Element>> optionalRecords(QStringView key, Decode decode)
    {
        const QJsonValue value = present(key);
        if (value.isUndefined())
            return std::nullopt;
        return recordsOf<Element>(value, decode);
    }

    // Each field that is present (not null), once, in the object's order.
    // For a record that reads most of its keys and comes by the hundred, one
    // pass costs less than looking each key up.
    template <typename Read>
    void eachPresentField(Read read) const
    {
        for (auto it = object_.constBegin(); it != object_.constEnd(); ++it) {
            const QJsonValue value = it.value();
            if (!value.isNull())
                read(it.key(), value);
        }
    }

    // A value already found, read as the type; a value of another kind fails the read.
    QString textOf(const QJsonValue& value);
    qint64 integerOf(const QJsonValue& value);
    template <typename Element, typename Decode>
    QList<Element> recordsOf(const QJsonValue& value, Decode decode)
    {
        return decodedList<Element>(listOf(value), decode, FailingElement::failsTheRead);
    }

private:
    enum class FailingElement { dropped, failsTheRead };

    template <typename Element, typename Decode>
    QList<Element> decodedList(const QJsonArray& array, Decode decode, FailingElement failing)
    {
        QList<Element> result;
        result.reserve(array.size());
        for (const QJsonValue& value : array) {
            std::optional<Element> element = decode(value);
            if (element) {
                result.append(std::move(*element));
            } else if (failing == FailingElement::failsTheRead) {
                ok_ = false;
                return {};
            }
        }
        return result;
    }

    QJsonValue present(QStringView key) const; // Undefined when absent or null
    QJsonValue required(QStringView key);

    bool flagOf(const QJsonValue& value);
    double numberOf(const QJsonValue& value);
    QJsonObject objectOf(const QJsonValue& value);
    QJsonArray listOf(const QJsonValue& value);
    template <typename T, typename Read>
    std::optional<T> optional(QStringView key, Read read);

    QJsonObject object_;
    bool ok_ = true;
};

// Shared JSON value readings.
namespace json {
// A JSON number that is a whole value within the signed 64-bit range.
std::optional<qint64> wholeInteger(const QJsonValue& value);
// The shortest decimal text that reads back as the same double.
QString shortestDecimal(double value);
} // namespace json

} // namespace nimbrel

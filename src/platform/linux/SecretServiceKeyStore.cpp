/*
 * Keeps private keys in the Secret Service through libsecret, each as base64 text under two
 * attributes, its label and the fingerprint of its public key. Saving writes both attributes,
 * searching matches both, and removing matches the label alone. Each operation first fetches the
 * function table and gives up early without it. The lookup keeps "absent" apart from
 * "unavailable", so that a locked keyring is not taken for a missing key.
 */
#include "platform/linux/SecretServiceKeyStore.h"

#include "platform/linux/LibsecretLibrary.h"

namespace nimbrel {

namespace {

// The attribute names must stay the same as those set in find, save and removeAll. The entry with
// the null name ends the list.
const SecretSchema* schema()
{
    static const SecretSchema value = {
        "com.tolvane.Nimbrel.PairingKey",
        SECRET_SCHEMA_NONE,
        {
            {"label", SECRET_SCHEMA_ATTRIBUTE_STRING},
            {"public-key", SECRET_SCHEMA_ATTRIBUTE_STRING},
            {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING},
        },
        0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    };
    return &value;
}

// The table owns its names and values: both go in as g_strdup copies and are freed with g_free, so
// the caller's strings need not outlive the call.
struct Attributes {
    GHashTable* table = g_hash_table_new_full(g_str_hash, g_str_equal, g_free, g_free);
    ~Attributes() { g_hash_table_unref(table); }
    void set(const char* name, const QString& value) { g_hash_table_insert(table, g_strdup(name), g_strdup(value.toUtf8().constData())); }
};

// Owns the GError that a call fills in. GLib wants the pointer null on entry; find can hand the
// same one to two calls because it returns when the first fails.
struct Error {
    GError* error = nullptr;
    ~Error() { g_clear_error(&error); }
    explicit operator bool() const { return error != nullptr; }
};

// The caller owns the reference it gets and must give it back with g_object_unref; null means that
// no connection was made.
SecretService* connectedService(const LibsecretLibrary& lib, Error& error)
{
    return lib.secret_service_get_sync(SECRET_SERVICE_OPEN_SESSION, nullptr, &error.error);
}

// After a failure the keyring may have restarted: the next call connects afresh.
void forgetConnection(const LibsecretLibrary& lib)
{
    lib.secret_service_disconnect();
}

// Where keys are saved; an unreadable answer counts as locked.
bool defaultCollectionLocked(const LibsecretLibrary& lib, SecretService* service)
{
    Error error;
    SecretCollection* collection = lib.secret_collection_for_alias_sync(service, SECRET_COLLECTION_DEFAULT,
                                                                    SECRET_COLLECTION_NONE, nullptr, &error.error);
    if (error)
        return true;
    if (!collection)
        return false; // no default keyring yet: nothing can be stored in it
    const bool locked = lib.secret_collection_get_locked(collection);
    lib.g_object_unref(collection);
    return locked;
}

} // namespace

// Running means that libsecret could be loaded and a service with an open session reached; whether
// the keyring is locked plays no part.
bool SecretServiceKeyStore::isRunning()
{
    const LibsecretLibrary* library = LibsecretLibrary::get();
    if (!library)
        return false;
    const LibsecretLibrary& lib = *library;
    Error error;
    SecretService* service = connectedService(lib, error);
    if (!service) {
        forgetConnection(lib);
        return false;
    }
    lib.g_object_unref(service);
    return true;
}

PrivateKeyStore::Lookup SecretServiceKeyStore::find(const QString& label, const QByteArray& publicKey)
{
    const LibsecretLibrary* library = LibsecretLibrary::get();
    if (!library)
        return {Found::unavailable, nullptr};
    const LibsecretLibrary& lib = *library;
    Error error;
    SecretService* service = connectedService(lib, error);
    if (!service) {
        forgetConnection(lib);
        return {Found::unavailable, nullptr};
    }
    Attributes attributes;
    attributes.set("label", label);
    // Narrows the search to the key pair asked for, so another key saved under the same label is
    // not returned in its place.
    attributes.set("public-key", private_key::fingerprint(publicKey));
    // Locked items are listed too, so that locked is told apart from absent.
    GList* items = lib.secret_service_search_sync(service, schema(), attributes.table,
                                              SecretSearchFlags(SECRET_SEARCH_ALL | SECRET_SEARCH_LOAD_SECRETS),
                                              nullptr, &error.error);
    if (error) {
        lib.g_object_unref(service);
        forgetConnection(lib);
        return {Found::unavailable, nullptr};
    }
    // A locked keyring may not even list its items: nothing found there is not "absent".
    const bool defaultLocked = !items && defaultCollectionLocked(lib, service);
    lib.g_object_unref(service);
    if (defaultLocked)
        return {Found::unavailable, nullptr};

    // Absent unless an item changes it. A locked item, or one without a secret, makes it
    // unavailable, but the loop goes on: a locked item followed by a readable one takes the status
    // from absent to unavailable to key. An item that does not decode leaves the status as it was.
    Lookup result {Found::absent, nullptr};
    for (GList* node = items; node; node = node->next) {
        auto* item = static_cast<SecretItem*>(node->data);
        // May be null; otherwise it is a reference of our own, given back at the end of the round.
        SecretValue* secret = lib.secret_item_get_secret(item);
        if (lib.secret_item_get_locked(item) || !secret) {
            result.status = Found::unavailable;
        } else {
            gsize length = 0;
            // The bytes belong to the secret, so it is released only after the key has been built
            // from them.
            const gchar* bytes = lib.secret_value_get(secret, &length);
            if (auto key = private_key::fromSec1Der(QByteArray::fromBase64(QByteArray(bytes, qsizetype(length))))) {
                result = {Found::key, std::move(key)};
            }
        }
        if (secret)
            lib.secret_value_unref(secret);
        if (result.status == Found::key)
            break;
    }
    // Drops the list's reference to each item, including those after the one that ended the loop.
    g_list_free_full(items, lib.g_object_unref);
    return result;
}

PrivateKeyStore::Saved SecretServiceKeyStore::save(const QString& label, EVP_PKEY* key)
{
    const LibsecretLibrary* library = LibsecretLibrary::get();
    if (!library)
        return Saved::unavailable;
    const LibsecretLibrary& lib = *library;
    const QByteArray der = private_key::sec1Der(key);
    // Failed rather than unavailable: the key itself could not be encoded, whatever the state of
    // the keyring.
    if (der.isEmpty())
        return Saved::failed;
    Attributes attributes;
    attributes.set("label", label);
    // Taken from the key being saved. It has to equal the fingerprint of the public key that find
    // is given later, or the item is not found again.
    attributes.set("public-key", private_key::fingerprint(private_key::publicKeyDer(key)));
    Error error;
    // The call below takes a null-terminated string, and raw DER may contain zero bytes that would
    // cut it short; find decodes the base64 again.
    const QByteArray secret = der.toBase64();
    const gboolean stored = lib.secret_password_storev_sync(schema(), attributes.table, SECRET_COLLECTION_DEFAULT,
                                                        label.toUtf8().constData(), secret.constData(), nullptr,
                                                        &error.error);
    if (stored)
        return Saved::saved;
    // Locked, prompting or gone: worth another try later.
    forgetConnection(lib);
    return Saved::unavailable;
}

void SecretServiceKeyStore::removeAll(const QString& label)
{
    const LibsecretLibrary* library = LibsecretLibrary::get();
    if (!library)
        return;
    const LibsecretLibrary& lib = *library;
    Attributes attributes;
    // With no public key set, the match covers all keys saved under this label, not just the
    // current one.
    attributes.set("label", label);
    Error error;
    lib.secret_password_clearv_sync(schema(), attributes.table, nullptr, &error.error);
}

} // namespace nimbrel

/*
 * Provides the keyring through libsecret when built with it, a store that refuses everything
 * otherwise, and an in-memory store. Every libsecret call looks up, stores or clears a password by
 * the same three string attributes of one schema: user, host and port. Each call first goes
 * through Available, which checks the session bus and the Secret Service once and keeps the answer
 * for the object's life.
 */
#include "platform/SecretStore.h"

#include <cstdlib>

#ifdef VARNOLT_HAVE_LIBSECRET
#include <libsecret/secret.h>
#endif

namespace varnolt {
namespace {

// Used when built without libsecret: it is never available, finds nothing and reports every store
// and remove as failed.
class NoSecretStore : public SecretStore {
public:
    bool Available() override { return false; }
    std::optional<std::string> Lookup(const SecretKey&) override { return std::nullopt; }
    bool Store(const SecretKey&, const std::string&) override { return false; }
    bool Remove(const SecretKey&) override { return false; }
};

#ifdef VARNOLT_HAVE_LIBSECRET
const SecretSchema* Schema() {
    // Built once on first use; the attribute list ends at the entry with a null name.
    static const SecretSchema schema = {"org.varnolt.FtpPassword",
                                        SECRET_SCHEMA_NONE,
                                        {
                                            {"user", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                            {"host", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                            {"port", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                            {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING},
                                        },
                                        0,
                                        nullptr,
                                        nullptr,
                                        nullptr,
                                        nullptr,
                                        nullptr,
                                        nullptr,
                                        nullptr};
    return &schema;
}

class LibsecretStore : public SecretStore {
public:
    bool Available() override {
        // The first answer is kept, so this object does not notice a keyring that appears or goes
        // away later.
        if (checked_) return available_;
        checked_ = true;
        const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
        // Without a session bus address no connection is tried, so no bus gets started.
        if (!bus || !*bus) return available_ = false;
        GError* error = nullptr;
        SecretService* service = secret_service_get_sync(SECRET_SERVICE_NONE, nullptr, &error);
        // The error's text is dropped; the null service alone decides the answer.
        if (error) g_error_free(error);
        if (!service) return available_ = false;
        g_object_unref(service);
        return available_ = true;
    }

    std::optional<std::string> Lookup(const SecretKey& key) override {
        if (!Available()) return std::nullopt;
        GError* error = nullptr;
        gchar* pw = secret_password_lookup_sync(Schema(), nullptr, &error, "user", key.user.c_str(), "host",
                                                key.host.c_str(), "port", key.port.c_str(), nullptr);
        if (error) g_error_free(error);
        if (!pw) return std::nullopt;
        // Copied into the string before libsecret's buffer is freed.
        std::string out = pw;
        secret_password_free(pw);
        return out;
    }

    bool Store(const SecretKey& key, const std::string& secret) override {
        if (!Available()) return false;
        GError* error = nullptr;
        // The label is only what keyring tools display; the three attributes are what identify the
        // password.
        std::string label = "Sitemap Varnolt FTP password for " + key.user + "@" + key.host;
        gboolean ok = secret_password_store_sync(Schema(), SECRET_COLLECTION_DEFAULT, label.c_str(), secret.c_str(),
                                                 nullptr, &error, "user", key.user.c_str(), "host", key.host.c_str(),
                                                 "port", key.port.c_str(), nullptr);
        if (error) g_error_free(error);
        // False also when the keyring is unavailable; libsecret's error detail is not passed on.
        return ok;
    }

    bool Remove(const SecretKey& key) override {
        if (!Available()) return false;
        GError* error = nullptr;
        gboolean ok = secret_password_clear_sync(Schema(), nullptr, &error, "user", key.user.c_str(), "host",
                                                 key.host.c_str(), "port", key.port.c_str(), nullptr);
        if (error) g_error_free(error);
        return ok;
    }

private:
    bool checked_ = false;
    bool available_ = false;
};
#endif

} // namespace

std::unique_ptr<SecretStore> MakeSystemSecretStore() {
#ifdef VARNOLT_HAVE_LIBSECRET
    return std::make_unique<LibsecretStore>();
#else
    return std::make_unique<NoSecretStore>();
#endif
}

// When available is false, Lookup and Store behave like an unreachable keyring.
std::optional<std::string> MemorySecretStore::Lookup(const SecretKey& key) {
    if (!available) return std::nullopt;
    auto it = secrets.find(key);
    if (it == secrets.end()) return std::nullopt;
    return it->second;
}

bool MemorySecretStore::Store(const SecretKey& key, const std::string& secret) {
    if (!available) return false;
    secrets[key] = secret;
    return true;
}

// Removes regardless of available and reports whether an entry existed.
bool MemorySecretStore::Remove(const SecretKey& key) { return secrets.erase(key) > 0; }

} // namespace varnolt

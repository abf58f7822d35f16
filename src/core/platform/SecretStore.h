#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>

namespace varnolt {

// What a stored password belongs to.
struct SecretKey {
    std::string user;
    std::string host;
    std::string port;

    bool operator<(const SecretKey& o) const { return std::tie(user, host, port) < std::tie(o.user, o.host, o.port); }
};

// A place to keep passwords out of project files: the desktop keyring.
class SecretStore {
public:
    virtual ~SecretStore() = default;
    // A keyring is reachable (a session with a Secret Service).
    virtual bool Available() = 0;
    virtual std::optional<std::string> Lookup(const SecretKey& key) = 0;
    // False when the secret could not be stored.
    virtual bool Store(const SecretKey& key, const std::string& secret) = 0;
    virtual bool Remove(const SecretKey& key) = 0;
};

// The desktop keyring (Secret Service over the session bus) when the program
// was built with it and a session bus is there; otherwise a store that is
// never available. No bus is ever started for it.
std::unique_ptr<SecretStore> MakeSystemSecretStore();

// Keeps secrets in memory; for tests and as a stand-in.
class MemorySecretStore : public SecretStore {
public:
    bool available = true;
    std::map<SecretKey, std::string> secrets;

    bool Available() override { return available; }
    std::optional<std::string> Lookup(const SecretKey& key) override;
    bool Store(const SecretKey& key, const std::string& secret) override;
    bool Remove(const SecretKey& key) override;
};

} // namespace varnolt

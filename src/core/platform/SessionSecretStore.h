#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/SecretStore.h"

namespace varnolt {

// A keyring with a fallback for a session that has none: a secret goes into
// the keyring when it is there and takes it; otherwise it is kept in memory
// for the life of this object only, never written anywhere. Lookups see the
// secrets of this session first, then the keyring's.
class SessionSecretStore : public SecretStore {
public:
    enum class Kept { Keyring, Session };

    explicit SessionSecretStore(std::unique_ptr<SecretStore> keyring);

    // Always true: a secret can be kept at least for the session.
    bool Available() override { return true; }
    bool KeyringAvailable();
    std::optional<std::string> Lookup(const SecretKey& key) override;
    bool Store(const SecretKey& key, const std::string& secret) override;
    bool Remove(const SecretKey& key) override;

    // Stores the secret and says where it went.
    Kept Keep(const SecretKey& key, const std::string& secret);

private:
    std::unique_ptr<SecretStore> keyring_;
    std::map<SecretKey, std::string> session_;
};

} // namespace varnolt

#include "platform/SessionSecretStore.h"

namespace varnolt {

SessionSecretStore::SessionSecretStore(std::unique_ptr<SecretStore> keyring) : keyring_(std::move(keyring)) {}

bool SessionSecretStore::KeyringAvailable() { return keyring_ && keyring_->Available(); }

std::optional<std::string> SessionSecretStore::Lookup(const SecretKey& key) {
    if (auto it = session_.find(key); it != session_.end()) return it->second;
    if (KeyringAvailable()) return keyring_->Lookup(key);
    return std::nullopt;
}

bool SessionSecretStore::Store(const SecretKey& key, const std::string& secret) {
    Keep(key, secret);
    return true;
}

SessionSecretStore::Kept SessionSecretStore::Keep(const SecretKey& key, const std::string& secret) {
    if (KeyringAvailable() && keyring_->Store(key, secret)) {
        session_.erase(key);
        return Kept::Keyring;
    }
    session_[key] = secret;
    return Kept::Session;
}

bool SessionSecretStore::Remove(const SecretKey& key) {
    const bool inSession = session_.erase(key) > 0;
    const bool inKeyring = KeyringAvailable() && keyring_->Remove(key);
    return inSession || inKeyring;
}

} // namespace varnolt

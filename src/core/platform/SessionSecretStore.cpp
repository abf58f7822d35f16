/*
 * Routes each secret through Keep, which tries the keyring first and falls back to the session
 * map. Lookup reads that map before the keyring, and Remove clears both.
 */
#include "platform/SessionSecretStore.h"

#include "platform/SecretMemory.h"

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
    // Any non-empty secret makes the process undumpable, even when it ends up in the keyring.
    if (!secret.empty()) KeepSecretsOutOfCoreDumps();
    if (KeyringAvailable() && keyring_->Store(key, secret)) {
        // A session copy left by an earlier failed keyring store would otherwise shadow the
        // keyring's value in Lookup.
        session_.erase(key);
        return Kept::Keyring;
    }
    session_[key] = secret;
    return Kept::Session;
}

bool SessionSecretStore::Remove(const SecretKey& key) {
    bool inSession = false;
    if (auto it = session_.find(key); it != session_.end()) {
        WipeSecret(it->second);
        session_.erase(it);
        inSession = true;
    }
    // Tried even when a session copy was removed, so both places lose the secret.
    const bool inKeyring = KeyringAvailable() && keyring_->Remove(key);
    return inSession || inKeyring;
}

} // namespace varnolt

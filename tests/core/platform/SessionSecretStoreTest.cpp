/*
 * Tests SessionSecretStore, which places a secret in the wrapped keyring when that keyring is
 * available and otherwise keeps it in memory for the session. A lookup prefers the session copy,
 * so a keyring that appears later does not hide it, and a null keyring means session-only storage.
 */
#include <gtest/gtest.h>

#include "platform/SessionSecretStore.h"

namespace varnolt {
namespace {

const SecretKey kKey{"webmaster", "example.org", "21"};

// The raw keyring pointer stays valid while store owns the object, letting tests switch
// availability and read the keyring's secrets directly.
struct Fixture {
    MemorySecretStore* keyring = nullptr;
    std::unique_ptr<SessionSecretStore> store;

    explicit Fixture(bool keyringAvailable) {
        auto memory = std::make_unique<MemorySecretStore>();
        memory->available = keyringAvailable;
        keyring = memory.get();
        store = std::make_unique<SessionSecretStore>(std::move(memory));
    }
};

TEST(SessionSecretStoreTest, KeyringTakesTheSecretWhenThereIsOne) {
    Fixture f(true);
    EXPECT_EQ(f.store->Keep(kKey, "pw-1"), SessionSecretStore::Kept::Keyring);
    EXPECT_EQ(f.keyring->secrets.at(kKey), "pw-1");
    EXPECT_EQ(f.store->Lookup(kKey), "pw-1");
    EXPECT_TRUE(f.store->Remove(kKey));
    EXPECT_FALSE(f.store->Lookup(kKey));
    EXPECT_TRUE(f.keyring->secrets.empty());
}

// Without a keyring the secret lives in memory only, and a keyring that
// appears later does not hide it.
TEST(SessionSecretStoreTest, WithoutKeyringTheSecretStaysForTheSession) {
    Fixture f(false);
    EXPECT_FALSE(f.store->KeyringAvailable());
    EXPECT_TRUE(f.store->Available());
    EXPECT_EQ(f.store->Keep(kKey, "pw-2"), SessionSecretStore::Kept::Session);
    EXPECT_TRUE(f.keyring->secrets.empty());
    EXPECT_EQ(f.store->Lookup(kKey), "pw-2");
    f.keyring->available = true;
    f.keyring->secrets[kKey] = "older";
    // The session copy shadows the keyring's older value for the same key.
    EXPECT_EQ(f.store->Lookup(kKey), "pw-2");
    // Stored again once the keyring is there: it moves out of memory.
    EXPECT_EQ(f.store->Keep(kKey, "pw-3"), SessionSecretStore::Kept::Keyring);
    EXPECT_EQ(f.store->Lookup(kKey), "pw-3");
}

TEST(SessionSecretStoreTest, NoKeyringObjectAtAll) {
    SessionSecretStore store(nullptr);
    EXPECT_EQ(store.Keep(kKey, "pw"), SessionSecretStore::Kept::Session);
    EXPECT_EQ(store.Lookup(kKey), "pw");
    EXPECT_TRUE(store.Remove(kKey));
    // The first Remove deleted the session copy, so nothing is left to remove.
    EXPECT_FALSE(store.Remove(kKey));
}

} // namespace
} // namespace varnolt

/*
 * Checks where the FTP password comes from and where it goes on save. ResolveFtpPassword picks
 * among a value the caller gives, the project's own field, a secret store keyed by FtpSecretKey,
 * and finally netrc. SaveProjectWithSecrets writes the project file and, when a store is
 * available, moves the password out of the file into the store. A last test runs against a real
 * secret service when the build has libsecret.
 */
#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <sys/stat.h>

#include <chrono>
#include <thread>

#include "FtpTestKeyring.h"
#include "TestPaths.h"
#include "ftp/FtpCredentials.h"
#include "model/DorvaneProject.h"
#include "platform/SecretMemory.h"
#include "project/ProjectFile.h"

namespace varnolt {
namespace {

using test::TempDir;
using test::WriteFile;

// The host is written with a scheme, in upper case and with a trailing slash; the key built from
// it holds just "example.org", as ResolveOrder checks.
void Account(DorvaneProject& p, const std::string& password) {
    p.SetFTPHost("FTP://Example.ORG/");
    p.SetFTPPort("21");
    p.SetFTPUser("webmaster");
    p.SetFTPPassword(password);
}

std::string FileText(const std::filesystem::path& p) { return test::ReadFile(p); }

// Traces the order. With nothing anywhere, netrc is used; a keyring secret comes next; a password
// in the project beats the keyring; a value given by the caller beats both. A store that is not
// available, or no store at all, falls back to netrc while the project field is empty.
TEST(FtpCredentialsTest, ResolveOrder) {
    MemorySecretStore store;
    DorvaneProject p;
    Account(p, "");
    EXPECT_TRUE(ResolveFtpPassword(p, &store, std::nullopt).useNetrc());
    store.Store(FtpSecretKey(p), "from-keyring");
    EXPECT_EQ(FtpSecretKey(p).host, "example.org");
    auto r = ResolveFtpPassword(p, &store, std::nullopt);
    EXPECT_EQ(r.password, "from-keyring");
    EXPECT_EQ(r.source, FtpPasswordSource::Keyring);
    p.SetFTPPassword("from-file");
    EXPECT_EQ(ResolveFtpPassword(p, &store, std::nullopt).source, FtpPasswordSource::ProjectFile);
    EXPECT_EQ(ResolveFtpPassword(p, &store, std::string("given")).password, "given");
    store.available = false;
    p.SetFTPPassword("");
    EXPECT_TRUE(ResolveFtpPassword(p, &store, std::nullopt).useNetrc());
    EXPECT_TRUE(ResolveFtpPassword(p, nullptr, std::nullopt).useNetrc());
}

// A keyring takes the password out of the file; without one the file keeps
// it; a file that carries one loads, and its next save moves it.
TEST(FtpCredentialsTest, SaveMovesThePasswordIntoTheKeyring) {
    TempDir dir;
    const std::string file = (dir / "site.vlt").string();
    MemorySecretStore store;
    store.available = false;
    DorvaneProject p;
    Account(p, "pa55-word");
    // A file others could read, as older builds left it: the save that
    // keeps the password in it makes it the owner's alone, and says so.
    WriteFile(file, "older content");
    // Made readable by others, so the save has to tighten it to 0600.
    ASSERT_EQ(::chmod(file.c_str(), 0644), 0);
    SavedPassword where = SavedPassword::None;
    ASSERT_TRUE(SaveProjectWithSecrets(p, &store, file, nullptr, &where));
    EXPECT_EQ(where, SavedPassword::ProjectFile);
    EXPECT_NE(FileText(file).find("FTPPassword=\"pa55-word\""), std::string::npos);
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    // A password read from a file keeps the process out of core dumps.
    ASSERT_EQ(::prctl(PR_SET_DUMPABLE, 1, 0, 0, 0), 0);
    // Dumpable was set to 1 just before, so the check after loading shows that the load itself
    // turned core dumps off. It is set back to 1 afterwards, so the check after resolving shows
    // that ResolveFtpPassword does the same.
    DorvaneProject loaded;
    LoadFromXML(loaded, file);
    EXPECT_TRUE(SecretsKeptOutOfCoreDumps());
    ::prctl(PR_SET_DUMPABLE, 1, 0, 0, 0);
    EXPECT_EQ(ResolveFtpPassword(loaded, &store, std::nullopt).password, "pa55-word");
    EXPECT_TRUE(SecretsKeptOutOfCoreDumps());

    store.available = true;
    // An empty path saves to the file the project came from. Now that the store is available, the
    // password leaves the file and is written as an empty attribute, while the in-memory project
    // still holds it and is no longer dirty.
    ASSERT_TRUE(SaveProjectWithSecrets(loaded, &store, "", nullptr, &where));
    EXPECT_EQ(where, SavedPassword::Keyring);
    EXPECT_EQ(FileText(file).find("pa55-word"), std::string::npos);
    EXPECT_NE(FileText(file).find("FTPPassword=\"\""), std::string::npos);
    EXPECT_EQ(loaded.FTPPassword(), "pa55-word"); // kept in memory
    EXPECT_FALSE(loaded.Dirty());

    // A fresh load sees only the empty field, so resolving has to reach the keyring.
    DorvaneProject again;
    LoadFromXML(again, file);
    EXPECT_EQ(again.FTPPassword(), "");
    auto r = ResolveFtpPassword(again, &store, std::nullopt);
    EXPECT_EQ(r.password, "pa55-word");
    EXPECT_EQ(r.source, FtpPasswordSource::Keyring);
}

TEST(FtpCredentialsTest, RealSecretServiceKeepsThePassword) {
#ifndef VARNOLT_HAVE_LIBSECRET
    GTEST_SKIP() << "built without libsecret";
#else
    test::FtpTestKeyring keyring;
    if (!keyring.Available()) GTEST_SKIP() << keyring.whyNot();
    auto store = MakeSystemSecretStore();
    DorvaneProject p;
    Account(p, "real-keyring-pw");
    // The keyring registers on the bus shortly after it starts.
    bool stored = false;
    // Retries for up to 10 seconds, making a new store after each miss, because the keyring
    // registers on the bus only some time after it starts.
    for (auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
         !stored && std::chrono::steady_clock::now() < end;) {
        stored = store->Available() && store->Store(FtpSecretKey(p), "probe");
        if (!stored) {
            store = MakeSystemSecretStore();
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    }
    ASSERT_TRUE(stored) << "the private keyring never took a secret";
    TempDir dir;
    const std::string file = (dir / "k.vlt").string();
    ASSERT_TRUE(SaveProjectWithSecrets(p, store.get(), file));
    EXPECT_EQ(FileText(file).find("real-keyring-pw"), std::string::npos);
    DorvaneProject loaded;
    LoadFromXML(loaded, file);
    // A new store shows that the secret lives in the service, not in the object that saved it; the
    // entry is then removed, and a lookup finds nothing.
    auto fresh = MakeSystemSecretStore();
    EXPECT_EQ(ResolveFtpPassword(loaded, fresh.get(), std::nullopt).password, "real-keyring-pw");
    EXPECT_TRUE(fresh->Remove(FtpSecretKey(p)));
    EXPECT_FALSE(fresh->Lookup(FtpSecretKey(p)));
#endif
}

} // namespace
} // namespace varnolt

#pragma once

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <stop_token>
#include <string>
#include <string_view>

#include "net/FtpListing.h"
#include "text/UserTextError.h"

namespace varnolt {

// A failed FTP operation: Text() is the description callers show (what() its
// English wording). It never holds the password. An operation ended by a stop request throws it with
// stopped() true and the description "Stopped by the user".
class FtpError : public UserTextError {
public:
    explicit FtpError(UserText description, bool stopped = false)
        : UserTextError(std::move(description)), stopped_(stopped) {}
    bool stopped() const { return stopped_; }

private:
    bool stopped_ = false;
};

// How the server text chose to talk to the server.
enum class FtpProtocol { Ftp, FtpTls, Sftp };

struct FtpServerAddress {
    FtpProtocol protocol = FtpProtocol::Ftp;
    std::string host; // without scheme, path or credentials
};

// "ftp://host", "ftps://host" (explicit TLS), "sftp://host" or a bare host
// (plain FTP). A path after the host, "user@" and surrounding spaces are
// dropped. Throws FtpError when no host is left.
FtpServerAddress ParseFtpServer(std::string_view serverText);

// The port text as a whole number 1..65535; throws FtpError otherwise.
long ParseFtpPort(std::string_view portText);

// An absolute folder path: "/" joined runs collapsed, "." dropped, ".."
// taken back, no final "/" (the root stays "/"). A relative path is taken
// from `base`.
std::string NormaliseFtpPath(std::string_view path, std::string_view base = "/");

// The text with every occurrence of `secret` replaced by "****".
std::string ScrubSecret(std::string text, std::string_view secret);
// The same for a user text: when its wording holds `secret`, the English
// wording scrubbed (a text of ours never names a password; this guards the
// words of others inside it).
UserText ScrubSecret(const UserText& text, std::string_view secret);

// One blocking FTP, FTPS or SFTP client object on libcurl. Every call
// returns when the server has answered or throws FtpError. Connections are
// kept between calls and reused.
class FtpClient {
public:
    struct Settings {
        // CA bundle for FTPS; empty: the environment's VARNOLT_CA_FILE, then
        // the system store. Certificates and host names are always checked.
        std::string caFile;
        // SFTP: the user's key (empty: ~/.ssh/id_rsa, id_ecdsa or id_ed25519
        // when there, its ".pub" beside it, and password log-in) and the known-hosts
        // file (empty: VARNOLT_SSH_KNOWN_HOSTS, then ~/.ssh/known_hosts).
        // Unknown or changed host keys are refused.
        std::string sshPrivateKeyFile;
        std::string sshPublicKeyFile;
        std::string sshKnownHostsFile;
        // With an empty password, look the password up in ~/.netrc (or
        // netrcFile) for the host and user.
        bool useNetrc = false;
        std::string netrcFile;
        long connectTimeoutSeconds = 30;
        long idleTimeoutSeconds = 60;
    };

    FtpClient();
    explicit FtpClient(Settings settings);
    ~FtpClient();
    FtpClient(const FtpClient&) = delete;
    FtpClient& operator=(const FtpClient&) = delete;

    Settings& settings();

    // A stop request ends the operation in progress (log-in, folder
    // change, listing, upload) within about a second, also while the
    // server is silent, and makes later operations end at once; both throw
    // a stopped FtpError. The connection of a stopped operation is dropped.
    void SetStopToken(std::stop_token stop);

    // Ends any open connection; never fails.
    void Close();

    bool Passive() const;
    void SetPassive(bool passive);

    // Connects and logs in; the current folder becomes the user's start
    // folder. A second log-in on a logged-in object succeeds.
    void LogIn(std::string_view server, std::string_view user, std::string_view password, std::string_view account,
               long port);
    // Called after a test log-in; nothing to read from it.
    void EndOfTest();
    bool LoggedIn() const;

    // The current server folder, absolute, without a final "/" (root "/").
    std::string CurrentFolder() const;
    // Changes folder (absolute or relative; "/"-ended and "//" accepted).
    void SetCurrentFolder(std::string_view folder);
    void UpOneFolder();

    // Reads the listing of the current folder.
    void List();
    // The entries of the last List, in server order. Later calls never
    // change a listing already handed out.
    FtpListingPtr Listing() const;

    // Uploads the local file into the current folder under remoteName,
    // replacing a file of that name.
    void StoreFile(std::string_view remoteName, const std::string& localPath);

    // Commands sent to the server so far (FTP and FTPS; 0 for SFTP).
    std::size_t CommandsSent() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace varnolt

/*
 * Runs FTP, FTPS and SFTP sessions over one libcurl easy handle, plus the helpers that parse a
 * server address, a port and a remote path and hide the password in messages. Impl holds the
 * session state; each operation builds a URL from Base and FolderUrl, calls Setup to reset the
 * handle and set its options, then performs the transfer and throws FtpError on failure. LogIn
 * must succeed before the folder, listing and upload calls, which check loggedIn first. On SFTP,
 * SetCurrentFolder proves a folder by reading it and keeps the text for the next List. On FTP,
 * List tries MLSD until the server refuses it once.
 */
#include "net/FtpClient.h"

#include <curl/curl.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "net/CurlGlobal.h"
#include "net/TransferStop.h"
#include "text/Case.h"

namespace varnolt {
namespace {

// Upper bound for one folder listing (64 MiB); WriteToBuffer stops the transfer before the text
// grows past it.
constexpr std::size_t kMaxListingBytes = std::size_t{64} << 20;

// Only trailing CR and LF are stripped, so a server reply line loses its line ending while leading
// characters other than blanks stay.
std::string TrimBlank(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
        s.remove_suffix(1);
    return std::string(s);
}

// An unset or empty variable both give the fallback.
std::string EnvOr(const char* name, const std::string& fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::string(v) : fallback;
}

// The user's own key as ssh picks it when none is named: the first of
// id_rsa, id_ecdsa and id_ed25519 in `sshFolder`; empty when none is there.
std::string DefaultSshKey(const std::string& sshFolder) {
    // The order sets which key wins when several exist: id_rsa beats id_ed25519.
    for (const char* name : {"id_rsa", "id_ecdsa", "id_ed25519"}) {
        const std::filesystem::path key = std::filesystem::path(sshFolder) / name;
        std::error_code error;
        // The error_code overload makes an unreadable folder count as no key instead of throwing.
        if (std::filesystem::is_regular_file(key, error)) return key.string();
    }
    return {};
}

struct Buffer {
    std::string data;
    bool overflow = false;
};

// Returning 0 instead of n makes libcurl end the transfer with a write error; the overflow flag
// lets ReadFolder report a too-large listing instead. The check comes before the append, so data
// never passes the cap.
size_t WriteToBuffer(char* ptr, size_t size, size_t nmemb, void* userdata) {
    auto* buf = static_cast<Buffer*>(userdata);
    size_t n = size * nmemb;
    if (buf->data.size() + n > kMaxListingBytes) {
        buf->overflow = true;
        return 0;
    }
    buf->data.append(ptr, n);
    return n;
}

} // namespace

FtpServerAddress ParseFtpServer(std::string_view serverText) {
    std::string text = TrimBlank(serverText);
    FtpServerAddress out;
    std::string_view rest = text;
    if (StartsWithNoCase(rest, "sftp://")) {
        out.protocol = FtpProtocol::Sftp;
        rest.remove_prefix(7);
    } else if (StartsWithNoCase(rest, "ftps://")) {
        out.protocol = FtpProtocol::FtpTls;
        rest.remove_prefix(7);
    } else if (StartsWithNoCase(rest, "ftp://")) {
        rest.remove_prefix(6);
    }
    if (auto slash = rest.find('/'); slash != std::string_view::npos) rest = rest.substr(0, slash);
    if (auto at = rest.rfind('@'); at != std::string_view::npos) rest.remove_prefix(at + 1);
    for (char c : rest) {
        unsigned char u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f || c == '?' || c == '#' || c == '\\')
            throw FtpError(VARNOLT_TR("FtpClient", "Invalid server address"));
    }
    if (rest.empty()) throw FtpError(VARNOLT_TR("FtpClient", "No server address given"));
    out.host = std::string(rest);
    return out;
}

// At most five digits keeps the value within long; " 21 " gives 21, while "0", "65536" and "+21"
// throw.
long ParseFtpPort(std::string_view portText) {
    std::string t = TrimBlank(portText);
    if (t.empty() || t.size() > 5) throw FtpError(VARNOLT_TR("FtpClient", "Invalid port number"));
    long port = 0;
    for (char c : t) {
        if (c < '0' || c > '9') throw FtpError(VARNOLT_TR("FtpClient", "Invalid port number"));
        port = port * 10 + (c - '0');
    }
    if (port < 1 || port > 65535) throw FtpError(VARNOLT_TR("FtpClient", "Invalid port number"));
    return port;
}

// A path not starting with '/' is appended to base; ".." drops one part and is ignored at the
// root. Example: path "../b/./c" with base "/x/y" gives "/x/b/c"; an empty path gives base
// normalised.
std::string NormaliseFtpPath(std::string_view path, std::string_view base) {
    std::vector<std::string> parts;
    auto add = [&parts](std::string_view p) {
        std::size_t i = 0;
        // Using <= lets a trailing empty segment be visited; empty segments are skipped, so "//a/"
        // counts as "/a".
        while (i <= p.size()) {
            auto slash = p.find('/', i);
            std::string_view seg = p.substr(i, slash == std::string_view::npos ? std::string_view::npos : slash - i);
            if (seg == "..") {
                if (!parts.empty()) parts.pop_back();
            } else if (!seg.empty() && seg != ".") {
                parts.emplace_back(seg);
            }
            if (slash == std::string_view::npos) break;
            i = slash + 1;
        }
    };
    if (path.empty() || path.front() != '/') add(base);
    add(path);
    if (parts.empty()) return "/";
    std::string out;
    for (auto& p : parts) out += "/" + p;
    return out;
}

// Each occurrence becomes "****"; pos then moves past the replacement, so a secret that also
// occurs in "****" cannot loop. An empty secret returns at once, since finding it would never
// advance.
std::string ScrubSecret(std::string text, std::string_view secret) {
    if (secret.empty()) return text;
    std::size_t pos = 0;
    while ((pos = text.find(secret, pos)) != std::string::npos) {
        text.replace(pos, secret.size(), "****");
        pos += 4;
    }
    return text;
}

// Only the English text is searched; when it holds the secret, the result is the scrubbed English
// as verbatim text, without its translation.
UserText ScrubSecret(const UserText& text, std::string_view secret) {
    if (secret.empty()) return text;
    std::string english = text.English();
    if (english.find(secret) == std::string::npos) return text;
    return Verbatim(ScrubSecret(std::move(english), secret));
}

struct FtpClient::Impl {
    Settings settings;
    CURL* curl = nullptr;
    bool passive = false;
    bool loggedIn = false;
    FtpServerAddress address;
    std::string user;
    std::string password;
    std::string account;
    long port = 21;
    std::string cwd = "/";
    FtpListingPtr listing = std::make_shared<const FtpListingEntries>();
    // Set when the server refused MLSD; List then goes straight to the plain listing until the
    // next LogIn clears it.
    bool mlsdRefused = false;
    std::string lastReply;
    // Counts the command lines libcurl reports as sent, through Debug.
    std::size_t commands = 0;
    char errbuf[CURL_ERROR_SIZE] = {};
    // SFTP checks a folder by reading it; the text is kept for the List
    // that normally follows.
    std::string pendingPath;
    std::string pendingText;
    std::stop_token stop;

    Impl() {
        EnsureCurlGlobalInit();
        curl = curl_easy_init();
        if (!curl) throw FtpError(VARNOLT_TR("FtpClient", "Cannot create the FTP connection object"));
    }
    ~Impl() {
        if (curl) curl_easy_cleanup(curl);
    }

    // Runs because Setup turns VERBOSE on: each outgoing command counts once, and each incoming
    // reply line replaces lastReply, so lastReply holds the server's last line.
    static int Debug(CURL*, curl_infotype type, char* data, size_t size, void* userp) {
        auto* self = static_cast<Impl*>(userp);
        if (type == CURLINFO_HEADER_OUT) {
            ++self->commands;
        } else if (type == CURLINFO_HEADER_IN) {
            self->lastReply = TrimBlank(std::string_view(data, size));
        }
        return 0;
    }

    bool Sftp() const { return address.protocol == FtpProtocol::Sftp; }
    bool NetrcMode() const { return password.empty() && settings.useNetrc; }

    std::string Base() const {
        std::string host = address.host;
        // An IPv6 literal needs brackets before the port: "::1" becomes "[::1]"; a host already
        // bracketed is left as is.
        if (host.find(':') != std::string::npos && host.front() != '[') host = "[" + host + "]";
        // For a netrc look-up libcurl wants the user in the URL (a user
        // given as an option turns the look-up off).
        std::string userinfo = NetrcMode() && !user.empty() ? Escape(user) + "@" : "";
        return std::string(Sftp() ? "sftp://" : "ftp://") + userinfo + host + ":" + std::to_string(port);
    }

    std::string Escape(std::string_view seg) const {
        char* e = curl_easy_escape(curl, seg.data(), static_cast<int>(seg.size()));
        std::string out = e ? e : "";
        curl_free(e);
        return out;
    }

    // URL of an absolute folder, ending with "/".
    std::string FolderUrl(const std::string& folder) const {
        // For FTP, "%2F" starts the path at the server root instead of the login folder. Example:
        // "/a b/c" gives Base() + "/%2F" + "a%20b/c/", each segment escaped on its own.
        std::string url = Base() + (Sftp() ? "/" : "/%2F");
        std::size_t i = 1;
        while (i < folder.size()) {
            auto slash = folder.find('/', i);
            std::string_view seg =
                std::string_view(folder).substr(i, slash == std::string::npos ? std::string::npos : slash - i);
            url += Escape(seg) + "/";
            if (slash == std::string::npos) break;
            i = slash + 1;
        }
        return url;
    }

    // Every operation starts here, so a stop request that has already come throws before anything
    // is sent. The reset drops options a previous call set (NOBODY, UPLOAD, CUSTOMREQUEST, write
    // callback), and clearing errbuf and lastReply keeps Describe to this transfer.
    void Setup(const std::string& url) {
        if (stop.stop_requested()) throw FtpError(VARNOLT_TR("FtpClient", "Stopped by the user"), true);
        // Fail or Close may have left the handle null when its re-creation failed; it is created
        // again here.
        if (!curl) curl = curl_easy_init();
        if (!curl) throw FtpError(VARNOLT_TR("FtpClient", "Cannot create the FTP connection object"));
        curl_easy_reset(curl);
        errbuf[0] = '\0';
        lastReply.clear();
        curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "ftp,sftp");
        curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errbuf);
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl, CURLOPT_VERBOSE, 1L);
        curl_easy_setopt(curl, CURLOPT_DEBUGFUNCTION, &Impl::Debug);
        curl_easy_setopt(curl, CURLOPT_DEBUGDATA, this);
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, settings.connectTimeoutSeconds);
        curl_easy_setopt(curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, settings.idleTimeoutSeconds);
        // A transfer moving less than 1 byte per second for the idle time is ended as stalled.
        curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, settings.idleTimeoutSeconds);
        WatchStopToken(curl, stop);
        if (!NetrcMode()) {
            curl_easy_setopt(curl, CURLOPT_USERNAME, user.c_str());
            curl_easy_setopt(curl, CURLOPT_PASSWORD, password.c_str());
        } else {
            curl_easy_setopt(curl, CURLOPT_NETRC, static_cast<long>(CURL_NETRC_OPTIONAL));
            if (!settings.netrcFile.empty()) curl_easy_setopt(curl, CURLOPT_NETRC_FILE, settings.netrcFile.c_str());
        }
        if (Sftp()) {
            std::string home = EnvOr("HOME", "");
            // Known hosts come from the setting, else VARNOLT_SSH_KNOWN_HOSTS, else
            // ~/.ssh/known_hosts under HOME.
            std::string known = settings.sshKnownHostsFile.empty()
                                    ? EnvOr("VARNOLT_SSH_KNOWN_HOSTS", home + "/.ssh/known_hosts")
                                    : settings.sshKnownHostsFile;
            curl_easy_setopt(curl, CURLOPT_SSH_KNOWNHOSTS, known.c_str());
            // Password and keyboard-interactive are always offered; public-key authentication is
            // added only when a private key was set or a default one was found.
            long auth = CURLSSH_AUTH_PASSWORD | CURLSSH_AUTH_KEYBOARD;
            std::string privateKey = settings.sshPrivateKeyFile;
            std::string publicKey = settings.sshPublicKeyFile;
            if (privateKey.empty() && !home.empty()) {
                privateKey = DefaultSshKey(home + "/.ssh");
                if (!privateKey.empty() && std::filesystem::is_regular_file(privateKey + ".pub"))
                    publicKey = privateKey + ".pub";
            }
            if (!privateKey.empty()) {
                curl_easy_setopt(curl, CURLOPT_SSH_PRIVATE_KEYFILE, privateKey.c_str());
                if (!publicKey.empty()) curl_easy_setopt(curl, CURLOPT_SSH_PUBLIC_KEYFILE, publicKey.c_str());
                auth |= CURLSSH_AUTH_PUBLICKEY;
            }
            curl_easy_setopt(curl, CURLOPT_SSH_AUTH_TYPES, auth);
        } else {
            // One CWD to the full folder path instead of one per segment.
            curl_easy_setopt(curl, CURLOPT_FTP_FILEMETHOD, static_cast<long>(CURLFTPMETHOD_SINGLECWD));
            if (!account.empty()) curl_easy_setopt(curl, CURLOPT_FTP_ACCOUNT, account.c_str());
            // "-" asks libcurl for active mode on the default local address.
            if (!passive) curl_easy_setopt(curl, CURLOPT_FTPPORT, "-");
            if (address.protocol == FtpProtocol::FtpTls) {
                curl_easy_setopt(curl, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
                std::string ca = settings.caFile.empty() ? EnvOr("VARNOLT_CA_FILE", "") : settings.caFile;
                if (!ca.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, ca.c_str());
            }
        }
    }

    std::string Describe(CURLcode code) const {
        // libcurl's detailed message is preferred over the generic text of the code; a 4xx or 5xx
        // reply is appended when the message does not already hold it, and the password is
        // scrubbed last.
        std::string d = errbuf[0] ? std::string(errbuf) : std::string(curl_easy_strerror(code));
        if (!lastReply.empty() && d.find(lastReply) == std::string::npos &&
            (lastReply[0] == '4' || lastReply[0] == '5'))
            d += " (server reply: " + lastReply + ")";
        return ScrubSecret(std::move(d), password);
    }

    // Throws the error of a transfer that ended with rc. A stopped one
    // leaves its connection in an unknown state: it is dropped, and the
    // next operation connects and logs in afresh.
    [[noreturn]] void Fail(CURLcode rc) {
        if (EndedByStop(rc, stop)) {
            curl_easy_cleanup(curl);
            curl = curl_easy_init();
            throw FtpError(VARNOLT_TR("FtpClient", "Stopped by the user"), true);
        }
        throw FtpError(Verbatim(Describe(rc)));
    }

    void Perform() {
        CURLcode rc = curl_easy_perform(curl);
        if (rc != CURLE_OK) Fail(rc);
    }

    void RequireLogin() const {
        if (!loggedIn) throw FtpError(VARNOLT_TR("FtpClient", "Not logged in to an FTP server"));
    }

    // The code and reply are handed back instead of thrown so List can tell an MLSD refusal from a
    // real failure. An overflow throws first, since it also ends the transfer with an error code.
    std::string ReadFolder(const std::string& folder, const char* command, CURLcode* rc, long* reply) {
        Buffer buf;
        Setup(FolderUrl(folder));
        if (command) curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, command);
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &WriteToBuffer);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &buf);
        *rc = curl_easy_perform(curl);
        *reply = 0;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, reply);
        if (buf.overflow) throw FtpError(VARNOLT_TR("FtpClient", "The folder listing is too large"));
        return std::move(buf.data);
    }

    std::string ReadFolderOrThrow(const std::string& folder, const char* command) {
        CURLcode rc;
        long reply;
        std::string text = ReadFolder(folder, command, &rc, &reply);
        if (rc != CURLE_OK) Fail(rc);
        return text;
    }
};

FtpClient::FtpClient() : impl_(std::make_unique<Impl>()) {}
FtpClient::FtpClient(Settings settings) : impl_(std::make_unique<Impl>()) { impl_->settings = std::move(settings); }
FtpClient::~FtpClient() = default;

FtpClient::Settings& FtpClient::settings() { return impl_->settings; }
void FtpClient::SetStopToken(std::stop_token stop) { impl_->stop = std::move(stop); }

// Drops the connection and the session: the next operations need a new LogIn, and cwd and any kept
// SFTP text are reset.
void FtpClient::Close() {
    auto& d = *impl_;
    if (d.curl) curl_easy_cleanup(d.curl);
    d.curl = curl_easy_init();
    d.loggedIn = false;
    d.cwd = "/";
    d.pendingPath.clear();
    d.pendingText.clear();
    if (!d.curl) throw FtpError(VARNOLT_TR("FtpClient", "Cannot create the FTP connection object"));
}

bool FtpClient::Passive() const { return impl_->passive; }
void FtpClient::SetPassive(bool passive) { impl_->passive = passive; }

// loggedIn is cleared first, so any throw below, from bad input or a failed connection, leaves the
// client logged out.
void FtpClient::LogIn(std::string_view server, std::string_view user, std::string_view password,
                      std::string_view account, long port) {
    auto& d = *impl_;
    d.loggedIn = false;
    d.address = ParseFtpServer(server);
    if (port < 1 || port > 65535) throw FtpError(VARNOLT_TR("FtpClient", "Invalid port number"));
    d.user = std::string(user);
    d.password = std::string(password);
    d.account = std::string(account);
    d.port = port;
    d.mlsdRefused = false;
    d.pendingPath.clear();
    d.pendingText.clear();
    Buffer buf; // must outlive the transfer below
    if (d.Sftp()) {
        // Reading the start folder proves the log-in.
        d.Setup(d.Base() + "/~/");
        curl_easy_setopt(d.curl, CURLOPT_WRITEFUNCTION, &WriteToBuffer);
        curl_easy_setopt(d.curl, CURLOPT_WRITEDATA, &buf);
    } else {
        // With NOBODY on the root, libcurl connects and logs in without transferring a listing.
        d.Setup(d.Base() + "/");
        curl_easy_setopt(d.curl, CURLOPT_NOBODY, 1L);
    }
    d.Perform();
    char* entry = nullptr;
    curl_easy_getinfo(d.curl, CURLINFO_FTP_ENTRY_PATH, &entry);
    // The folder the server started the session in, normalised; "/" when libcurl reports none.
    d.cwd = NormaliseFtpPath(entry && *entry ? std::string_view(entry) : std::string_view("/"));
    d.loggedIn = true;
}

void FtpClient::EndOfTest() { impl_->RequireLogin(); }
bool FtpClient::LoggedIn() const { return impl_->loggedIn; }

std::string FtpClient::CurrentFolder() const { return impl_->cwd; }

// The target is resolved against cwd, and cwd changes only after the server accepted it, so a
// failure leaves the current folder unchanged.
void FtpClient::SetCurrentFolder(std::string_view folder) {
    auto& d = *impl_;
    d.RequireLogin();
    std::string target = NormaliseFtpPath(folder, d.cwd);
    if (d.Sftp()) {
        std::string text = d.ReadFolderOrThrow(target, nullptr);
        d.pendingPath = target;
        d.pendingText = std::move(text);
    } else {
        d.Setup(d.FolderUrl(target));
        curl_easy_setopt(d.curl, CURLOPT_NOBODY, 1L);
        d.Perform();
    }
    d.cwd = std::move(target);
}

// At the root, "/.." normalises back to "/", so the folder stays "/".
void FtpClient::UpOneFolder() { SetCurrentFolder(impl_->cwd + "/.."); }

void FtpClient::List() {
    auto& d = *impl_;
    d.RequireLogin();
    std::string text;
    bool mlsd = false;
    if (d.Sftp()) {
        // The kept text serves only the folder it was read for; it is cleared either way so it
        // cannot be reused later.
        if (d.pendingPath == d.cwd) {
            text = std::move(d.pendingText);
        } else {
            text = d.ReadFolderOrThrow(d.cwd, nullptr);
        }
        d.pendingPath.clear();
        d.pendingText.clear();
    } else {
        if (!d.mlsdRefused) {
            CURLcode rc;
            long reply;
            text = d.ReadFolder(d.cwd, "MLSD", &rc, &reply);
            if (rc == CURLE_OK) {
                mlsd = true;
            } else if (rc == CURLE_FTP_COULDNT_RETR_FILE &&
                       (reply == 500 || reply == 501 || reply == 502 || reply == 504)) {
                d.mlsdRefused = true;
            } else {
                d.Fail(rc);
            }
        }
        if (!mlsd) text = d.ReadFolderOrThrow(d.cwd, nullptr);
    }
    // A new listing object replaces the old one, so a pointer got earlier from Listing keeps the
    // previous entries.
    d.listing = std::make_shared<const FtpListingEntries>(ParseListing(text, mlsd, DateTime::Now()));
}

FtpListingPtr FtpClient::Listing() const { return impl_->listing; }

void FtpClient::StoreFile(std::string_view remoteName, const std::string& localPath) {
    auto& d = *impl_;
    d.RequireLogin();
    // The name must be one plain entry in the current folder: no '/', ".", "..", or empty name.
    if (remoteName.empty() || remoteName.find('/') != std::string_view::npos || remoteName == "." || remoteName == "..")
        throw FtpError(Words(VARNOLT_TR("FtpClient", "Invalid remote file name: %1"), remoteName));
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(localPath.c_str(), "rb"), &std::fclose);
    if (!f) throw FtpError(Words(VARNOLT_TR("FtpClient", "Cannot open local file %1"), localPath));
    std::fseek(f.get(), 0, SEEK_END);
    // When ftell fails it returns -1, and the size is then not given to libcurl.
    long size = std::ftell(f.get());
    std::fseek(f.get(), 0, SEEK_SET);
    d.Setup(d.FolderUrl(d.cwd) + d.Escape(remoteName));
    curl_easy_setopt(d.curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(d.curl, CURLOPT_READDATA, f.get());
    if (size >= 0) curl_easy_setopt(d.curl, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(size));
    CURLcode rc = curl_easy_perform(d.curl);
    f.reset();
    if (rc != CURLE_OK) d.Fail(rc);
}

// Includes the commands of failed transfers; it is never reset.
std::size_t FtpClient::CommandsSent() const { return impl_->commands; }

} // namespace varnolt

/*
 * Wraps one reusable libcurl easy handle for synchronous HTTP and HTTPS GET and POST. Perform and
 * PerformPost call Prepare, which resets the handle and every per-transfer field, and then run the
 * transfer. OnBody and OnHeader receive this as their data pointer and fill result_ as data
 * arrives. Finish then moves result_ out and adds curl's code, status and URLs. The header lists
 * and error buffer are members because libcurl reads them during the transfer.
 * TransferResult::Description turns the outcome into one message, which is empty on success.
 */
#include "net/CurlTransfer.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string_view>

#include "net/CurlGlobal.h"
#include "net/TransferStop.h"
#include "text/UserTextError.h"

namespace varnolt {

namespace {

// Strips leading blanks and tabs, and trailing blanks, tabs and line ends, because header lines
// from libcurl end in CRLF.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
        s.remove_suffix(1);
    return s;
}

// Case folding covers ASCII only, and a prefix longer than s never matches.
bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char a = s[i], b = prefix[i];
        if (a >= 'A' && a <= 'Z') a = static_cast<char>(a - 'A' + 'a');
        if (b >= 'A' && b <= 'Z') b = static_cast<char>(b - 'A' + 'a');
        if (a != b) return false;
    }
    return true;
}

} // namespace

std::string TransferResult::Description() const {
    // The checks run in order: a stop wins over the size cap, the cap over a curl error, and a
    // curl error over the HTTP status.
    if (stopped) return kStoppedByUser;
    if (overCap) return "The response is larger than " + std::to_string(maxBodyBytes) + " bytes";
    if (curlCode != CURLE_OK) {
        if (curlCode == CURLE_TOO_MANY_REDIRECTS) return "Too many redirects";
        // The detailed text from the error buffer is preferred over libcurl's generic text for the
        // code.
        if (!curlError.empty()) return curlError;
        return curl_easy_strerror(static_cast<CURLcode>(curlCode));
    }
    // Statuses below 400, redirects included, count as success.
    if (status >= 400) {
        std::string text = "HTTP " + std::to_string(status);
        if (!reason.empty()) text += " " + reason;
        return text;
    }
    return {};
}

CurlTransfer::CurlTransfer() {
    EnsureCurlGlobalInit();
    easy_ = curl_easy_init();
    if (!easy_) throw UserTextError(VARNOLT_TR("Network", "libcurl could not create a transfer"));
}

CurlTransfer::~CurlTransfer() {
    // The handle is cleaned up before the lists it may still reference are freed.
    curl_easy_cleanup(easy_);
    curl_slist_free_all(resolve_);
    curl_slist_free_all(headers_);
}

void CurlTransfer::Prepare(const std::string& url, const TransferOptions& options) {
    // Clears every option of the previous transfer, so a reused handle starts from libcurl's
    // defaults.
    curl_easy_reset(easy_);
    curl_slist_free_all(resolve_);
    resolve_ = nullptr;
    curl_slist_free_all(headers_);
    headers_ = nullptr;
    // libcurl reads this list during the transfer, so it lives in resolve_ until the next Prepare
    // or destruction.
    for (const std::string& entry : options.resolveHosts) resolve_ = curl_slist_append(resolve_, entry.c_str());
    result_ = TransferResult{};
    result_.maxBodyBytes = options.maxBodyBytes;
    stop_ = options.stop;
    // Cleared so that a transfer failing without a message does not report the previous one's.
    errorBuffer_[0] = '\0';

    curl_easy_setopt(easy_, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy_, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
    // Only http and https are allowed, both for the first request and for every redirect.
    curl_easy_setopt(easy_, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy_, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy_, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy_, CURLOPT_SSL_VERIFYHOST, 2L);
    // An empty string lets libcurl offer every encoding it supports and decode the body before
    // OnBody sees it.
    curl_easy_setopt(easy_, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(easy_, CURLOPT_USERAGENT, options.userAgent.c_str());
    curl_easy_setopt(easy_, CURLOPT_HTTP_VERSION, options.http10 ? CURL_HTTP_VERSION_1_0 : CURL_HTTP_VERSION_1_1);
    curl_easy_setopt(easy_, CURLOPT_TIMEOUT_MS, options.timeoutMs);
    // With 0 or fewer redirects allowed, a 3xx response is returned as it is, and Finish still
    // records its redirect URL.
    if (options.maxRedirects > 0) {
        curl_easy_setopt(easy_, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy_, CURLOPT_MAXREDIRS, options.maxRedirects);
        curl_easy_setopt(easy_, CURLOPT_AUTOREFERER, 1L);
    }
    if (resolve_) curl_easy_setopt(easy_, CURLOPT_RESOLVE, resolve_);
    curl_easy_setopt(easy_, CURLOPT_ERRORBUFFER, errorBuffer_);
    curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &CurlTransfer::OnBody);
    curl_easy_setopt(easy_, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(easy_, CURLOPT_HEADERFUNCTION, &CurlTransfer::OnHeader);
    curl_easy_setopt(easy_, CURLOPT_HEADERDATA, this);
    // Lets code that holds only the easy handle find this transfer.
    curl_easy_setopt(easy_, CURLOPT_PRIVATE, this);
    WatchStopToken(easy_, stop_);
}

std::size_t CurlTransfer::OnBody(char* data, std::size_t size, std::size_t count, void* self) {
    auto* t = static_cast<CurlTransfer*>(self);
    std::size_t n = size * count;
    TransferResult& r = t->result_;
    // Bytes still allowed before the cap. With a cap of 100, 90 bytes held and a 30-byte chunk,
    // room is 10, so 10 bytes are kept and the transfer ends.
    std::size_t room = r.maxBodyBytes > r.body.size() ? r.maxBodyBytes - r.body.size() : 0;
    if (n > room) {
        // Keep what fits (a robots.txt reader may use the first part), then
        // abort the transfer: returning less than n ends it with an error.
        r.body.append(data, room);
        r.overCap = true;
        return 0;
    }
    r.body.append(data, n);
    return n;
}

std::size_t CurlTransfer::OnHeader(char* data, std::size_t size, std::size_t count, void* self) {
    auto* t = static_cast<CurlTransfer*>(self);
    std::size_t n = size * count;
    std::string_view line(data, n);
    TransferResult& r = t->result_;
    if (StartsWithNoCase(line, "HTTP/")) {
        // A new response (after a redirect or a 100 Continue): forget the
        // headers of the one before.
        r.contentType.clear();
        r.lastModified.clear();
        r.indexing = IndexingHeaders{};
        r.reason.clear();
        // "HTTP/1.1 404 Not Found" gives the reason "Not Found". "HTTP/2 200" has nothing after
        // the code, so the reason stays empty.
        std::string_view rest = Trim(line);
        std::size_t sp = rest.find(' ');
        if (sp != std::string_view::npos) {
            rest = Trim(rest.substr(sp + 1));
            sp = rest.find(' ');
            r.reason = sp == std::string_view::npos ? std::string() : std::string(Trim(rest.substr(sp + 1)));
        }
        return n;
    }
    std::size_t colon = line.find(':');
    // Lines without a colon, such as the blank line that ends the headers, are skipped.
    if (colon == std::string_view::npos) return n;
    std::string_view name = Trim(line.substr(0, colon));
    std::string_view value = Trim(line.substr(colon + 1));
    // The exact length plus the prefix test compares whole names without regard to case. Repeated
    // X-Robots-Tag and Link headers are kept up to kMaxIndexingHeaders each, and later ones are
    // dropped.
    if (name.size() == 12 && StartsWithNoCase(name, "content-type"))
        r.contentType = std::string(value);
    else if (name.size() == 13 && StartsWithNoCase(name, "last-modified"))
        r.lastModified = std::string(value);
    else if (name.size() == 12 && StartsWithNoCase(name, "x-robots-tag") &&
             r.indexing.robotsTags.size() < kMaxIndexingHeaders)
        r.indexing.robotsTags.emplace_back(value);
    else if (name.size() == 4 && StartsWithNoCase(name, "link") && r.indexing.links.size() < kMaxIndexingHeaders)
        r.indexing.links.emplace_back(value);
    return n;
}

TransferResult CurlTransfer::Finish(int curlCode) {
    // result_ is left empty so the handle carries nothing into the next transfer.
    TransferResult r = std::move(result_);
    result_ = TransferResult{};
    r.curlCode = curlCode;
    // A cap overrun is reported as a write error, whatever code libcurl returned.
    if (r.overCap) r.curlCode = CURLE_WRITE_ERROR;
    r.stopped = EndedByStop(r.curlCode, stop_);
    // The error buffer is skipped for write errors, since Description reports the cap case through
    // overCap.
    if (r.curlCode != CURLE_OK && r.curlCode != CURLE_WRITE_ERROR) r.curlError = errorBuffer_;
    // Read even after a failure, so a transfer cut short still reports the status it received, or
    // 0 if none arrived.
    curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &r.status);
    char* text = nullptr;
    if (curl_easy_getinfo(easy_, CURLINFO_EFFECTIVE_URL, &text) == CURLE_OK && text) r.effectiveURL = text;
    text = nullptr;
    // The URL a 3xx response points to when that redirect was not followed.
    if (curl_easy_getinfo(easy_, CURLINFO_REDIRECT_URL, &text) == CURLE_OK && text) r.redirectURL = text;
    return r;
}

TransferResult CurlTransfer::Perform(const std::string& url, const TransferOptions& options) {
    Prepare(url, options);
    // A stop requested before the start ends the transfer without touching the network, and it is
    // reported as an abort.
    if (stop_.stop_requested()) return Finish(CURLE_ABORTED_BY_CALLBACK);
    CURLcode code = curl_easy_perform(easy_);
    return Finish(code);
}

TransferResult CurlTransfer::PerformPost(const std::string& url, const TransferOptions& options,
                                         const std::string& body, const std::string& contentType) {
    Prepare(url, options);
    // Prepare has just emptied headers_, so this list holds only these two lines.
    headers_ = curl_slist_append(headers_, ("Content-Type: " + contentType).c_str());
    // A large body is sent at once, without waiting for "100 Continue".
    headers_ = curl_slist_append(headers_, "Expect:");
    curl_easy_setopt(easy_, CURLOPT_HTTPHEADER, headers_);
    curl_easy_setopt(easy_, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    // libcurl reads body in place. It stays valid because the transfer completes before
    // PerformPost returns. Setting post fields makes the request a POST despite the GET set in
    // Prepare.
    curl_easy_setopt(easy_, CURLOPT_POSTFIELDS, body.data());
    if (stop_.stop_requested()) return Finish(CURLE_ABORTED_BY_CALLBACK);
    CURLcode code = curl_easy_perform(easy_);
    return Finish(code);
}

} // namespace varnolt

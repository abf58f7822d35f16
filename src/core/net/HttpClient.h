#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <stop_token>
#include <string>
#include <vector>

namespace varnolt {

// A failed fetch: no connection, a time-out, an HTTP error status, a body
// over the size cap. status() is the last HTTP status, 0 when none came.
// A fetch ended by a stop request throws it too, with stopped() true and
// the description "Stopped by the user": not a failure of the page.
class HttpError : public std::runtime_error {
public:
    HttpError(const std::string& description, long status, bool stopped = false)
        : std::runtime_error(description), status_(status), stopped_(stopped) {}
    long status() const { return status_; }
    bool stopped() const { return stopped_; }

private:
    long status_;
    bool stopped_;
};

// One blocking HTTP(S) client instance on libcurl: one request at a time.
// Certificates are checked, redirects followed (bounded), gzip/deflate
// accepted, and the body is capped so an endless answer cannot exhaust memory.
class HttpClient {
public:
    struct Settings {
        std::string userAgent = "SiteMapVarnoltBot";
        bool http10 = true; // protocol version text "HTTP/1.0"
        std::chrono::milliseconds timeout{20000};
        long maxRedirects = 10;
        std::size_t maxBodyBytes = std::size_t{32} << 20; // 32 MiB
        // libcurl CURLOPT_RESOLVE entries ("host:port:address"); lets tests
        // map host names to loopback addresses. Empty in normal use.
        std::vector<std::string> resolveHosts;
    };

    HttpClient();
    explicit HttpClient(Settings settings);
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    void SetURL(std::string url);
    const std::string& URL() const;
    void SetUserAgent(std::string agent);
    Settings& settings();
    // A stop request ends a fetch in progress (within about a second, also
    // while the server is silent) and makes later fetches end at once.
    void SetStopToken(std::stop_token stop);

    // GET of the URL; the body decoded to UTF-8 text (DecodePageText with
    // the Content-Type header). Throws HttpError on any failure.
    std::string Fetch();
    // Raw body bytes of the last successful fetch, before decoding.
    const std::string& LastBody() const;
    // HTTP status of the last response, or 0 when there was none.
    long LastStatus() const;
    // The Last-Modified header of the last response, as sent (may be empty).
    const std::string& LastModifiedHeader() const;
    // URL after redirects of the last response. Only http and https are ever
    // requested, redirects included.
    const std::string& EffectiveURL() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace varnolt

#pragma once

#include <cstddef>
#include <stop_token>
#include <string>
#include <vector>

typedef void CURL;
struct curl_slist;

namespace varnolt {

// How one HTTP(S) GET is made. Shared by the blocking HTTP client, the
// robots.txt reader and the crawler's concurrent fetcher.
struct TransferOptions {
    std::string userAgent;
    bool http10 = false;    // send HTTP/1.0 requests
    long timeoutMs = 20000; // whole transfer
    long maxRedirects = 10; // followed by libcurl; 0 = report 3xx as is
    std::size_t maxBodyBytes = std::size_t{32} << 20;
    // libcurl CURLOPT_RESOLVE entries ("host:port:address"), e.g. so tests
    // can give loopback addresses real-looking host names.
    std::vector<std::string> resolveHosts;
    // A stop request ends the transfer within about a second, also while
    // the server is silent; the result then reads stopped.
    std::stop_token stop;
};

// The response headers that say how a page may be indexed, each value as
// sent, in order (a header sent several times gives several values). At
// most kMaxIndexingHeaders values of each are kept.
struct IndexingHeaders {
    std::vector<std::string> robotsTags; // X-Robots-Tag
    std::vector<std::string> links;      // Link
};
inline constexpr std::size_t kMaxIndexingHeaders = 64;

// What came back from one transfer.
struct TransferResult {
    int curlCode = 0;     // CURLcode; 0 = transfer completed
    long status = 0;      // last HTTP status, 0 when none came
    std::string reason;   // reason phrase of the status line
    std::string body;     // raw (content-decoded) bytes, at most the cap
    bool overCap = false; // the body was cut at maxBodyBytes
    std::size_t maxBodyBytes = 0;
    std::string contentType; // headers of the final response
    std::string lastModified;
    IndexingHeaders indexing;
    std::string effectiveURL;
    std::string redirectURL; // Location of a 3xx not followed
    std::string curlError;
    bool stopped = false; // ended by a stop request, not a failure

    // Completed with a status below 400 and the whole body.
    bool Ok() const { return curlCode == 0 && status < 400 && !overCap; }
    // A one-line description of why it is not Ok ("Stopped by the user",
    // "HTTP 404 Not Found",
    // "Operation timed out after ...", "The response is larger than ...").
    std::string Description() const;
};

// One libcurl easy handle set up for a GET: protocols limited to http and
// https (redirects included), certificates checked, gzip/deflate accepted,
// the body capped in the write callback. Owned by one thread at a time.
class CurlTransfer {
public:
    CurlTransfer();
    ~CurlTransfer();
    CurlTransfer(const CurlTransfer&) = delete;
    CurlTransfer& operator=(const CurlTransfer&) = delete;

    // Sets up the handle for a GET of url; clears what a previous use kept.
    void Prepare(const std::string& url, const TransferOptions& options);
    CURL* handle() const { return easy_; }
    // Collects the outcome once the transfer ended with curlCode.
    TransferResult Finish(int curlCode);
    // Prepare + a blocking transfer + Finish. With the stop already
    // requested nothing is sent.
    TransferResult Perform(const std::string& url, const TransferOptions& options);
    // The same with a POST of body (its Content-Type given) instead of a GET.
    TransferResult PerformPost(const std::string& url, const TransferOptions& options, const std::string& body,
                               const std::string& contentType);

private:
    static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* self);
    static std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* self);

    CURL* easy_ = nullptr;
    curl_slist* resolve_ = nullptr;
    curl_slist* headers_ = nullptr;
    TransferResult result_;
    std::stop_token stop_;
    char errorBuffer_[256] = {};
};

} // namespace varnolt

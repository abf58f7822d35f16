/*
 * Fetches one URL at a time over a CurlTransfer kept behind a private implementation. Setters
 * store the URL, settings and stop token; Fetch copies the settings into fresh transfer options,
 * runs the transfer and records status, Last-Modified and effective URL before judging the result,
 * so those accessors answer even after Fetch throws. A successful body is kept as received for
 * LastBody and returned as text decoded by its content type.
 */
#include "net/HttpClient.h"

#include "net/CurlTransfer.h"
#include "text/Charset.h"

namespace varnolt {

// lastBody is replaced only by a successful Fetch, so after a failure it still holds the earlier
// page.
struct HttpClient::Impl {
    Settings settings;
    std::string url;
    CurlTransfer transfer;
    std::string lastBody;
    long lastStatus = 0;
    std::string lastModified;
    std::string effectiveURL;
    std::stop_token stop;
};

HttpClient::HttpClient() : HttpClient(Settings{}) {}

HttpClient::HttpClient(Settings settings) : impl_(std::make_unique<Impl>()) { impl_->settings = std::move(settings); }

HttpClient::~HttpClient() = default;

void HttpClient::SetURL(std::string url) { impl_->url = std::move(url); }
const std::string& HttpClient::URL() const { return impl_->url; }
void HttpClient::SetUserAgent(std::string agent) { impl_->settings.userAgent = std::move(agent); }
// A mutable reference: changes made between fetches apply, since each Fetch reads the settings
// anew.
HttpClient::Settings& HttpClient::settings() { return impl_->settings; }
void HttpClient::SetStopToken(std::stop_token stop) { impl_->stop = std::move(stop); }

std::string HttpClient::Fetch() {
    Impl& d = *impl_;
    TransferOptions options;
    options.userAgent = d.settings.userAgent;
    options.http10 = d.settings.http10;
    options.timeoutMs = static_cast<long>(d.settings.timeout.count());
    options.maxRedirects = d.settings.maxRedirects;
    options.maxBodyBytes = d.settings.maxBodyBytes;
    options.resolveHosts = d.settings.resolveHosts;
    options.stop = d.stop;

    // The same transfer object serves every Fetch of this client.
    TransferResult r = d.transfer.Perform(d.url, options);
    d.lastStatus = r.status;
    d.lastModified = r.lastModified;
    d.effectiveURL = r.effectiveURL;
    // Transport failures throw with the status and whether the stop token ended the transfer.
    if (!r.Ok()) throw HttpError(r.Description(), r.status, r.stopped);
    if (r.status >= 300) {
        // A 3xx that was not followed (no Location, or redirects switched off).
        throw HttpError("HTTP " + std::to_string(r.status) + (r.reason.empty() ? std::string() : " " + r.reason),
                        r.status);
    }
    // The raw body is moved into lastBody first, so the bytes stay available after decoding.
    d.lastBody = std::move(r.body);
    return DecodePageText(d.lastBody, r.contentType);
}

const std::string& HttpClient::LastBody() const { return impl_->lastBody; }
long HttpClient::LastStatus() const { return impl_->lastStatus; }
const std::string& HttpClient::LastModifiedHeader() const { return impl_->lastModified; }
const std::string& HttpClient::EffectiveURL() const { return impl_->effectiveURL; }

} // namespace varnolt

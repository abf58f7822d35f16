#include "generate/IndexNow.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>
#include <unordered_set>

#include "Version.h"
#include "ftp/FtpUpload.h"
#include "generate/GenerateError.h"
#include "generate/OutputPaths.h"
#include "generate/SitemapUrl.h"
#include "generate/SubmissionLinks.h"
#include "generate/UriEscape.h"
#include "model/DateTime.h"
#include "net/CurlTransfer.h"
#include "text/Case.h"
#include "text/Format.h"
#include "text/PageTags.h"
#include "text/TextUtil.h"

namespace varnolt {

namespace {

// "scheme://host[:port]" of a URL, scheme and host in lower case.
std::string Origin(std::string_view url) {
    const bool https = StartsWithNoCase(url, "https://");
    return (https ? "https://" : "http://") + AsciiLower(std::string(GetHostNameView(url)));
}

void AppendJsonString(std::string& out, std::string_view text) {
    out += '"';
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += ch;
        } else if (c < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        } else {
            out += ch;
        }
    }
    out += '"';
}

std::string Urls(std::size_t count) { return FormatCount(static_cast<std::int64_t>(count)) + " URL(s)"; }

} // namespace

bool IsIndexNowKey(std::string_view key) {
    if (key.size() < 8 || key.size() > 128) return false;
    for (const char c : key)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-')) return false;
    return true;
}

std::string MakeIndexNowKey() {
    std::random_device device;
    std::string key;
    static constexpr char kHex[] = "0123456789abcdef";
    while (key.size() < 32) {
        unsigned value = device();
        for (int i = 0; i < 8 && key.size() < 32; ++i, value >>= 4) key += kHex[value & 0xF];
    }
    return key;
}

std::string EnsureIndexNowKey(DorvaneProject& project) {
    if (!IsIndexNowKey(project.IndexNowKey())) project.SetIndexNowKey(MakeIndexNowKey());
    return project.IndexNowKey();
}

std::string IndexNowEndpointOf(const DorvaneProject& project) {
    const std::string endpoint = TrimSpaces(project.IndexNowEndpoint());
    return endpoint.empty() ? kDefaultIndexNowEndpoint : endpoint;
}

bool IndexNowNotifyOn(const DorvaneProject& project) { return project.IndexNowNotify() == "True"; }

std::string AddIndexNowKeyFile(std::string_view uploadFiles, const std::string& key) {
    std::string first;
    for (const std::string& piece : SplitUploadList(uploadFiles)) {
        if (!TrimSpaces(piece).empty()) {
            first = piece;
            break;
        }
    }
    if (first.empty()) throw GenerateError("There are no sitemap files to put the IndexNow key file beside.");
    const std::string path = OutputFolder(first) + key + ".txt";
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) throw GenerateError("Could not write the IndexNow key file \"" + path + "\": " + std::strerror(errno));
    const bool written = std::fwrite(key.data(), 1, key.size(), file) == key.size();
    const int err = errno;
    if (std::fclose(file) != 0 || !written)
        throw GenerateError("Could not write the IndexNow key file \"" + path + "\": " + std::strerror(err));
    std::string list(uploadFiles);
    if (!list.empty() && list.back() != '?') list += '?';
    // Already listed (a second upload of the same list): not twice.
    if (list.find(path + "?") == std::string::npos) list += path + "?";
    return list;
}

IndexNowPlan PlanIndexNow(const DorvaneProject& project, const std::string& key) {
    IndexNowPlan plan;
    const std::string root = SiteRootAddress(project.SiteMap());
    if (root.empty()) return plan;
    const std::string origin = Origin(root);
    std::string host = GetHostName(root);
    if (const auto colon = host.rfind(':'); colon != std::string::npos && host.find(']', colon) == std::string::npos)
        host.erase(colon);
    plan.host = AsciiLower(host);
    plan.keyLocation = root + key + ".txt";
    plan.since = project.IndexNowLastSubmission();
    std::unordered_set<std::string_view> seen;
    for (const auto& item : project.SiteMap().All()) {
        const std::string_view url = item->URL();
        if (!IsSitemapUrl(url)) continue;
        const std::string_view lastMod = item->LastMod();
        // Dates compare as text: "yyyy-mm-dd" (and any time after it).
        const bool changed = plan.since.empty() || lastMod.size() < 10 || lastMod.compare(0, 10, plan.since) >= 0;
        if (!changed) continue;
        if (Origin(url) != origin) {
            ++plan.otherHost;
            continue;
        }
        // Written as the sitemap writes them, so the engines see one spelling.
        if (seen.insert(url).second) plan.urls.push_back(UriEscaped(url));
    }
    return plan;
}

std::string IndexNowRequestBody(const IndexNowPlan& plan, const std::string& key, std::size_t first,
                                std::size_t count) {
    std::string body = "{\"host\":";
    AppendJsonString(body, plan.host);
    body += ",\"key\":";
    AppendJsonString(body, key);
    body += ",\"keyLocation\":";
    AppendJsonString(body, plan.keyLocation);
    body += ",\"urlList\":[";
    const std::size_t end = std::min(plan.urls.size(), first + count);
    for (std::size_t i = first; i < end; ++i) {
        if (i > first) body += ',';
        AppendJsonString(body, plan.urls[i]);
    }
    body += "]}";
    return body;
}

UserMessage IndexNowAnswerMessage(long status, const std::string& reason, std::size_t count, const IndexNowPlan& plan,
                                  const std::string& key) {
    const std::string nothing = " Nothing was marked as submitted.";
    switch (status) {
    case 200: return UserMessage::Information(kIndexNowTitle, "The search engines accepted " + Urls(count) + ".");
    case 202:
        return UserMessage::Information(kIndexNowTitle, "The search engines received " + Urls(count) +
                                                            "; they will use them once they have checked the key "
                                                            "file " +
                                                            plan.keyLocation + ".");
    case 400:
        return UserMessage::Error(kIndexNowTitle,
                                  "The search engines refused the request as badly formed (HTTP 400)." + nothing);
    case 403:
        return UserMessage::Error(kIndexNowTitle, "The search engines found no valid key (HTTP 403): the file " +
                                                      plan.keyLocation + " must hold the key " + key +
                                                      ". Upload the key file into the site's root folder and try "
                                                      "again." +
                                                      nothing);
    case 422:
        return UserMessage::Error(kIndexNowTitle, "The search engines refused the URLs (HTTP 422): they must all "
                                                  "lie on " +
                                                      plan.host + ", and the key must match the protocol." + nothing);
    case 429:
        return UserMessage::Error(kIndexNowTitle, "The search engines ask for fewer requests (HTTP 429 Too Many "
                                                  "Requests). Try again later." +
                                                      nothing);
    default: {
        std::string answer = "HTTP " + std::to_string(status);
        if (!reason.empty()) answer += " " + reason;
        return UserMessage::Error(kIndexNowTitle, "The search engines answered " + answer + "." + nothing);
    }
    }
}

IndexNowRun::IndexNowRun(DorvaneProject& project) : IndexNowRun(project, Settings{}) {}

IndexNowRun::IndexNowRun(DorvaneProject& project, Settings settings)
    : project_(project), settings_(std::move(settings)) {}

std::optional<UserMessage> IndexNowRun::Start() {
    if (started_) return std::nullopt;
    started_ = true;
    if (settings_.today.empty()) settings_.today = TodayText();
    key_ = EnsureIndexNowKey(project_);
    endpoint_ = IndexNowEndpointOf(project_);
    plan_ = PlanIndexNow(project_, key_);
    if (plan_.keyLocation.empty()) {
        Finish(UserMessage::Warning(kIndexNowTitle, "The sitemap holds no http or https page to tell the search "
                                                    "engines about."),
               false);
        return outcome_;
    }
    if (plan_.urls.empty()) {
        Finish(UserMessage::Information(kIndexNowTitle, "No page changed since the last submission (" + plan_.since +
                                                            "); the search engines were not notified."),
               true);
        return std::nullopt;
    }
    Publish();
    return std::nullopt;
}

bool IndexNowRun::Step(const StepBudget& budget) {
    if (!started_ || over_) return true;
    BudgetMeter meter(budget);
    CurlTransfer transfer;
    TransferOptions options;
    options.userAgent = std::string("SiteMapVarnoltBot/") + kVersion;
    options.timeoutMs = settings_.timeoutMs;
    options.maxRedirects = 0;
    options.maxBodyBytes = std::size_t{1} << 20;
    options.resolveHosts = settings_.resolveHosts;
    options.stop = StopToken();
    while (next_ < plan_.urls.size()) {
        if (StopRequested()) {
            Finish(UserMessage::Warning(kIndexNowTitle,
                                        "Stopped: " + Urls(submitted_) + " sent; nothing was marked as submitted."),
                   false);
            return true;
        }
        const std::size_t count = std::min(kIndexNowBatchSize, plan_.urls.size() - next_);
        const TransferResult answer = transfer.PerformPost(
            endpoint_, options, IndexNowRequestBody(plan_, key_, next_, count), "application/json; charset=utf-8");
        if (answer.stopped) continue;
        if (answer.curlCode != 0) {
            Finish(UserMessage::Error(kIndexNowTitle, "Could not reach the IndexNow endpoint " + endpoint_ + ": " +
                                                          answer.Description() + ". Nothing was marked as submitted."),
                   false);
            return true;
        }
        lastStatus_ = answer.status;
        if (!IndexNowAccepted(answer.status)) {
            Finish(IndexNowAnswerMessage(answer.status, answer.reason, count, plan_, key_), false);
            return true;
        }
        next_ += count;
        submitted_ += count;
        Publish();
        if (meter.Count()) break;
    }
    if (next_ < plan_.urls.size()) return false;
    project_.SetIndexNowLastSubmission(settings_.today);
    UserMessage done = IndexNowAnswerMessage(lastStatus_, "", submitted_, plan_, key_);
    if (plan_.otherHost > 0)
        done.text += " " + FormatCount(plan_.otherHost) + " changed page(s) on other hosts than " + plan_.host +
                     " were left out.";
    Finish(std::move(done), true);
    return true;
}

void IndexNowRun::Finish(UserMessage outcome, bool succeeded) {
    over_ = true;
    succeeded_ = succeeded;
    outcome_ = std::move(outcome);
    Publish();
}

void IndexNowRun::Publish() {
    ProgressSnapshot snapshot;
    snapshot.done = static_cast<std::int64_t>(submitted_);
    snapshot.queued = static_cast<std::int64_t>(plan_.urls.size() - next_);
    snapshot.finished = over_;
    snapshot.progress = "Notifying the search engines (IndexNow): " + Urls(submitted_) + " of " +
                        FormatCount(static_cast<std::int64_t>(plan_.urls.size())) + " sent";
    PublishProgress(std::move(snapshot));
}

} // namespace varnolt

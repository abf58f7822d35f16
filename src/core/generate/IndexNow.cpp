/*
 * Sends IndexNow notifications for a project. A key is kept in the project and also written to a
 * key file, which is added to the upload list. The pages to send are planned as the changed
 * sitemap URLs on the site's origin, and they are POSTed as JSON batches. IndexNowRun::Start must
 * come first: it fixes today, the key, the endpoint and the plan once. Each Step then sends
 * batches until the plan is done, the budget meter fills, or a failure or stop calls Finish.
 * Finish sets over_ and the outcome, and Publish reports progress after each accepted batch and at
 * the end.
 */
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

// Counted takes a signed 64-bit count, so sizes are converted here.
std::int64_t AsCount(std::size_t count) { return static_cast<std::int64_t>(count); }

// What the search engines took in, with the pages on other hosts the
// submission left out when there were any.
UserText Received(long status, std::size_t count, const IndexNowPlan& plan, std::int64_t otherHost) {
    // Status 200 is reported as accepted; any other status reaching here, which
    // IndexNowAnswerMessage limits to 202, is reported as received pending the key file check.
    // otherHost picks the wording that mentions the left-out pages.
    if (status == 200) {
        if (otherHost == 0)
            return Counted(VARNOLT_TR_N("IndexNow", "The search engines accepted %Ln URL(s)."), AsCount(count));
        return Counted(VARNOLT_TR_N("IndexNow", "The search engines accepted %Ln URL(s). %L1 changed page(s) on other "
                                                "hosts than %2 were left out."),
                       AsCount(count), otherHost, plan.host);
    }
    if (otherHost == 0)
        return Counted(VARNOLT_TR_N("IndexNow", "The search engines received %Ln URL(s); they will use them once they "
                                                "have checked the key file %1."),
                       AsCount(count), plan.keyLocation);
    return Counted(VARNOLT_TR_N("IndexNow", "The search engines received %Ln URL(s); they will use them once they have "
                                            "checked the key file %1. %L2 changed page(s) on other hosts than %3 were "
                                            "left out."),
                   AsCount(count), plan.keyLocation, otherHost, plan.host);
}

} // namespace

bool IsIndexNowKey(std::string_view key) {
    // A key of 7 or 129 characters is refused, as is any character outside ASCII letters, digits
    // and '-'.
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
        // Each draw gives up to 8 hex digits from its low nibbles upward, and the inner loop stops
        // at exactly 32 digits.
        unsigned value = device();
        for (int i = 0; i < 8 && key.size() < 32; ++i, value >>= 4) key += kHex[value & 0xF];
    }
    return key;
}

std::string EnsureIndexNowKey(DorvaneProject& project) {
    // An empty or invalid key is replaced and stored, so later calls return the same key.
    if (!IsIndexNowKey(project.IndexNowKey())) project.SetIndexNowKey(MakeIndexNowKey());
    return project.IndexNowKey();
}

std::string IndexNowEndpointOf(const DorvaneProject& project) {
    // A blank or whitespace-only endpoint falls back to the shared default.
    const std::string endpoint = TrimSpaces(project.IndexNowEndpoint());
    return endpoint.empty() ? kDefaultIndexNowEndpoint : endpoint;
}

// Only the exact text "True" switches notification on; "true" does not.
bool IndexNowNotifyOn(const DorvaneProject& project) { return project.IndexNowNotify() == "True"; }

std::string AddIndexNowKeyFile(std::string_view uploadFiles, const std::string& key) {
    std::string first;
    // The first entry that is not blank decides the folder; its untrimmed text is what
    // OutputFolder receives.
    for (const std::string& piece : SplitUploadList(uploadFiles)) {
        if (!TrimSpaces(piece).empty()) {
            first = piece;
            break;
        }
    }
    if (first.empty())
        throw GenerateError(VARNOLT_TR("Generate", "There are no sitemap files to put the IndexNow key file beside."));
    const std::string path = OutputFolder(first) + key + ".txt";
    std::FILE* file = std::fopen(path.c_str(), "wb");
    constexpr TextId kNotWritten = VARNOLT_TR("Generate", "Could not write the IndexNow key file \"%1\": %2");
    if (!file) throw GenerateError(Words(kNotWritten, path, std::strerror(errno)));
    const bool written = std::fwrite(key.data(), 1, key.size(), file) == key.size();
    // errno is saved before fclose, which could overwrite it, so the message reports the write's
    // error. A short write or a failed close both throw.
    const int err = errno;
    if (std::fclose(file) != 0 || !written) throw GenerateError(Words(kNotWritten, path, std::strerror(err)));
    std::string list(uploadFiles);
    // The list is known to be non-empty here. A trailing '?' is added when missing, so "a.xml"
    // becomes "a.xml?<folder><key>.txt?".
    if (!list.empty() && list.back() != '?') list += '?';
    // Already listed (a second upload of the same list): not twice.
    if (list.find(path + "?") == std::string::npos) list += path + "?";
    return list;
}

IndexNowPlan PlanIndexNow(const DorvaneProject& project, const std::string& key) {
    IndexNowPlan plan;
    const std::string root = SiteRootAddress(project.SiteMap());
    // No sitemap root leaves keyLocation empty, which Start reports as having no http or https
    // page.
    if (root.empty()) return plan;
    const std::string origin = Origin(root);
    std::string host = GetHostName(root);
    // Drops a port after the last colon unless a ']' follows it. So "host:8080" becomes "host",
    // "[::1]:8080" becomes "[::1]", and "[::1]" stays as it is.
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
        // Changed pages on another origin are only counted, and reported in the final message.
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
    // end is clamped, so the last short batch works, and a first past the end gives an empty
    // urlList.
    const std::size_t end = std::min(plan.urls.size(), first + count);
    for (std::size_t i = first; i < end; ++i) {
        if (i > first) body += ',';
        AppendJsonString(body, plan.urls[i]);
    }
    body += "]}";
    return body;
}

UserMessage IndexNowAnswerMessage(long status, const std::string& reason, std::size_t count, const IndexNowPlan& plan,
                                  const std::string& key, std::int64_t otherHost) {
    // Only 200 and 202 produce an Information message; every other status is an Error saying
    // nothing was marked as submitted.
    switch (status) {
    case 200:
    case 202: return UserMessage::Information(kIndexNowTitle, Received(status, count, plan, otherHost));
    case 400:
        return UserMessage::Error(kIndexNowTitle,
                                  VARNOLT_TR("IndexNow", "The search engines refused the request as badly formed (HTTP "
                                                         "400). Nothing was marked as submitted."));
    case 403:
        return UserMessage::Error(kIndexNowTitle,
                                  Words(VARNOLT_TR("IndexNow", "The search engines found no valid key (HTTP 403): the "
                                                               "file %1 must hold the key %2. Upload the key file into "
                                                               "the site's root folder and try again. Nothing was "
                                                               "marked as submitted."),
                                        plan.keyLocation, key));
    case 422:
        return UserMessage::Error(kIndexNowTitle,
                                  Words(VARNOLT_TR("IndexNow", "The search engines refused the URLs (HTTP 422): they "
                                                               "must all lie on %1, and the key must match the "
                                                               "protocol. Nothing was marked as submitted."),
                                        plan.host));
    case 429:
        return UserMessage::Error(kIndexNowTitle,
                                  VARNOLT_TR("IndexNow", "The search engines ask for fewer requests (HTTP 429 Too Many "
                                                         "Requests). Try again later. Nothing was marked as "
                                                         "submitted."));
    default: {
        std::string answer = "HTTP " + std::to_string(status);
        if (!reason.empty()) answer += " " + reason;
        return UserMessage::Error(
            kIndexNowTitle,
            Words(VARNOLT_TR("IndexNow", "The search engines answered %1. Nothing was marked as submitted."), answer));
    }
    }
}

IndexNowRun::IndexNowRun(DorvaneProject& project) : IndexNowRun(project, Settings{}) {}

IndexNowRun::IndexNowRun(DorvaneProject& project, Settings settings)
    : project_(project), settings_(std::move(settings)) {}

std::optional<UserMessage> IndexNowRun::Start() {
    // A second Start does nothing and returns no message.
    if (started_) return std::nullopt;
    started_ = true;
    // Today is fixed at the start, so the stored day is the start day even if the sending crosses
    // midnight.
    if (settings_.today.empty()) settings_.today = TodayText();
    key_ = EnsureIndexNowKey(project_);
    endpoint_ = IndexNowEndpointOf(project_);
    plan_ = PlanIndexNow(project_, key_);
    // Only this case returns a message from Start. The nothing-changed case below finishes as a
    // success yet returns nullopt.
    if (plan_.keyLocation.empty()) {
        Finish(UserMessage::Warning(kIndexNowTitle, VARNOLT_TR("IndexNow", "The sitemap holds no http or https page "
                                                                           "to tell the search engines about.")),
               false);
        return outcome_;
    }
    if (plan_.urls.empty()) {
        Finish(UserMessage::Information(kIndexNowTitle,
                                        Words(VARNOLT_TR("IndexNow", "No page changed since the last submission (%1); "
                                                                     "the search engines were not notified."),
                                              plan_.since)),
               true);
        return std::nullopt;
    }
    Publish();
    return std::nullopt;
}

bool IndexNowRun::Step(const StepBudget& budget) {
    // Before Start or after Finish, Step reports the run as done.
    if (!started_ || over_) return true;
    BudgetMeter meter(budget);
    CurlTransfer transfer;
    TransferOptions options;
    options.userAgent = std::string("SiteMapVarnoltBot/") + kVersion;
    options.timeoutMs = settings_.timeoutMs;
    options.maxRedirects = 0;
    // Redirects are refused and the answer body is capped at 1 MiB.
    options.maxBodyBytes = std::size_t{1} << 20;
    options.resolveHosts = settings_.resolveHosts;
    options.stop = StopToken();
    while (next_ < plan_.urls.size()) {
        if (StopRequested()) {
            Finish(UserMessage::Warning(kIndexNowTitle,
                                        Counted(VARNOLT_TR_N("IndexNow", "Stopped: %Ln URL(s) sent; nothing was "
                                                                         "marked as submitted."),
                                                AsCount(submitted_))),
                   false);
            return true;
        }
        // With 25,000 URLs the batches are 10000, 10000 and 5000, one POST each.
        const std::size_t count = std::min(kIndexNowBatchSize, plan_.urls.size() - next_);
        const TransferResult answer = transfer.PerformPost(
            endpoint_, options, IndexNowRequestBody(plan_, key_, next_, count), "application/json; charset=utf-8");
        // A stopped transfer loops back to the StopRequested check, which ends the run.
        if (answer.stopped) continue;
        if (answer.curlCode != 0) {
            Finish(UserMessage::Error(kIndexNowTitle,
                                      Words(VARNOLT_TR("IndexNow", "Could not reach the IndexNow endpoint %1: %2. "
                                                                   "Nothing was marked as submitted."),
                                            endpoint_, answer.Description())),
                   false);
            return true;
        }
        // The last accepted status (200 or 202) chooses the wording of the final message.
        lastStatus_ = answer.status;
        if (!IndexNowAccepted(answer.status)) {
            Finish(IndexNowAnswerMessage(answer.status, answer.reason, count, plan_, key_), false);
            return true;
        }
        next_ += count;
        submitted_ += count;
        Publish();
        // After the budget meter fills, the loop breaks and returns false, so the next Step
        // continues from next_.
        if (meter.Count()) break;
    }
    if (next_ < plan_.urls.size()) return false;
    // The last submission day moves only once every batch has been accepted.
    project_.SetIndexNowLastSubmission(settings_.today);
    Finish(IndexNowAnswerMessage(lastStatus_, "", submitted_, plan_, key_, plan_.otherHost), true);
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
    // queued is the number of URLs not yet sent.
    snapshot.queued = static_cast<std::int64_t>(plan_.urls.size() - next_);
    snapshot.finished = over_;
    snapshot.progress =
        Counted(VARNOLT_TR_N("Progress", "Notifying the search engines (IndexNow): %Ln URL(s) of %L1 sent"),
                AsCount(submitted_), plan_.urls.size());
    PublishProgress(std::move(snapshot));
}

} // namespace varnolt

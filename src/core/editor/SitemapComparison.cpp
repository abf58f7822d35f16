/*
 * Compares a published sitemap, read from a web address or a local file, against the project's
 * site map items, and explains each published URL the project lacks. After Start,
 * PublishedSitemapCheck moves through phases driven by repeated Step calls. While Reading, it
 * walks the sitemap files through the fetcher; Compare then keys both sides with UrlKey and queues
 * the unexplained URLs; while Checking, it fetches those URLs one per step through the page
 * checker, obeying robots.txt and its crawl delay. Each step publishes a progress snapshot. The
 * finished result feeds HighlightMissingFromPublished and ComparisonReport, and Why turns each
 * reason into text.
 */
#include "editor/SitemapComparison.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <unordered_set>

#include "Version.h"
#include "collect/AdmissionRules.h"
#include "collect/PageDirectives.h"
#include "net/UrlKey.h"
#include "net/UrlParts.h"
#include "sitemaps/SitemapFetch.h"
#include "text/Charset.h"
#include "text/FileBytes.h"
#include "text/Format.h"
#include "text/TextUtil.h"

namespace varnolt {

namespace {

constexpr const char* kCRLF = "\r\n";
// A robots.txt Crawl-delay above this is held to it.
constexpr double kMaxCrawlDelaySeconds = 30.0;

// An rfind from position 0 can only match at the start, which makes this a prefix test.
bool StartsWith(const std::string& text, std::string_view prefix) { return text.rfind(prefix, 0) == 0; }

// What a crawler's failure reason says about the page.
void ReasonFromFailure(const std::string& reason, PublishedOnlyURL& entry) {
    // The whole reason is kept as the detail unless a redirect branch below replaces it.
    entry.detail = reason;
    if (StartsWith(reason, "HTTP 404") || StartsWith(reason, "HTTP 410")) {
        entry.why = MissingReason::NotFound;
    } else if (StartsWith(reason, "Redirected off the site to ")) {
        entry.why = MissingReason::Redirects;
        // 27 is the length of "Redirected off the site to ", so only the target address remains.
        entry.detail = reason.substr(27);
    } else if (StartsWith(reason, "Redirected to ")) {
        entry.why = MissingReason::Redirects;
        entry.detail = reason.substr(14);
    } else if (StartsWith(reason, "Blocked by robots.txt") || StartsWith(reason, "Matches avoid pattern") ||
               StartsWith(reason, "Exceeds maximum length") || StartsWith(reason, "Dynamic URL") ||
               StartsWith(reason, "Not an http")) {
        entry.why = MissingReason::Excluded;
    } else {
        // Any other reason, an HTTP 500 for example, counts as a fetch failure.
        entry.why = MissingReason::FetchFailed;
    }
}

void ReasonFromNote(const CrawlNote& note, PublishedOnlyURL& entry) {
    // Reasons taken from the project's crawl notes carry this flag; those CheckOne finds do not.
    entry.fromCollection = true;
    switch (note.kind) {
    // A failure returns at once, so the detail set by ReasonFromFailure, possibly trimmed to a
    // redirect target, is not overwritten below.
    case CrawlNoteKind::Failed: ReasonFromFailure(note.detail, entry); return;
    case CrawlNoteKind::Redirect: entry.why = MissingReason::Redirects; break;
    case CrawlNoteKind::NoIndex: entry.why = MissingReason::NoIndex; break;
    case CrawlNoteKind::Canonical: entry.why = MissingReason::CanonicalElsewhere; break;
    case CrawlNoteKind::Excluded: entry.why = MissingReason::Excluded; break;
    }
    entry.detail = note.detail;
}

} // namespace

UserText PublishedOnlyURL::Why() const {
    switch (why) {
    case MissingReason::NotFound: return Words(VARNOLT_TR("Comparison", "not found (%1)"), detail);
    case MissingReason::Redirects: return Words(VARNOLT_TR("Comparison", "redirects to %1"), detail);
    case MissingReason::NoIndex:
        // Only the detail "header" names the header; any other detail, such as "meta" from
        // CheckOne, names the meta tag.
        return detail == "header" ? VARNOLT_TR("Comparison", "noindex (X-Robots-Tag header)")
                                  : VARNOLT_TR("Comparison", "noindex (robots meta tag)");
    case MissingReason::CanonicalElsewhere: return Words(VARNOLT_TR("Comparison", "canonical elsewhere: %1"), detail);
    case MissingReason::Excluded: return Words(VARNOLT_TR("Comparison", "left out by the project's rules: %1"), detail);
    case MissingReason::NotLinked: return VARNOLT_TR("Comparison", "not linked from anywhere the crawl reached");
    case MissingReason::FetchFailed: return Words(VARNOLT_TR("Comparison", "could not be fetched: %1"), detail);
    case MissingReason::NotChecked: return Words(VARNOLT_TR("Comparison", "not checked (%1)"), detail);
    }
    // Reached only for a value outside the listed reasons.
    return {};
}

PageChecker MakeHttpPageChecker(TransferOptions options) {
    // maxRedirects is set to 0 so that a 3xx answer is handled below, with its redirect URL as the
    // location.
    options.maxRedirects = 0;
    // The transfer is shared by every copy of the returned function.
    auto transfer = std::make_shared<CurlTransfer>();
    return [transfer, options](const std::string& url) {
        PageCheck check;
        TransferResult r = transfer->Perform(url, options);
        check.status = r.status;
        check.headers = std::move(r.indexing);
        // A curl error, overCap or a stop leaves answered false, with the description as the
        // error.
        if (r.curlCode != 0 || r.overCap || r.stopped) {
            check.error = r.Description();
            return check;
        }
        check.answered = true;
        if (r.status >= 300 && r.status < 400) {
            check.location = r.redirectURL;
        } else if (r.status < 300) {
            check.text = DecodePageText(r.body, r.contentType);
        } else {
            check.error = r.Description();
        }
        return check;
    };
}

PublishedSitemapCheck::PublishedSitemapCheck(const DorvaneProject& project, std::string source, ComparisonLimits limits,
                                             SitemapFetcher fetcher, PageChecker checker)
    : project_(project), source_(std::move(source)), limits_(limits), fetcher_(std::move(fetcher)),
      checker_(std::move(checker)) {
    // transfer_ is set up before the default fetcher and checker are made, because both are built
    // from it.
    transfer_.userAgent = std::string(kCrawlerProductToken) + "/" + kVersion;
    transfer_.stop = StopToken();
    if (!fetcher_) fetcher_ = MakeHttpSitemapFetcher(transfer_, limits_.walk.file);
    if (!checker_) checker_ = MakeHttpPageChecker(transfer_);
}

std::optional<UserMessage> PublishedSitemapCheck::Start() {
    // A second Start is ignored, even after the check has finished.
    if (phase_ != Phase::Idle) return std::nullopt;
    const std::string source(TrimSpaces(source_));
    if (source.empty()) return UserMessage::Warning(kCompareTitle, kCompareNoSource);
    // The result is reset only once the source is known to be non-blank.
    result_ = SitemapComparison{};
    result_.source = source;
    walk_ = std::make_unique<SitemapWalk>(limits_.walk);
    // A web address is fetched by the walk; anything else is read as a file and handed in as
    // content.
    if (IsWebURL(source)) {
        walk_->AddLocation(source);
    } else {
        std::string bytes;
        std::string error;
        // A gzip file may unpack to the protocol's 50 MB; the file itself is
        // held to that too.
        if (!ReadFileBytes(source, limits_.walk.file.maxFileBytes, &bytes, &error))
            return UserMessage::Error(
                kCompareTitle, Words(VARNOLT_TR("SitemapComparison", "The sitemap file could not be read: %1"), error));
        walk_->AddContent(source, bytes);
    }
    phase_ = Phase::Reading;
    Publish();
    return std::nullopt;
}

bool PublishedSitemapCheck::Step(const StepBudget& budget) {
    // Idle and Done report finished without doing any work.
    if (phase_ == Phase::Idle || phase_ == Phase::Done) return true;
    BudgetMeter meter(budget);
    // Each pass does one unit of work, either a walk step or a page check, and then charges the
    // meter.
    while (!meter.Spent() && phase_ != Phase::Done) {
        if (StopRequested()) {
            // A stop while reading ends the run with no comparison, keeping the problems met so
            // far.
            if (phase_ == Phase::Reading) {
                failure_ = UserMessage::Warning(kCompareTitle,
                                                VARNOLT_TR("SitemapComparison", "The comparison was stopped before the "
                                                                                "published sitemap was read."));
                result_.problems = walk_->Problems();
                phase_ = Phase::Done;
                break;
            }
            // A stop while checking marks every queued URL not yet checked, and moves checked_ to
            // the end so that the progress shows nothing left.
            for (; checked_ < toCheck_.size(); ++checked_) {
                PublishedOnlyURL& entry = result_.publishedOnly[toCheck_[checked_]];
                entry.why = MissingReason::NotChecked;
                entry.detail = "the comparison was stopped";
            }
            phase_ = Phase::Done;
            break;
        }
        if (phase_ == Phase::Reading) {
            // The walk returns false when it has nothing left to do. Compare then moves to
            // Checking or, on failure, straight to Done.
            if (!walk_->Step(fetcher_)) Compare();
        } else if (checked_ < toCheck_.size()) {
            // checked_ is advanced before CheckOne runs on the entry it indexed.
            CheckOne(result_.publishedOnly[toCheck_[checked_++]]);
        }
        // This also ends a run with nothing queued, in the same pass in which Compare ran.
        if (phase_ == Phase::Checking && checked_ >= toCheck_.size()) phase_ = Phase::Done;
        meter.Count();
    }
    Publish();
    return phase_ == Phase::Done;
}

void PublishedSitemapCheck::Compare() {
    result_.problems = walk_->Problems();
    // Without the sitemap asked for, or when nothing of it could be read,
    // there is nothing to compare: every item would look missing.
    if (walk_->FilesSeen().empty() || (walk_->Urls().empty() && !walk_->Problems().empty())) {
        const TextArg why = walk_->Problems().empty() ? TextArg(VARNOLT_TR("SitemapComparison", "nothing was read"))
                                                      : TextArg(walk_->Problems().front().reason);
        failure_ = UserMessage::Error(
            kCompareTitle, Words(VARNOLT_TR("SitemapComparison", "The published sitemap could not be read: %1"), why));
        phase_ = Phase::Done;
        return;
    }

    std::unordered_set<std::string> published;
    std::vector<std::string> order;
    for (const SitemapUrlFound& found : walk_->Urls()) {
        // URLs that share a UrlKey count once, under the spelling seen first.
        std::string key = UrlKey(found.entry.loc);
        if (published.insert(key).second) order.push_back(found.entry.loc);
    }
    result_.publishedCount = order.size();

    std::unordered_set<std::string> inProject;
    const auto& items = project_.SiteMap().All();
    for (const auto& item : items)
        if (item) inProject.insert(UrlKey(item->URL()));
    // Positions are 1-based like Items(); empty slots are skipped but still take up their number.
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i] && !published.count(UrlKey(items[i]->URL())))
            result_.missingFromPublished.push_back(static_cast<std::int32_t>(i + 1));
    }

    std::unordered_map<std::string, const CrawlNote*> notes;
    // When several notes share one key, emplace keeps the first.
    for (const CrawlNote& note : project_.CrawlNotes()) notes.emplace(UrlKey(note.url), &note);
    for (const std::string& url : order) {
        const std::string key = UrlKey(url);
        if (inProject.count(key)) continue;
        PublishedOnlyURL entry;
        entry.url = url;
        if (const auto it = notes.find(key); it != notes.end()) {
            ReasonFromNote(*it->second, entry);
        } else if (toCheck_.size() < limits_.maxChecks) {
            toCheck_.push_back(result_.publishedOnly.size());
        } else {
            // Past maxChecks, an entry gets only a detail saying why it went unchecked.
            entry.detail = "more than " + FormatCount(static_cast<std::int64_t>(limits_.maxChecks)) + " pages to fetch";
        }
        result_.publishedOnly.push_back(std::move(entry));
    }
    phase_ = Phase::Checking;
}

bool PublishedSitemapCheck::RobotsAllow(const std::string& url) {
    // When the project does not obey robots.txt, or the URL has no robots address, every URL is
    // allowed.
    if (!project_.LiveObeyRobots()) return true;
    const std::string robotsURL = RobotsURLFor(url);
    if (robotsURL.empty()) return true;
    auto it = robots_.find(robotsURL);
    // Each robots.txt is loaded once and cached by its address. Its Crawl-delay can only raise the
    // shared delay, which is held to 30 seconds: 120 gives 30, and a later 5 leaves it at 30.
    if (it == robots_.end()) {
        RobotsTxt rules = LoadRobotsTxt(robotsURL, kCrawlerProductToken, transfer_);
        if (auto delay = rules.CrawlDelay())
            crawlDelay_ = std::max(crawlDelay_, std::min(*delay, kMaxCrawlDelaySeconds));
        it = robots_.emplace(robotsURL, std::move(rules)).first;
    }
    return it->second.IsAllowed(RobotsPathOf(url));
}

void PublishedSitemapCheck::WaitForCrawlDelay() {
    // The first fetch waits for nothing; each later one waits until the delay has passed since the
    // previous fetch.
    if (crawlDelay_ > 0 && lastFetch_) {
        const auto due = *lastFetch_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                           std::chrono::duration<double>(crawlDelay_));
        // The mutex and the condition variable exist only for this wait. With a predicate that is
        // never true, the wait ends at the due time or as soon as a stop is requested.
        std::mutex mutex;
        std::unique_lock<std::mutex> lock(mutex);
        std::condition_variable_any().wait_until(lock, StopToken(), due, [] { return false; });
    }
    // The time is taken after the wait, so the next delay counts from this fetch.
    lastFetch_ = std::chrono::steady_clock::now();
}

void PublishedSitemapCheck::CheckOne(PublishedOnlyURL& entry) {
    // The address form and the robots rules are checked before any waiting, so a URL they settle
    // costs no delay and no fetch.
    if (!IsWebURL(entry.url)) {
        entry.why = MissingReason::FetchFailed;
        entry.detail = "not an http or https address";
        return;
    }
    if (!RobotsAllow(entry.url)) {
        entry.why = MissingReason::Excluded;
        entry.detail = "Blocked by robots.txt";
        return;
    }
    WaitForCrawlDelay();
    // A stop during the wait leaves the URL unchecked instead of fetching it.
    if (StopRequested()) {
        entry.why = MissingReason::NotChecked;
        entry.detail = "the comparison was stopped";
        return;
    }
    const PageCheck page = checker_(entry.url);
    if (!page.answered) {
        // A failed answer after a stop counts as unchecked, not as a fetch failure.
        entry.why = StopRequested() ? MissingReason::NotChecked : MissingReason::FetchFailed;
        entry.detail = StopRequested() ? "the comparison was stopped" : page.error;
        return;
    }
    if (page.status == 404 || page.status == 410) {
        entry.why = MissingReason::NotFound;
        entry.detail = page.error;
        return;
    }
    // The default checker does not follow redirects, so a 3xx answer ends here with its target, or
    // with a phrase when no target was named.
    if (page.status >= 300 && page.status < 400) {
        entry.why = MissingReason::Redirects;
        entry.detail = page.location.empty() ? "an address it does not name" : page.location;
        return;
    }
    if (page.status >= 400) {
        entry.why = MissingReason::FetchFailed;
        entry.detail = page.error;
        return;
    }
    // Only an answer below 300 reaches this point, and its directives are read from its text and
    // headers.
    const PageDirectives directives =
        ReadPageDirectives(page.text, page.headers, entry.url, project_.RespectCanonical());
    if (directives.NoIndex()) {
        entry.why = MissingReason::NoIndex;
        entry.detail = directives.noindexMeta ? "meta" : "header";
        return;
    }
    if (directives.canonical == CanonicalKind::Elsewhere) {
        entry.why = MissingReason::CanonicalElsewhere;
        entry.detail = directives.canonicalURL;
        return;
    }
    // The ignore patterns and extensions are read from the project again for each URL checked.
    const AdmissionRules rules(project_.IgnoreURLs(), project_.ValidExtensions());
    if (const std::string* pattern = rules.MatchingIgnore(entry.url)) {
        entry.why = MissingReason::Excluded;
        entry.detail = "the ignore pattern " + *pattern;
        return;
    }
    if (!rules.HasValidLiveExtension(entry.url)) {
        entry.why = MissingReason::Excluded;
        entry.detail = "an extension the project does not list";
        return;
    }
    entry.why = MissingReason::NotLinked;
}

void PublishedSitemapCheck::Publish() {
    ProgressSnapshot snapshot;
    // Reading reports files and URLs read; every other phase, Done included, reports the checking
    // counts.
    snapshot.finished = phase_ == Phase::Done;
    if (phase_ == Phase::Reading) {
        snapshot.progress = kCompareReadingLabel;
        snapshot.done = static_cast<std::int64_t>(walk_->FilesRead());
        snapshot.collected = Words(kCompareFilesReadLabel, snapshot.done);
        snapshot.remaining = Words(kCompareURLsReadLabel, walk_->Urls().size());
    } else {
        snapshot.progress = VARNOLT_TR("Progress", "Checking URLs Missing from This Project...");
        snapshot.done = static_cast<std::int64_t>(checked_);
        // min keeps the unsigned subtraction from wrapping.
        snapshot.queued = static_cast<std::int64_t>(toCheck_.size() - std::min(checked_, toCheck_.size()));
        snapshot.collected = Words(VARNOLT_TR("Progress", "URLs Checked So Far: %L1"), snapshot.done);
        snapshot.remaining = Words(VARNOLT_TR("Progress", "URLs Left to Check: %L1"), snapshot.queued);
    }
    PublishProgress(std::move(snapshot));
}

std::string DefaultPublishedSitemap(const DorvaneProject& project) {
    std::string base = project.LiveStartURL();
    // Falls back to the first item's URL when the start URL is not a web address or has no robots
    // address.
    if (!IsWebURL(base) || RobotsURLFor(base).empty()) {
        const SiteMapItemPtr first = project.SiteMap().Items(1);
        base = first ? first->URL() : std::string();
    }
    const std::string robots = RobotsURLFor(base);
    if (robots.empty()) return {};
    // The last ten characters of the robots address give way to "sitemap.xml", so the sitemap is
    // looked for beside it.
    return robots.substr(0, robots.size() - 10) + "sitemap.xml";
}

HighlightResult HighlightMissingFromPublished(const cvSiteMap& siteMap, const SitemapComparison& comparison) {
    HighlightResult result;
    // One mark per item, all cleared at first; positions outside the list are skipped and not
    // counted.
    result.marks.assign(static_cast<std::size_t>(siteMap.Count()), 0);
    for (const std::int32_t position : comparison.missingFromPublished) {
        if (position < 1 || static_cast<std::size_t>(position) > result.marks.size()) continue;
        result.marks[static_cast<std::size_t>(position - 1)] = 1;
        ++result.count;
    }
    const auto records = static_cast<std::int32_t>(result.marks.size());
    result.statusText =
        MatchShareText(VARNOLT_TR_N("EditorStatus", "%n item(s) (%1%) highlighted that are missing "
                                                    "from your published sitemap.  %2 URLs of the "
                                                    "published sitemap are not in this list."),
                       result.count, records, static_cast<std::int64_t>(comparison.publishedOnly.size()));
    return result;
}

Report ComparisonReport(const SitemapComparison& comparison, const cvSiteMap& siteMap) {
    Report report;
    // Every line except the "Why: " label goes through this helper, in black, and bold only where
    // asked.
    auto line = [&](const auto& text, bool bold = false) { report.AddReportLine(text, kReportBlack, true, bold); };
    line(Words(VARNOLT_TR("Comparison", "Comparison with the Published Sitemap: %1"), comparison.source), true);
    line("-");
    line(Counted(VARNOLT_TR_N("Comparison", "%Ln URLs are listed in the published sitemap."),
                 static_cast<std::int64_t>(comparison.publishedCount)));
    line(Counted(VARNOLT_TR_N("Comparison", "%Ln URLs of the published sitemap are not in this project."),
                 static_cast<std::int64_t>(comparison.publishedOnly.size())));
    line(Counted(VARNOLT_TR_N("Comparison", "%Ln URLs of this project are missing from the published sitemap."),
                 static_cast<std::int64_t>(comparison.missingFromPublished.size())));
    line("-");
    line("");
    if (!comparison.publishedOnly.empty()) {
        line(VARNOLT_TR("Comparison", "In the Published Sitemap, Not in This Project:"));
        line("-");
        for (const PublishedOnlyURL& entry : comparison.publishedOnly) {
            line(entry.url);
            report.AddReportLine(VARNOLT_TR("Comparison", "Why: "), kReportBlack, false, false);
            line(entry.Why());
            line("");
        }
        line("");
        line("-");
    }
    if (!comparison.missingFromPublished.empty()) {
        // The missing URLs are joined with CRLF into one report line; positions with no item are
        // left out.
        std::string list;
        for (const std::int32_t position : comparison.missingFromPublished) {
            if (const SiteMapItemPtr item = siteMap.Items(position)) list.append(item->URL()).append(kCRLF);
        }
        line(VARNOLT_TR("Comparison", "In This Project, Missing from the Published Sitemap:"));
        line("-");
        line(list);
        line("-");
    }
    if (!comparison.problems.empty()) {
        // The problems heading is the only red line in the report.
        report.AddReportLine(VARNOLT_TR("Comparison", "Problems Reading the Published Sitemap:"), kReportRed, true,
                             false);
        line("-");
        for (const SitemapProblem& problem : comparison.problems) {
            // With its line end written out, a name like "-" stays a name.
            report.AddReportLine(problem.sitemap + kCRLF, kReportBlack, false, false);
            line(problem.reason);
        }
        line("");
        line("-");
    }
    return report;
}

} // namespace varnolt

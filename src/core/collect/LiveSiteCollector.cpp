/*
 * Crawls a live site page by page to fill the run's site map list. Open checks the start URL,
 * resets every per-run record and sets up the SpiderCrawler. Collect then calls CrawlOnePage until
 * the crawl ends or the budget meter asks it to yield. Each step fetches through the crawler,
 * reads the page's indexing directives, records where newly queued URLs were found, and either
 * admits the page or notes why it was left out. When the queue empties, the site's own sitemaps
 * may queue more URLs. EndCrawl hands the notes to the project, and WriteSections writes the
 * failure and exclusion lists.
 */
#include "collect/LiveSiteCollector.h"

#include <optional>
#include <string_view>

#include "collect/PageDirectives.h"
#include "collect/ReportTexts.h"
#include "model/LinkSource.h"
#include "net/HtmlLinks.h"
#include "net/HttpClient.h"
#include "text/Case.h"
#include "text/Format.h"
#include "text/PageTags.h"
#include "text/TextUtil.h"
#include "text/UrlText.h"

namespace varnolt {

namespace {
// Line end used between entries of the header-noindex list, which is kept as one plain string
// rather than a Report.
constexpr const char* kCRLF = "\r\n";

// A crawl limit setting; a text that is no such number stands for the default.
long CrawlLimit(const std::string& text, const char* defaultText) {
    // The result is narrowed to long, the type of maxPages_ and of the crawler's depth and
    // query-variant limits.
    return static_cast<long>(LimitSetting(text, defaultText));
}
} // namespace

// The client sits in a shared_ptr, so every copy of the returned std::function shares one
// HttpClient. Each call points it at the new URL and fetches, reusing the same client and its stop
// token.
PageFetcher MakeHttpPageFetcher(std::stop_token stop) {
    auto client = std::make_shared<HttpClient>();
    client->SetStopToken(std::move(stop));
    return [client](const std::string& url) {
        client->SetURL(url);
        return client->Fetch();
    };
}

// A null crawler or fallback is replaced by the default. The fallback takes its stop token from
// the base CollectionRun, which is already built when these member initialisers run.
LiveSiteCollector::LiveSiteCollector(DorvaneProject& project, RunEnvironment env,
                                     std::unique_ptr<SpiderCrawler> crawler, PageFetcher fallback)
    : CollectionRun(project, CollectorKind::Live, std::move(env)), project_(project),
      crawler_(crawler ? std::move(crawler) : MakeSpiderCrawler()),
      fallback_(fallback ? std::move(fallback) : MakeHttpPageFetcher(StopToken())) {
    // The base run calls WriteSections when it writes the report. The hook captures this, so it
    // must not be kept past the collector's life.
    SetSectionsHook([this](Report& report) { WriteSections(report); });
}

std::optional<UserMessage> LiveSiteCollector::Open() {
    std::string start = project_.LiveStartURL();
    const std::size_t p = start.find("//");
    if (p == std::string::npos) return UserMessage::Error(kLiveBadStartURLTitle, kLiveBadStartURL);
    if (start.find('/', p + 2) == std::string::npos) start += '/';
    // The renderer is located before the mended URL is stored, so a refusal for a missing renderer
    // leaves the project's LiveStartURL untouched.
    render_ = ProjectRenderSettings(project_);
    if (render_) {
        if (auto missing = LocateRenderer(*render_)) return missing;
    }
    project_.SetLiveStartURL(start);
    startURL_ = start;

    RunProgress& progress = MutableLabels();
    Begin(Words(report::kStartingAtURL, start));
    // One URL is left at the start: the start URL queued at the end of this method.
    progress.remaining = Words(kLeftToSpiderLabel, 1);
    progress.timeRemaining = kTimeCalculating;
    if (render_) {
        GetReport().AddReportLine(RenderReportLine(*render_), kReportBlack, true, false);
        progress.mode = RenderModeLabel(*render_, 0);
    }
    // The estimate's clock starts here; CrawlOnePage measures elapsed time against this start.
    estimate_.Start(Environment().secondsSinceMidnight());
    estimateSeconds_ = -1;
    // queued_, rememberedQueue_ (L) and rememberedFailed_ (F) start at one queued and none failed,
    // matching the single start URL added below. CrawlOnePage compares the crawler's lists against
    // L and F to find which queue and failure entries each step added.
    queued_ = 1;
    rules_.emplace(project_.IgnoreURLs(), project_.ValidExtensions());
    changeFreq_ = project_.LiveUpdateFreq();
    SetCaseSensitive(project_.LiveCaseSensitive());
    foundOn_.Clear();
    failureSources_.clear();
    invalidList_.Clear();
    rememberedQueue_ = 1;
    rememberedFailed_ = 0;
    // An unreadable page limit falls back to the default text. CrawlOnePage and ReadSiteSitemaps
    // stop once counters.admitted reaches it.
    maxPages_ = CrawlLimit(project_.LiveMaxPages(), kDefaultLiveMaxPages);
    pageLimitReached_ = false;
    respectCanonical_ = project_.RespectCanonical();
    // Waiting holds sitemap reading until the link queue first runs empty; Off keeps
    // ReadSiteSitemaps from ever starting.
    sitemapPhase_ = project_.LiveReadSitemaps() ? SitemapPhase::Waiting : SitemapPhase::Off;
    sitemapWalk_.reset();
    sitemapProblems_.clear();
    sitemapOrigin_.clear();
    notes_.clear();
    canonicalList_.Clear();
    otherHostList_.Clear();
    conflictList_.Clear();
    headerNoindexList_.clear();
    sitemapOnlyList_.Clear();

    // An unparsable maximum URL length becomes 100. Ignore patterns become avoid patterns after
    // Initialise and before the start URL is queued.
    crawler_->SetMaxURLLength(ParseMaxURLLength(project_.LiveMaxURLLength()).value_or(100));
    crawler_->SetIgnoreDynamic(project_.LiveIgnoreDynamic());
    crawler_->Reset();
    crawler_->SetStopToken(StopToken());
    crawler_->SetRendering(render_);
    crawler_->SetMaxDepth(CrawlLimit(project_.LiveMaxDepth(), kDefaultLiveMaxDepth));
    crawler_->SetMaxQueryVariants(CrawlLimit(project_.LiveMaxQueryVariants(), kDefaultLiveMaxQueryVariants));
    crawler_->Initialise(BaseDomain(start));
    for (const std::string& entry : rules_->IgnoreList()) crawler_->AddAvoidPattern(entry);
    crawler_->AddURL(start);

    // robots.txt is fetched only when the project obeys robots rules, and only after the start URL
    // is queued.
    if (project_.LiveObeyRobots()) {
        GetReport().AddReportLine(report::kFetchingRobots, kReportBlack, true, false);
        progress.progress = VARNOLT_TR("Progress", "Fetching robots.txt...");
        crawler_->FetchRobots();
    }
    // CrawlOnePage returns false at once while this flag is unset, and EndCrawl clears it again.
    crawling_ = true;
    return std::nullopt;
}

// Each non-empty area link is resolved against the page URL. It is queued only when it is on the
// same host and still unknown to the crawler, so a repeated link is queued once.
void LiveSiteCollector::QueueAreaLinks(const std::string& pageText, const std::string& pageURL) {
    for (const std::string& link : AreaLinks(pageText)) {
        if (link.empty()) continue;
        const std::string url = ResolveURL(link, pageURL);
        if (IsSameHost(url, pageURL) && !crawler_->IsKnown(url)) crawler_->AddURL(url);
    }
}

void LiveSiteCollector::Note(const std::string& url, CrawlNoteKind kind, std::string detail) {
    notes_.push_back({url, kind, std::move(detail)});
}

// Clearing crawling_ makes later CrawlOnePage calls return false. Every failed URL is noted with
// its reason before the notes move to the project.
void LiveSiteCollector::EndCrawl() {
    crawling_ = false;
    for (std::size_t i = 0; i < crawler_->FailedCount(); ++i)
        Note(crawler_->FailedItem(i), CrawlNoteKind::Failed, crawler_->FailedReason(i));
    project_.SetCrawlNotes(std::move(notes_));
    // The moved-from vector is cleared so it is surely empty before any later Note.
    notes_.clear();
    Report& report = GetReport();
    // The page-limit line gives the limit and how many URLs were still queued when it was reached.
    if (pageLimitReached_) {
        report.AddReportLine(Words(report::kPageLimit, maxPages_, static_cast<std::int64_t>(crawler_->ToDoCount())),
                             kReportRed, true, true);
    }
    if (crawler_->DepthLimitReached()) {
        report.AddReportLine(Words(report::kDepthLimit, CrawlLimit(project_.LiveMaxDepth(), kDefaultLiveMaxDepth)),
                             kReportRed, true, true);
    }
    ReportQueryVariantsLeftOut(report);
    // The failed count covers the crawler's whole failed list, including URLs that failed in steps
    // that fetched nothing.
    Counters().failed = static_cast<std::int64_t>(crawler_->FailedCount());
}

void LiveSiteCollector::ReportQueryVariantsLeftOut(Report& report) {
    // Each entry pairs a path with how many of its URLs were left out. The first line gives their
    // sum together with the project's query-variant limit.
    const auto leftOut = crawler_->QueryVariantsLeftOut();
    if (leftOut.empty()) return;
    std::int64_t urls = 0;
    for (const auto& [path, count] : leftOut) urls += count;
    report.AddReportLine(
        Words(report::kQueryLimit, urls, CrawlLimit(project_.LiveMaxQueryVariants(), kDefaultLiveMaxQueryVariants)),
        kReportRed, true, true);
    // The pages named, the first few enough to find the trap.
    constexpr std::size_t kNamed = 20;
    std::size_t named = 0;
    for (const auto& [path, count] : leftOut) {
        // named++ compares before counting, so entries 0 to 19 are written and the twenty-first
        // breaks the loop. With 25 paths, 20 are named and the line below tells of 5 more.
        if (named++ == kNamed) break;
        report.AddReportLine(Words(report::kQueryLimitPage, path, count), kReportBlack, true, false);
    }
    if (leftOut.size() > kNamed)
        report.AddReportLine(Words(report::kQueryLimitMorePages, static_cast<std::int64_t>(leftOut.size() - kNamed)),
                             kReportBlack, true, false);
    report.AddReportLine("", kReportBlack, true, false);
}

// Returns true when the crawl is over, or false when the meter counts out and the run must call
// again. A sitemap step counts against the meter like a page does.
bool LiveSiteCollector::Collect(BudgetMeter& meter) {
    while (CrawlOnePage()) {
        if (meter.Count()) return false;
    }
    return true;
}

void LiveSiteCollector::FillProgress(ProgressSnapshot& snapshot) const {
    // estimateSeconds_ stays -1 until the estimate is known.
    snapshot.queued = queued_;
    snapshot.failed = static_cast<std::int64_t>(rememberedFailed_);
    snapshot.estimateSeconds = estimateSeconds_;
}

bool LiveSiteCollector::CrawlOnePage() {
    if (!crawling_) return false;
    // Checks run in order: a stop ends the crawl, an empty queue tries a sitemap step, and a
    // reached page limit ends the crawl before anything is fetched.
    if (StopSeen()) {
        GetReport().AddReportLine(report::kStopComplete, kReportRed, true, true);
        EndCrawl();
        return false;
    }
    if (crawler_->ToDoCount() == 0) {
        if (ReadSiteSitemaps()) return true;
        EndCrawl();
        return false;
    }
    RunProgress& progress = MutableLabels();
    RunCounters& counters = Counters();
    // counters.admitted counts every fetched page, including pages later excluded. The limit
    // therefore bounds fetches, not map entries.
    if (counters.admitted >= maxPages_) {
        pageLimitReached_ = true;
        EndCrawl();
        return false;
    }
    progress.progress = VARNOLT_TR("Progress", "Sitemapping In Progress...");
    // The queue's head is kept for the fallback fetch. The done count is kept so the entries this
    // step took can be counted after CrawlNext.
    const std::string next = crawler_->ToDoItem(0);
    const std::size_t doneBefore = crawler_->DoneCount();
    std::optional<std::string> fetched = crawler_->CrawlNext();

    // New failures: each takes the found-on record of its own URL (one step
    // can fail several queued URLs before it fetches a page).
    auto noteFailures = [&] {
        const std::size_t f = crawler_->FailedCount();
        // Failures past F are new. Each one appends its found-on record, which keeps
        // failureSources_ parallel to the crawler's failed list. Failed URLs leave the queue, so L
        // shrinks by their number but never below zero: with L=4 and two new failures, L becomes
        // 2.
        if (f > rememberedFailed_) {
            const std::size_t added = f - rememberedFailed_;
            for (std::size_t i = rememberedFailed_; i < f; ++i)
                failureSources_.push_back(foundOn_.FindLinkSource(crawler_->FailedItem(i)));
            rememberedQueue_ = rememberedQueue_ > added ? rememberedQueue_ - added : 0;
            rememberedFailed_ = f;
        }
    };
    if (!fetched) {
        // Every remaining URL failed: nothing was fetched, no page is counted.
        noteFailures();
        // With no page fetched, the whole queue counts as remembered, so no entry gets a found-on
        // record from this step.
        rememberedQueue_ = crawler_->ToDoCount();
        queued_ = static_cast<std::int64_t>(rememberedQueue_);
        return true;
    }
    std::string text = std::move(*fetched);
    // The page is recorded under where a redirect within the site led; its
    // found-on record and report lines keep the link as the site wrote it.
    const std::string linkedURL = crawler_->LastRequestedURL();
    // A redirect to another site is not taken up; the page then stays under the URL that was
    // linked.
    const std::string lastURL = IsSameSite(crawler_->LastURL(), linkedURL) ? crawler_->LastURL() : linkedURL;

    // The head's canonical links read with the page, unless the text is
    // another one.
    const std::vector<std::string>* canonicals = crawler_->LastCanonicalLinks();
    PageExtras extras = crawler_->LastExtras();
    // This exact text from the crawler means the request was refused. The page is fetched again
    // from the queued URL with the fallback, and the crawler's canonical links, which belong to
    // the refused answer, are dropped. A throwing fallback leaves an empty page.
    if (text == "<h1>Bad Request</h1>") {
        canonicals = nullptr;
        text.clear();
        try {
            text = fallback_(next);
        } catch (...) {
            text.clear();
        }
        // Images and alternates are reread from the fallback's text, resolved against lastURL.
        extras = ReadPageLinks(text, lastURL).extras;
    }
    QueueAreaLinks(text, lastURL);
    // Canonical links the crawler read from the head are used when present; otherwise the
    // directives are read from the text itself.
    const PageDirectives directives =
        respectCanonical_ && canonicals
            ? ReadPageDirectives(text, crawler_->LastIndexingHeaders(), lastURL, *canonicals)
            : ReadPageDirectives(text, crawler_->LastIndexingHeaders(), lastURL, respectCanonical_);
    // The canonical page is queued like a link found on this one.
    if (respectCanonical_ && directives.canonical == CanonicalKind::Elsewhere &&
        !crawler_->IsKnown(directives.canonicalURL))
        crawler_->AddURL(directives.canonicalURL);
    noteFailures();

    // URLs queued by this step: off-site ones leave the queue, the others
    // remember the page they were found on. They follow the entries that
    // were waiting before, less those the step took (failures are already
    // off L; the page fetched, and entries passed over because a redirect
    // brought their page earlier, are the new done entries).
    const std::size_t taken = crawler_->DoneCount() - doneBefore;
    // Start of the entries this page queued. Example: with L=5 and one entry taken (the page
    // fetched), entries from index 4 on are new. After a removal, i does not advance, because the
    // next entry slides into its place.
    std::size_t i = rememberedQueue_ >= taken ? rememberedQueue_ - taken : 0;
    while (i < crawler_->ToDoCount()) {
        const std::string& queued = crawler_->ToDoItem(i);
        if (!IsSameSite(queued, lastURL)) {
            crawler_->RemoveToDoItem(i);
            continue;
        }
        foundOn_.Add(queued, lastURL);
        ++i;
    }
    // L now covers the whole queue, so the next step looks only at entries queued after it.
    rememberedQueue_ = crawler_->ToDoCount();
    queued_ = static_cast<std::int64_t>(rememberedQueue_);

    ++counters.admitted;
    ShowCollected();
    progress.remaining = Words(kLeftToSpiderLabel, crawler_->ToDoCount());
    if (render_) progress.mode = RenderModeLabel(*render_, crawler_->RenderFailureCount());
    UserText estimate = estimate_.Update(Environment().secondsSinceMidnight(), counters.admitted,
                                         static_cast<std::int64_t>(crawler_->ToDoCount()));
    // An empty update keeps the previous time-remaining label.
    if (!estimate.Empty()) progress.timeRemaining = std::move(estimate);
    // From 31 admitted pages on, the estimate is the average seconds per page times the queue
    // length. For example, 62 seconds for 31 pages with 100 queued gives 2 × 100 = 200 seconds.
    if (counters.admitted >= 31) {
        const double elapsed = Environment().secondsSinceMidnight() - estimate_.StartTime();
        estimateSeconds_ =
            elapsed > 0 ? elapsed / static_cast<double>(counters.admitted) * static_cast<double>(queued_) : -1;
    }

    // A redirect is noted under the linked URL with its target, whatever then happens to the page.
    if (lastURL != linkedURL) Note(linkedURL, CrawlNoteKind::Redirect, lastURL);
    // The first rule that applies decides the page: an ignore pattern, an invalid extension, meta
    // noindex, header noindex, then a canonical link to another page. Meta noindex only adds a
    // note, while header noindex also counts and lists the page.
    if (rules_->IsIgnored(lastURL)) {
        ++counters.ignored;
        Note(lastURL, CrawlNoteKind::Excluded, "an ignore pattern of the project");
        return true;
    }
    if (rules_->HasValidLiveExtension(lastURL)) {
        if (directives.noindexMeta) {
            Note(lastURL, CrawlNoteKind::NoIndex, "meta");
            return true;
        }
        if (directives.noindexHeader) {
            ++counters.noindexHeader;
            headerNoindexList_ += lastURL + kCRLF;
            Note(lastURL, CrawlNoteKind::NoIndex, "header");
            return true;
        }
        if (respectCanonical_) {
            // A canonical link elsewhere leaves the page out. A canonical on another host, or
            // conflicting links, only list the page, and it is still admitted.
            switch (directives.canonical) {
            case CanonicalKind::Elsewhere:
                ++counters.canonicalElsewhere;
                AddListEntry(canonicalList_, lastURL, Words(report::kCanonical, directives.canonicalURL));
                Note(lastURL, CrawlNoteKind::Canonical, directives.canonicalURL);
                return true;
            case CanonicalKind::OtherHost:
                ++counters.canonicalOtherHost;
                AddListEntry(otherHostList_, lastURL, Words(report::kCanonical, directives.canonicalURL));
                break;
            case CanonicalKind::Conflicting:
                AddListEntry(conflictList_, lastURL,
                             Words(report::kCanonicalLinksFrom, directives.canonicalSource, directives.canonicalURL));
                break;
            case CanonicalKind::None:
            case CanonicalKind::Self: break;
            }
        }
        // sitemapOrigin_ is keyed by the URL as queued, which linkedURL is. Such a page is still
        // admitted and is also listed as reached only through that sitemap.
        if (const auto origin = sitemapOrigin_.find(linkedURL); origin != sitemapOrigin_.end()) {
            ++counters.sitemapOnly;
            AddListEntry(sitemapOnlyList_, lastURL, Words(report::kListedIn, origin->second));
        }
        SiteMapItemPtr item = cvSiteMapItem::New();
        item->SetURL(lastURL);
        item->SetChangeFreq(changeFreq_);
        const DateTime modified = crawler_->LastModified();
        // A modification year before 1980 is replaced by today's date.
        item->SetLastMod(modified.Year() < 1980 ? Environment().today() : modified.ToDateText());
        item->SetPriority(5);
        item->SetPageSize(CharacterCount(text));
        item->SetTitle(GetTitleTag(text));
        // The first admitted page is the start page. Every later page takes the found-on record of
        // the URL as linked, not of its redirect target.
        item->SetLinkFoundOn(counters.admitted == 1 ? std::string(kStartPageLinkSource.source)
                                                    : foundOn_.FindLinkSource(linkedURL));
        item->SetKeywords(GetMetaKeywords(text));
        item->SetDescription(GetMetaDescription(text));
        item->SetStatus("OK!");
        item->SetAlternates(std::move(extras.alternates));
        item->SetImages(std::move(extras.images));
        NoteMissingTags(*item);
        RunList().Add(std::move(item));
    } else {
        ++counters.invalidExtensions;
        Note(lastURL, CrawlNoteKind::Excluded, "an extension the project does not list");
        // The list names the URL as linked, with the page its link was found on.
        AddListEntry(invalidList_, linkedURL, Words(report::kLinkedOn, foundOn_.FindLinkSource(linkedURL)));
    }
    return true;
}

void LiveSiteCollector::WriteRenderSection(Report& report) {
    const std::size_t failures = crawler_->RenderFailureCount();
    // Uses the one-failure wording when exactly one page failed in the renderer. When any failed,
    // only the failures FailedInRenderer marks are listed, each with its reason.
    report.AddReportLine(
        Words(failures == 1 ? report::kRenderedOneFailure : report::kRendered, static_cast<std::int64_t>(failures)),
        kReportBlack, true, true);
    if (failures == 0) return;
    report.AddReportLine(report::kRenderErrorsSummary, kReportBlack, true, false);
    report.AddReportLine("-", kReportBlack, true, false);
    for (std::size_t i = 0; i < crawler_->FailedCount(); ++i) {
        if (!crawler_->FailedInRenderer(i)) continue;
        report.AddReportLine(crawler_->FailedItem(i), kReportBlack, true, false);
        report.AddReportLine(Words(report::kReason, crawler_->FailedReasonText(i)), kReportBlack, true, false);
    }
    report.AddReportLine("", kReportBlack, true, false);
    report.AddReportLine("-", kReportBlack, true, false);
}

void LiveSiteCollector::WriteSections(Report& report) {
    if (render_) WriteRenderSection(report);
    const std::size_t failed = crawler_->FailedCount();
    if (failed > 0) {
        report.AddReportLine(report::kSpiderErrorsSummary, kReportBlack, true, false);
        report.AddReportLine("-", kReportBlack, true, false);
        for (std::size_t i = 0; i < failed; ++i) {
            report.AddReportLine(crawler_->FailedItem(i), kReportBlack, true, false);
            // failureSources_ is indexed like the crawler's failed list. A failure without an
            // entry there is written as not found.
            report.AddReportLine(i < failureSources_.size() ? Words(report::kFailedLinkedOn, failureSources_[i])
                                                            : Words(report::kFailedLinkedOn, report::kNotFound),
                                 kReportBlack, true, false);
        }
        report.AddReportLine("", kReportBlack, true, false);
        report.AddReportLine("-", kReportBlack, true, false);

        // Why each URL failed, in the same order.
        report.AddReportLine(report::kSpiderErrorReasons, kReportBlack, true, false);
        report.AddReportLine("-", kReportBlack, true, false);
        for (std::size_t i = 0; i < failed; ++i) {
            const UserText reason = crawler_->FailedReasonText(i);
            report.AddReportLine(crawler_->FailedItem(i), kReportBlack, true, false);
            // A reason whose English text is empty is written as not known.
            report.AddReportLine(reason.English().empty() ? Words(report::kReason, report::kNotKnown)
                                                          : Words(report::kReason, reason),
                                 kReportBlack, true, false);
        }
        report.AddReportLine("", kReportBlack, true, false);
        report.AddReportLine("-", kReportBlack, true, false);
    }

    Report notFoundList;
    for (const auto& item : RunList().All()) {
        const std::string title = LowerCase(item->Title());
        // The lowercased title must contain "the page cannot", or both "404" and "error": "404
        // Error" matches, "404 Club" does not.
        const bool notFound = title.find("the page cannot") != std::string::npos ||
                              (title.find("404") != std::string::npos && title.find("error") != std::string::npos);
        if (notFound) AddListEntry(notFoundList, item->URL(), Words(report::kLinkedOn, item->LinkFoundOn()));
    }
    if (!notFoundList.Empty()) {
        report.AddReportLine(report::k404Summary, kReportBlack, true, false);
        report.AddReportLine("-", kReportBlack, true, false);
        report.Append(notFoundList);
        report.AddReportLine("-", kReportBlack, true, false);
        report.AddReportLine("", kReportBlack, true, false);
        report.AddReportLine("", kReportBlack, true, false);
    }

    // The invalid-extension section is written only when the counter shows such pages; the other
    // lists are passed to WriteListSection as they are.
    if (Counters().invalidExtensions > 0) WriteListSection(report, report::kInvalidExtensionsSummary, invalidList_);
    WriteListSection(report, report::kNoindexHeaderSummary, headerNoindexList_);
    WriteListSection(report, report::kCanonicalSummary, canonicalList_);
    WriteListSection(report, report::kCanonicalOtherHostSummary, otherHostList_);
    WriteListSection(report, report::kConflictingCanonicalSummary, conflictList_);
    WriteListSection(report, report::kSitemapOnlySummary, sitemapOnlyList_);
    if (!sitemapProblems_.empty()) {
        // Each problem's reason as a marked text, so the reader's report words
        // it; with its line end written out, a name like "-" stays a name.
        Report list;
        for (const SitemapProblem& problem : sitemapProblems_) {
            list.AddReportLine(problem.sitemap + kCRLF, kReportBlack, false, false);
            list.AddReportLine(problem.reason, kReportBlack, true, false);
        }
        WriteListSection(report, report::kSiteSitemapProblems, list);
    }
}

} // namespace varnolt

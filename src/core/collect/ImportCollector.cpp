/*
 * Reads a list of a site's pages from a file or a URL and turns each usable entry into a run-list
 * item. Open checks the settings, opens the source, samples it to check or detect the format, then
 * opens it again from the start and builds the entry source: a sitemap reader or a line reader.
 * Collect pulls entries in units of kLinesPerUnit. Offer either counts an entry that is left out
 * or queues its page, and TakeBatch then runs Take on each queued page in line order, where seen_
 * settles repeats and remembered refusals with one look-up. After the read, KeepNewerDates and
 * AfterMerge settle dates, and WriteOwnCounts and WriteSections add the import's counts and bad
 * lines to the report.
 */
#include "collect/ImportCollector.h"

#include <algorithm>
#include <array>

#include "collect/ReportTexts.h"
#include "import/SitemapEntrySource.h"
#include "model/ChangeFreq.h"
#include "sitemaps/SitemapFetch.h"
#include "text/Case.h"
#include "text/Format.h"
#include "text/TextUtil.h"
#include "text/UrlText.h"

namespace varnolt {

namespace {

// Lines read between two looks at the budget and the stop request.
constexpr int kLinesPerUnit = 64;
// Refused URLs remembered at most; beyond that they are checked anew each
// time they come, so a file of endless distinct junk cannot fill memory.
constexpr std::size_t kMaxRefusalsRemembered = 1'000'000;
// A bad line is shown in the report cut to this many bytes.
constexpr std::size_t kBadLineShownBytes = 200;

// These codes are stored in seen_ in place of a run-list position. They are negative, so they can
// never clash with a position, which is 0 or more.
enum Refusal : std::int32_t { kIgnored = -1, kInvalidExtension = -2, kTooLong = -3 };

// Lower-cased form of url for the duplicate look-up, as the duplicate pass
// compares (LowerCase), without a new allocation for plain ASCII URLs.
void LowerKey(const std::string& url, std::string* key) {
    // A URL with any byte at or above 0x80 goes to LowerCase whole. Otherwise the ASCII loop below
    // lowers it in place, in key's existing buffer.
    for (const char c : url) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            *key = LowerCase(url);
            return;
        }
    }
    key->assign(url);
    for (char& c : *key)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
}

// A 250-byte line, for example, is shown as its first 200 bytes plus "...". A line of 200 bytes or
// fewer is shown whole, with no marker.
std::string ShownLine(std::string_view text) {
    std::string shown(text.substr(0, kBadLineShownBytes));
    // The report is text: control characters would only garble it.
    for (char& c : shown)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
    if (text.size() > kBadLineShownBytes) shown += "...";
    return shown;
}

} // namespace

ImportCollector::ImportCollector(DorvaneProject& project, RunEnvironment env)
    : CollectionRun(project, CollectorKind::Import, std::move(env)), project_(project) {
    // The hook lets the shared report call WriteSections to add the import's read error and bad
    // lines.
    SetSectionsHook([this](Report& report) { WriteSections(report); });
}

// A file is opened anew on each call. A URL is fetched only on the first call and its body kept in
// fetched_, so Open's second opening, and OpenSitemap, use the same bytes without a second
// request.
std::unique_ptr<ByteStream> ImportCollector::OpenSource() {
    if (!sourceIsURL_) return ByteStream::OpenFile(source_);
    if (!fetched_) {
        HttpClient http(httpSettings_);
        http.SetStopToken(StopToken());
        http.SetURL(source_);
        http.Fetch();
        fetched_ = http.LastBody();
    }
    return ByteStream::FromBytes(*fetched_);
}

// UTF-16 and binary text are refused before any format check. With Detect, the sample picks the
// format and sets detected_. Otherwise SampleFits checks the chosen format, and when it names a
// failing line, the refusal quotes that line's number and its text cut by ShownLine.
std::optional<UserMessage> ImportCollector::CheckFormat(ByteStream& stream) {
    const FormatSample sample = ReadFormatSample(stream);
    const std::string name = sourceIsURL_ ? source_ : GetFileName(source_);
    if (sample.utf16)
        return UserMessage::Error(
            kImportErrorTitle,
            Words(
                VARNOLT_TR("ImportCollector", "The file %1 is UTF-16 text: save it as UTF-8 text and import it again."),
                name));
    if (sample.binary)
        return UserMessage::Error(
            kImportErrorTitle,
            Words(VARNOLT_TR("ImportCollector", "The file %1 is not a text file: nothing in it can be imported."),
                  name));
    if (format_ == ImportFormat::Detect) {
        const auto found = DetectImportFormat(sample);
        if (!found)
            return UserMessage::Error(kImportErrorTitle,
                                      Words(VARNOLT_TR("ImportCollector", "The file %1 is not a list of URLs, a web "
                                                                          "server access log, a web archive index or "
                                                                          "a sitemap."),
                                            name));
        format_ = *found;
        detected_ = true;
        return std::nullopt;
    }
    const FormatSample::Line* bad = nullptr;
    if (SampleFits(sample, format_, &bad)) return std::nullopt;
    if (bad)
        return UserMessage::Error(kImportErrorTitle,
                                  Words(VARNOLT_TR("ImportCollector", "The file %1 is not a %2.\r\nLine %L3 reads: %4"),
                                        name, ImportFormatCaption(format_), bad->number, ShownLine(bad->text)));
    return UserMessage::Error(kImportErrorTitle, Words(VARNOLT_TR("ImportCollector", "The file %1 is not a %2."), name,
                                                       ImportFormatCaption(format_)));
}

std::optional<UserMessage> ImportCollector::OpenSitemap(ByteStream& stream) {
    const SitemapWalkLimits limits = ImportSitemapLimits();
    // A URL source reuses the body already fetched. A file is read only up to the limits'
    // maxFileBytes.
    const std::string bytes = sourceIsURL_ ? *fetched_ : ReadSitemapSource(stream, limits.file.maxFileBytes);
    // The sitemaps an index lists are fetched as the file was, with the
    // same client settings and the run's stop request.
    TransferOptions options;
    options.userAgent = httpSettings_.userAgent;
    options.http10 = httpSettings_.http10;
    options.timeoutMs = static_cast<long>(httpSettings_.timeout.count());
    options.resolveHosts = httpSettings_.resolveHosts;
    options.stop = StopToken();
    auto sitemap =
        std::make_unique<SitemapEntrySource>(source_, bytes, MakeHttpSitemapFetcher(options, limits.file), limits);
    // A non-empty NotASitemap text is the reader's reason, quoted in the refusal. Only an accepted
    // reader becomes entries_.
    if (!sitemap->NotASitemap().Empty())
        return UserMessage::Error(kImportErrorTitle,
                                  Words(VARNOLT_TR("ImportCollector", "The file %1 is not a %2: %3."),
                                        sourceIsURL_ ? source_ : GetFileName(source_),
                                        ImportFormatCaption(ImportFormat::Sitemap), sitemap->NotASitemap()));
    entries_ = std::move(sitemap);
    return std::nullopt;
}

std::optional<UserMessage> ImportCollector::Open() {
    source_ = TrimSpaces(project_.ImportSource());
    // Every refusal here is returned before the project or the run's state changes. The one
    // exception is the prefix, which is written back at the end only after every check has passed.
    if (source_.empty()) return UserMessage::Warning(kImportInputTitle, kImportNoSource);
    sourceIsURL_ = IsWebURL(source_);
    format_ = ParseImportFormat(project_.ImportSourceFormat()).value_or(ImportFormat::Detect);
    detected_ = false;
    fetched_.reset();
    entries_.reset();

    // The prefix, mended as the other collectors mend theirs; the bare
    // "http://" of a new project means none.
    std::string prefix = TrimSpaces(project_.ImportURLPrefix());
    const bool hasPrefix = prefix.size() > 8;
    if (hasPrefix) {
        std::replace(prefix.begin(), prefix.end(), '\\', '/');
        if (prefix.back() != '/') prefix += '/';
        if (!SiteScope(prefix).Valid()) return UserMessage::Warning(kImportInputTitle, kImportShortPrefix);
    }

    std::unique_ptr<ByteStream> stream;
    try {
        stream = OpenSource();
        if (auto refusal = CheckFormat(*stream)) return refusal;
        stream = OpenSource(); // from the start again
        // The sitemap reader holds its bytes whole, so the stream is dropped here. For every other
        // format, the reopened stream feeds the line reader built at the end of Open.
        if (format_ == ImportFormat::Sitemap) {
            if (auto refusal = OpenSitemap(*stream)) return refusal;
            stream.reset();
        }
    } catch (const HttpError& e) {
        // A stop during the fetch is reported as information, not as an error.
        if (e.stopped())
            return UserMessage::Information(kImportErrorTitle,
                                            VARNOLT_TR("ImportCollector", "Collection Stopped by User!"));
        return UserMessage::Error(
            kImportErrorTitle,
            Words(VARNOLT_TR("ImportCollector", "The sitemap could not be fetched: %1\r\n%2"), source_, e.what()));
    } catch (const ImportReadError& e) {
        return UserMessage::Error(
            kImportErrorTitle,
            Words(VARNOLT_TR("ImportCollector", "The file could not be read: %1\r\n%2"), source_, e.Text()));
    }
    // Logs name paths and archives whole crawls: both need the site.
    if (!hasPrefix && ImportFormatNeedsSite(format_))
        return UserMessage::Warning(kImportInputTitle, kImportShortPrefix);
    if (hasPrefix) project_.SetImportURLPrefix(prefix);

    // Without a prefix the scope is empty, so Offer reports a bare path as a bad line for want of
    // a prefix to put it under.
    scope_ = SiteScope(hasPrefix ? prefix : std::string());
    changeFreq_ = project_.ImportUpdateFreq();
    // A maximum length that cannot be parsed falls back to 100.
    maxLength_ = ParseMaxURLLength(project_.ImportMaxURLLength()).value_or(100);
    dropQuery_ = project_.ImportIgnoreDynamic();
    linkFoundOn_ = "Imported from " + (sourceIsURL_ ? source_ : GetFileName(source_));
    // All per-run state is reset here, so a second run on the same object starts from nothing.
    importCounts_ = ImportCounters{};
    badLines_.clear();
    readError_ = {};
    lastLine_ = 0;
    seen_.Clear();
    batch_.clear();
    batchText_.clear();
    refusalsRemembered_ = 0;
    done_ = false;

    Begin(Words(detected_ ? report::kStartingImportDetected : report::kStartingImport, source_,
                ImportFormatCaption(format_)));
    rules_.emplace(project_.IgnoreURLs(), project_.ValidExtensions());
    // stream is null only for sitemaps, whose reader OpenSitemap has already set as entries_.
    if (stream) entries_ = MakeLineEntrySource(std::move(stream), format_, scope_.Host());
    return std::nullopt;
}

// Each pass reads up to kLinesPerUnit entries and takes the batch before asking the meter, so a
// step never ends with pages queued. It returns false while the source still has entries and no
// stop was seen. A read error ends the read but keeps every page already taken, and lastLine_
// gives the report the last line read.
bool ImportCollector::Collect(BudgetMeter& meter) {
    ImportEntry entry;
    try {
        while (!done_ && !StopSeen()) {
            for (int k = 0; k < kLinesPerUnit; ++k) {
                if (!entries_->Next(entry)) {
                    done_ = true;
                    break;
                }
                lastLine_ = entries_->LineNumber();
                Offer(entry);
            }
            TakeBatch();
            if (meter.Count()) break;
        }
    } catch (const ImportReadError& e) {
        readError_ = e.Text();
        done_ = true;
    } catch (const HttpError& e) {
        readError_ = Verbatim(e.what());
        done_ = true;
    }
    // An exception can leave the batch full; this takes those pages too. After a normal pass the
    // batch is empty and this does nothing.
    TakeBatch();
    ShowReadProgress();
    if (!done_ && !StopSeen()) return false;
    KeepNewerDates();
    return true;
}

// The site map's FindURL gives 0 when the URL is not listed, and such items are skipped. Dates are
// compared as text, and the listed date is kept when it sorts after the item's own.
void ImportCollector::KeepNewerDates() {
    // The duplicate pass hands a run item's date to the page already listed;
    // an old capture or sitemap date must not replace a newer one.
    cvSiteMap& siteMap = project_.SiteMap();
    if (siteMap.Count() == 0) return;
    for (const SiteMapItemPtr& item : RunList().All()) {
        if (item->LastMod().empty()) continue;
        const std::int32_t at = siteMap.FindURL(item->URL(), false);
        if (at == 0) continue;
        const std::string listed(siteMap.Items(at)->LastMod());
        if (listed > item->LastMod()) item->SetLastMod(listed);
    }
}

// Replaces the collected label with one that adds how much of the source has been read. A
// FractionRead of 0.375, for example, shows 37.5%.
void ImportCollector::ShowReadProgress() {
    ShowCollected();
    if (entries_)
        MutableLabels().collected = Words(VARNOLT_TR("Progress", "URLs Collected So Far: %L1 (%2% of the file read)"),
                                          Counters().admitted, Decimal1{entries_->FractionRead() * 100.0});
}

void ImportCollector::FillProgress(ProgressSnapshot& snapshot) const {
    const double read = entries_ ? entries_->FractionRead() : 0.0;
    // The remaining time is scaled from the elapsed time by the unread share over the read share.
    // For example, 30 s elapsed at 0.25 read gives 30 × 0.75 / 0.25 = 90 s. No estimate is made at
    // or below 1% read, nor once the read is done.
    if (read > 0.01 && read < 1.0) snapshot.estimateSeconds = snapshot.elapsedSeconds * (1.0 - read) / read;
}

// Every bad line is counted, but only the first kImportBadLinesShown are kept with their number,
// reason and shown text.
void ImportCollector::NoteBadLine(TextArg reason) {
    ++importCounts_.badLines;
    if (badLines_.size() >= kImportBadLinesShown) return;
    badLines_.push_back(BadLine{entries_->LineNumber(), std::move(reason), ShownLine(entries_->LineText())});
}

// Entries other than pages only add to a counter. A page is placed under the scope, stripped of
// its query when dropQuery_ is set ("/a?x=1" becomes "/a"), has its escapes normalised, and then
// gets its lower-cased key.
void ImportCollector::Offer(const ImportEntry& entry) {
    switch (entry.kind) {
    case ImportEntry::Kind::Skip: return;
    case ImportEntry::Kind::Bad: NoteBadLine(entry.reason); return;
    case ImportEntry::Kind::NotSuccessful: ++importCounts_.notSuccessful; return;
    case ImportEntry::Kind::NotHtml: ++importCounts_.notHtml; return;
    case ImportEntry::Kind::OtherSite: ++importCounts_.outsidePrefix; return;
    case ImportEntry::Kind::Page: break;
    }
    switch (scope_.Place(entry.url, &url_)) {
    case SiteScope::Verdict::Placed: break;
    case SiteScope::Verdict::OutsidePrefix: ++importCounts_.outsidePrefix; return;
    case SiteScope::Verdict::NotURL:
        NoteBadLine(entry.url.starts_with("/")
                        ? VARNOLT_TR("Import", "a path, and no URL prefix to put it under")
                        : VARNOLT_TR("Import", "not an http:// or https:// URL with a host name"));
        return;
    }
    if (dropQuery_) {
        const std::size_t query = url_.find('?');
        if (query != std::string::npos) url_.resize(query);
    }
    if (HasEscapesToNormalize(url_)) url_ = NormalizeEscapes(url_);
    LowerKey(url_, &key_);

    // Queued: the batch's look-ups are asked for now and made together.
    Pending page;
    page.hash = UrlKeyTable::HashOf(key_);
    seen_.Prefetch(page.hash);
    // The pending page holds offsets into batchText_ rather than strings of its own, so queuing
    // allocates nothing per page once the buffers have grown.
    page.url = batchText_.size();
    page.urlLength = url_.size();
    batchText_ += url_;
    page.freq = batchText_.size();
    page.freqLength = entry.changeFreq.size();
    batchText_ += entry.changeFreq;
    // A date longer than the 10-byte array is cut to its first 10 bytes.
    page.dateLength = std::min(entry.date.size(), page.date.size());
    std::copy_n(entry.date.begin(), page.dateLength, page.date.begin());
    page.priority = entry.priority;
    batch_.push_back(page);
}

void ImportCollector::TakeBatch() {
    for (const Pending& page : batch_) Take(page);
    // batchText_ is cleared only after every page has been taken, because Take reads each page's
    // URL and frequency from it.
    batch_.clear();
    batchText_.clear();
}

void ImportCollector::Take(const Pending& page) {
    const std::string_view url(batchText_.data() + page.url, page.urlLength);
    const std::string_view date(page.date.data(), page.dateLength);
    RunCounters& counters = Counters();
    // A negative value in seen_ repeats that refusal's count without checking the rules again. Any
    // other value is the run-list position of the page first admitted, and the repeat counts as
    // admitted and as a duplicate.
    if (const std::int32_t* seen = seen_.Find(page.hash)) {
        switch (*seen) {
        case kIgnored: ++counters.ignored; return;
        case kInvalidExtension: ++counters.invalidExtensions; return;
        case kTooLong: ++importCounts_.tooLong; return;
        default: break;
        }
        // A page met again: one more duplicate; the latest date counts.
        ++counters.admitted;
        ++counters.duplicates;
        if (date.empty()) return;
        cvSiteMapItem& item = *RunList().All()[static_cast<std::size_t>(*seen)];
        if (date > std::string_view(item.LastMod())) item.SetLastMod(std::string(date));
        return;
    }

    std::int32_t refusal = 0;
    // The rules are tried in order (ignore patterns, extension, length), and only the first one
    // that fails is counted.
    if (rules_->IsIgnored(url)) {
        ++counters.ignored;
        refusal = kIgnored;
    } else if (!rules_->HasValidLiveExtension(url)) {
        ++counters.invalidExtensions;
        refusal = kInvalidExtension;
    } else if (!AdmissionRules::PassesLength(url, maxLength_)) {
        ++importCounts_.tooLong;
        refusal = kTooLong;
    }
    if (refusal != 0) {
        // Refusals are stored until kMaxRefusalsRemembered is reached. A URL refused after that is
        // not stored, so each later arrival of it is checked and counted again.
        if (refusalsRemembered_ < kMaxRefusalsRemembered) {
            ++refusalsRemembered_;
            seen_.Insert(page.hash, refusal);
        }
        return;
    }

    ++counters.admitted;
    auto item = cvSiteMapItem::New();
    item->SetURL(std::string(url));
    // Without a date of its own an item is dated when it joins the site map
    // (AfterMerge), so a page already there keeps its date.
    item->SetLastMod(std::string(date));
    const std::string_view freq(batchText_.data() + page.freq, page.freqLength);
    // An empty or unrecognised frequency falls back to the project's. A negative priority means
    // none was given, and any priority above 10 is held to 10.
    const auto known = freq.empty() ? std::nullopt : NormaliseChangeFreq(freq);
    item->SetChangeFreq(known.value_or(changeFreq_));
    if (page.priority >= 0) item->SetPriority(static_cast<std::uint8_t>(std::min(page.priority, 10)));
    item->SetLinkFoundOn(linkFoundOn_);
    // RunList().Count() before Add is the new item's index, which Take uses later to reach it when
    // a duplicate brings a newer date.
    seen_.Insert(page.hash, RunList().Count());
    RunList().Add(std::move(item));
}

void ImportCollector::AfterMerge() {
    // Runs after the merge: every item still without a date takes the environment's today.
    const std::string today = Environment().today();
    for (const SiteMapItemPtr& item : RunList().All())
        if (item->LastMod().empty()) item->SetLastMod(today);
}

// The notSuccessful count is labelled by format: requests that are not GET for access logs, and
// statuses other than 200 for CDX. Other formats leave it out of the report.
void ImportCollector::WriteOwnCounts(const CountLine& count) const {
    count(Counters().invalidExtensions, report::kInvalidExtensions);
    count(importCounts_.tooLong, report::kTooLong);
    count(importCounts_.outsidePrefix, report::kOutsidePrefix);
    if (format_ == ImportFormat::AccessLog) count(importCounts_.notSuccessful, report::kNotGetRequests);
    if (format_ == ImportFormat::Cdx) {
        count(importCounts_.notSuccessful, report::kNotStatus200);
        count(importCounts_.notHtml, report::kNotHtml);
    }
    if (format_ == ImportFormat::Sitemap)
        count(importCounts_.badLines, report::kBadSitemaps);
    else
        count(importCounts_.badLines, report::kBadLines);
}

void ImportCollector::WriteSections(Report& report) const {
    if (!readError_.Empty()) {
        report.AddReportLine(Words(report::kReadError, lastLine_, readError_), kReportRed, true, true);
        report.AddReportLine("", kReportBlack, true, false);
    }
    if (!badLines_.empty()) {
        report.AddReportLine(format_ == ImportFormat::Sitemap ? report::kBadSitemapsTitle : report::kBadLinesTitle,
                             kReportRed, true, false);
        report.AddReportLine("-", kReportBlack, true, false);
        for (const BadLine& line : badLines_) {
            // Sitemaps are named by their address, lines by their number.
            if (format_ == ImportFormat::Sitemap)
                report.AddReportLine(Words(report::kBadSitemap, line.text, line.reason), kReportBlack, true, false);
            else
                report.AddReportLine(Words(report::kBadLine, line.number, line.reason, line.text), kReportBlack, true,
                                     false);
        }
        // Bad lines beyond those kept are summed in one line: 25 bad lines with 10 shown, for
        // example, adds a line for 15 more.
        if (importCounts_.badLines > static_cast<std::int64_t>(badLines_.size()))
            report.AddReportLine(
                Words(report::kMoreBadLines, importCounts_.badLines - static_cast<std::int64_t>(badLines_.size())),
                kReportBlack, true, false);
        report.AddReportLine("", kReportBlack, true, false);
        report.AddReportLine("-", kReportBlack, true, false);
    }
    WriteTagsLaterSection(report, report::kImportNoTags);
}

} // namespace varnolt

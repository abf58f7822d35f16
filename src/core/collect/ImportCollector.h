#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "collect/AdmissionRules.h"
#include "collect/CollectionRun.h"
#include "import/EntrySource.h"
#include "import/ImportFormat.h"
#include "import/SiteScope.h"
#include "import/UrlKeyTable.h"
#include "net/HttpClient.h"

namespace varnolt {

inline constexpr TextId kImportInputTitle = VARNOLT_TR("ImportCollector", "Input Required!");
inline constexpr TextId kImportNoSource =
    VARNOLT_TR("ImportCollector", "Please choose the file to import (or enter the URL of a sitemap)!");
inline constexpr TextId kImportShortPrefix =
    VARNOLT_TR("ImportCollector", "Please enter the full URL Prefix of your site (include http:// and trailing /)");
inline constexpr TextId kImportErrorTitle = VARNOLT_TR("ImportCollector", "Import Error!");
inline constexpr std::size_t kImportBadLinesShown = 10;

// What the import left out besides the shared counters.
struct ImportCounters {
    std::int64_t badLines = 0;
    std::int64_t outsidePrefix = 0;
    std::int64_t notSuccessful = 0;
    std::int64_t notHtml = 0;
    std::int64_t tooLong = 0;
};

// Builds site map items from a file that lists a site's pages: a list of
// URLs, a web server access log, a web archive index (CDX or CDXJ) or a
// sitemap, from the project's Import... settings. Start() checks the input
// and that the file is in the format chosen (or detects it) before anything
// changes; each Step() reads lines (64 a unit) and then merges the results.
// The file is read as a stream, never whole: memory grows with the pages
// found, not with the file. Every URL goes through the admission rules of
// the live collector (ignore patterns, extensions with pages without one
// admitted, maximum length); repeats are counted as duplicates as they come.
// Items carry no titles or tags: the Verify and Synchronize choice fetches
// them afterwards.
class ImportCollector final : public CollectionRun {
public:
    ImportCollector(DorvaneProject& project, RunEnvironment env);

    // Options of the client that fetches a source given by URL (tests map
    // host names to loopback).
    void SetHttpSettings(HttpClient::Settings settings) { httpSettings_ = std::move(settings); }

    // The format read, and whether it was detected rather than chosen.
    ImportFormat Format() const { return format_; }
    bool Detected() const { return detected_; }
    const ImportCounters& ImportCounts() const { return importCounts_; }

    struct BadLine {
        std::int64_t number = 0;
        TextArg reason;   // a marked text, or what the sitemap reader said
        std::string text; // cut to a readable length
    };
    // The first kImportBadLinesShown lines that could not be read (for
    // sitemaps: the files, number 0, text the file's address).
    const std::vector<BadLine>& BadLines() const { return badLines_; }
    // Why the source could not be read to its end; empty when it was.
    const UserText& ReadError() const { return readError_; }

protected:
    std::optional<UserMessage> Open() override;
    bool Collect(BudgetMeter& meter) override;
    void FillProgress(ProgressSnapshot& snapshot) const override;
    void AfterMerge() override;
    void WriteOwnCounts(const CountLine& count) const override;

private:
    std::unique_ptr<ByteStream> OpenSource();
    std::optional<UserMessage> CheckFormat(ByteStream& stream);
    // Reads the sitemap (or index) named; refuses a file that is none.
    std::optional<UserMessage> OpenSitemap(ByteStream& stream);
    // A page a line offered, waiting in the batch for its look-up.
    struct Pending {
        std::size_t url = 0; // in batchText_
        std::size_t urlLength = 0;
        std::size_t freq = 0; // the source's change frequency, in batchText_
        std::size_t freqLength = 0;
        std::array<char, 10> date{};
        std::size_t dateLength = 0;
        int priority = -1;
        UrlKeyTable::Hash hash;
    };
    // Counts what a line leaves out, or queues its page.
    void Offer(const ImportEntry& entry);
    // The look-up and admission of each queued page, in line order.
    void TakeBatch();
    void Take(const Pending& page);
    void NoteBadLine(TextArg reason);
    void WriteSections(Report& report) const;
    void ShowReadProgress();
    void KeepNewerDates();

    DorvaneProject& project_;
    HttpClient::Settings httpSettings_;
    std::string source_;
    bool sourceIsURL_ = false;
    std::optional<std::string> fetched_; // the body of a source given by URL
    ImportFormat format_ = ImportFormat::Detect;
    bool detected_ = false;

    std::optional<AdmissionRules> rules_;
    SiteScope scope_;
    std::unique_ptr<EntrySource> entries_;
    std::string changeFreq_;
    std::string linkFoundOn_;
    long maxLength_ = 100;
    bool dropQuery_ = false;
    bool done_ = false;

    ImportCounters importCounts_;
    std::vector<BadLine> badLines_;
    UserText readError_;
    std::int64_t lastLine_ = 0;

    // Every URL met in this run, lower-cased: the run-list position of an
    // admitted one, or the rule that refused it (negative), so a URL that
    // comes again (a log holds each page thousands of times) costs one look-up.
    UrlKeyTable seen_;
    std::size_t refusalsRemembered_ = 0;
    std::vector<Pending> batch_;
    std::string batchText_;
    std::string url_; // scratch, reused line after line
    std::string key_;
};

} // namespace varnolt

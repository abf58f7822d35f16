// The editor's highlight rules and find over a 1,000,000-item site map,
// each against a plain scan of the same strings: a loop that asks
// "contains, ignoring case" of every item's URL or title and does nothing
// else. Every iteration times both, one after the other and in alternating
// order, in CPU time of this thread, so that the load of a shared machine
// falls on both alike; the figure is the median of the per-iteration
// ratios. A rule or find (marks, count, status text and the matches-first
// order) should take at most twice its plain scan.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "editor/Find.h"
#include "editor/Highlight.h"
#include "editor/NoCaseSearch.h"
#include "model/cvSiteMap.h"

using namespace varnolt;

namespace {

std::int64_t Items() {
    const char* n = std::getenv("VARNOLT_BENCH_ITEMS");
    return n ? std::atoll(n) : 1000000;
}

// Ordinary shop-site texts; a few items of every kind the rules look for.
const cvSiteMap& SiteMap() {
    static const std::unique_ptr<cvSiteMap> map = [] {
        auto m = std::make_unique<cvSiteMap>();
        const std::int64_t n = Items();
        m->Reserve(static_cast<std::size_t>(n));
        for (std::int64_t i = 0; i < n; ++i) {
            auto item = cvSiteMapItem::New();
            const std::string section = "Section" + std::to_string(i % 97);
            std::string url = "http://www.example-shop.com/" + section + "/Product-" + std::to_string(i) + ".html";
            if (i % 50 == 0) url = "http://www.example-shop.com/catalog/item.php?cat=3&ID=" + std::to_string(i);
            if (i % 1000 == 1) url = "http://shop.example-shop.com/" + section + "/" + std::to_string(i) + ".html";
            item->SetURL(std::move(url));
            std::string title = "Blue Widget Model " + std::to_string(i) + " | " + section + " | Example Shop";
            if (i % 200 == 3) title = "HTTP 404 Error Not Found";
            if (i % 300 == 7) title = "Untitled Document";
            item->SetTitle(std::move(title));
            if (i % 10 != 0) item->SetKeywords("widgets, blue widgets, " + section + ", example shop");
            if (i % 20 != 0)
                item->SetDescription("Buy the blue widget model " + std::to_string(i) + " from our " + section +
                                     " range, shipped the next working day.");
            item->SetLinkFoundOn("http://www.example-shop.com/" + section + "/index.html");
            item->SetOnGoogle(i % 3 != 0);
            m->Add(std::move(item));
        }
        return m;
    }();
    return *map;
}

double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

enum class Field { Url, Title };

// The plain scan: one case-insensitive "contains" per item, counted.
std::int64_t PlainScan(const cvSiteMap& map, Field field, const char* text) {
    NoCaseNeedle needle(text);
    std::int64_t hits = 0;
    for (const auto& item : map.All())
        hits += needle.FoundIn(field == Field::Url ? item->URL() : item->Title()) ? 1 : 0;
    return hits;
}

// Times `subject` against the plain scan of `field`, interleaved.
void Compare(benchmark::State& state, Field field, const char* scanText, const std::function<std::int32_t()>& subject) {
    const cvSiteMap& map = SiteMap();
    std::vector<double> reference, measured, ratios;
    std::int32_t matches = 0;
    bool referenceFirst = true;
    for (auto _ : state) {
        double scanSeconds = 0, subjectSeconds = 0;
        for (int turn = 0; turn < 2; ++turn) {
            const double start = ThreadSeconds();
            if ((turn == 0) == referenceFirst) {
                benchmark::DoNotOptimize(PlainScan(map, field, scanText));
                scanSeconds = ThreadSeconds() - start;
            } else {
                matches = subject();
                subjectSeconds = ThreadSeconds() - start;
            }
        }
        referenceFirst = !referenceFirst;
        reference.push_back(scanSeconds);
        measured.push_back(subjectSeconds);
        ratios.push_back(subjectSeconds / scanSeconds);
    }
    state.counters["scan_ms"] = Median(reference) * 1e3;
    state.counters["subject_ms"] = Median(measured) * 1e3;
    state.counters["ratio"] = Median(ratios);
    state.counters["matches"] = matches;
}

void BM_Highlight(benchmark::State& state, HighlightRule rule, Field field) {
    Compare(state, field, field == Field::Url ? "id=" : "error", [rule] {
        const HighlightResult result = Highlight(SiteMap(), rule);
        const auto order = MatchesFirstOrder(result.marks);
        benchmark::DoNotOptimize(order.data());
        return result.count;
    });
}

void BM_Find(benchmark::State& state, const char* fieldName, Field field, const char* text) {
    Compare(state, field, text, [fieldName, text] {
        const auto outcome = Find(SiteMap(), fieldName, text);
        const auto& result = std::get<HighlightResult>(outcome);
        const auto order = MatchesFirstOrder(result.marks);
        benchmark::DoNotOptimize(order.data());
        return result.count;
    });
}

constexpr int kIterations = 9;

} // namespace

// Rules that read titles (or no text at all) are set against the title
// scan, rules that read URLs against the URL scan.
BENCHMARK_CAPTURE(BM_Highlight, errors404, HighlightRule::Errors404, Field::Title)->Iterations(kIterations);
BENCHMARK_CAPTURE(BM_Highlight, missing_titles, HighlightRule::MissingTitles, Field::Title)->Iterations(kIterations);
BENCHMARK_CAPTURE(BM_Highlight, missing_keywords, HighlightRule::MissingKeywords, Field::Title)
    ->Iterations(kIterations);
BENCHMARK_CAPTURE(BM_Highlight, missing_descriptions, HighlightRule::MissingDescriptions, Field::Title)
    ->Iterations(kIterations);
BENCHMARK_CAPTURE(BM_Highlight, google_ignored, HighlightRule::GoogleIgnored, Field::Url)->Iterations(kIterations);
BENCHMARK_CAPTURE(BM_Highlight, other_hosts, HighlightRule::OtherHosts, Field::Url)->Iterations(kIterations);
BENCHMARK_CAPTURE(BM_Highlight, not_indexed, HighlightRule::NotIndexed, Field::Title)->Iterations(kIterations);
BENCHMARK_CAPTURE(BM_Find, url, "URL", Field::Url, "id=")->Iterations(kIterations);
BENCHMARK_CAPTURE(BM_Find, title, "Title Tag", Field::Title, "error")->Iterations(kIterations);
BENCHMARK_CAPTURE(BM_Find, title_not_ascii, "Title Tag", Field::Title, "widgét")->Iterations(kIterations);

BENCHMARK_MAIN();

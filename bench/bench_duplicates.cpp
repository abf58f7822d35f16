// The duplicate pass of a collection: n candidates, half of them already
// listed, merged into a site map of n items with CheckDuplicate and Add.
// The time per candidate must stay flat as n grows (O(n) for the pass).

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "model/cvSiteMap.h"

using namespace varnolt;

namespace {

std::string PageUrl(std::int64_t i) {
    return "http://www.example.com/section" + std::to_string(i % 97) + "/Page-" + std::to_string(i) + ".html";
}

SiteMapItemPtr MakeItem(std::string url) {
    auto item = cvSiteMapItem::New();
    item->SetURL(std::move(url));
    item->SetTitle("A page title of ordinary length");
    item->SetLastMod("2006-03-01");
    return item;
}

void BM_DuplicatePass(benchmark::State& state, bool caseSensitive) {
    const auto n = state.range(0);

    std::vector<SiteMapItemPtr> listed;
    listed.reserve(static_cast<std::size_t>(n));
    for (std::int64_t i = 0; i < n; ++i) listed.push_back(MakeItem(PageUrl(i)));
    // Even candidates repeat a listed URL (in other letter case when case is
    // ignored), odd ones are new.
    std::vector<SiteMapItemPtr> candidates;
    candidates.reserve(static_cast<std::size_t>(n));
    for (std::int64_t i = 0; i < n; ++i) {
        std::string url = i % 2 == 0 ? PageUrl(i) : PageUrl(n + i);
        if (!caseSensitive && i % 2 == 0) url = "HTTP://WWW.EXAMPLE.COM" + url.substr(22);
        candidates.push_back(MakeItem(std::move(url)));
    }

    std::int64_t duplicates = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto map = std::make_unique<cvSiteMap>();
        map->Reserve(static_cast<std::size_t>(2 * n));
        for (const auto& item : listed) map->Add(item);
        state.ResumeTiming();

        duplicates = 0;
        for (const auto& c : candidates) {
            if (map->CheckDuplicate(*c, caseSensitive, true)) {
                ++duplicates;
            } else {
                map->Add(c);
            }
        }
        benchmark::DoNotOptimize(map->Count());

        state.PauseTiming();
        map.reset();
        state.ResumeTiming();
    }
    if (duplicates != n / 2 + n % 2) state.SkipWithError("wrong number of duplicates");
    state.SetItemsProcessed(state.iterations() * n);
    state.SetComplexityN(n);
    state.counters["duplicates"] = static_cast<double>(duplicates);
}

} // namespace

BENCHMARK_CAPTURE(BM_DuplicatePass, case_sensitive, true)
    ->RangeMultiplier(10)
    ->Range(10000, 1000000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK_CAPTURE(BM_DuplicatePass, ignore_case, false)
    ->RangeMultiplier(10)
    ->Range(10000, 1000000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

BENCHMARK_MAIN();

/*
 * Stands in for the site crawler in collector tests. The test owns the page map and the call log,
 * and the crawler only holds references to them, so both must outlive it and the test can read the
 * log afterwards. URLs enter one queue through AddURL or AddSitemapURL. CrawlNext takes them in
 * order, sets aside the ones that fail, remembers the last page's URL, date and headers, and
 * appends that page's new in-site links, which gives a breadth-first crawl. Initialise must come
 * before crawling, since link filtering uses the domain it sets.
 */
#pragma once

#include <algorithm>
#include <cctype>
#include <deque>
#include <map>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include "collect/SpiderCrawler.h"
#include "model/DateTime.h"

namespace varnolt::test {

// A scripted crawler: pages are given as absolute URLs with their text,
// links and headers; a URL without a page fails. Other files (robots.txt,
// sitemaps) come from `files`; one not there answers 404. Links are queued when their host ends
// with the crawl's domain and they are in none of the three lists. A stop
// request makes CrawlNext return nullopt. Every call is recorded by name.
class FakeCrawler : public SpiderCrawler {
public:
    // Text is what CrawlNext returns for the page. Links are absolute URLs, filtered on their way
    // into the queue. Modified has a fixed default, so a page that gives none still reports a
    // defined date.
    struct Page {
        std::string text;
        std::vector<std::string> links;
        DateTime modified = DateTime::FromCivil(1970, 1, 1);
        IndexingHeaders headers;
    };

    std::map<std::string, Page>& pages;
    std::vector<std::string>& calls;
    // Keyed by the exact URL string that FetchFile is asked for, and read only by FetchFile, never
    // by CrawlNext.
    std::map<std::string, std::string> files;

    FakeCrawler(std::map<std::string, Page>& p, std::vector<std::string>& c) : pages(p), calls(c) {}

    // Empties the three lists but keeps the domain, the last page's data and the stop token; the
    // call log only grows.
    void Reset() override {
        calls.push_back("Reset");
        todo_.clear();
        done_.clear();
        failed_.clear();
    }
    void Initialise(const std::string& domain) override {
        calls.push_back("Initialise " + domain);
        domain_ = domain;
    }
    // These settings and FetchRobots are only logged. No length limit, dynamic-URL rule or avoid
    // pattern is applied, so tests check them through `calls`.
    void SetMaxURLLength(long length) override { calls.push_back("MaxURLLength " + std::to_string(length)); }
    void SetIgnoreDynamic(bool ignore) override {
        calls.push_back(std::string("IgnoreDynamic ") + (ignore ? "1" : "0"));
    }
    void AddAvoidPattern(const std::string& pattern) override { calls.push_back("Avoid " + pattern); }
    // Queued with no domain or duplicate check, so a URL added twice is fetched twice.
    void AddURL(const std::string& url) override {
        calls.push_back("AddURL " + url);
        todo_.push_back(url);
    }
    void FetchRobots() override { calls.push_back("FetchRobots"); }
    void SetStopToken(std::stop_token stop) override {
        calls.push_back("SetStopToken");
        stop_ = std::move(stop);
    }

    std::optional<std::string> CrawlNext() override {
        // The stop request is checked before each URL is taken, so URLs not yet taken stay queued.
        // A URL missing from the pages goes on the failed list and the loop goes on, so one call
        // returns the next page that exists, or nullopt once the queue is empty.
        while (!todo_.empty() && !stop_.stop_requested()) {
            const std::string url = todo_.front();
            todo_.pop_front();
            const auto it = pages.find(url);
            if (it == pages.end()) {
                failed_.push_back(url);
                continue;
            }
            // The page goes on the done list before its links are checked, so a link back to
            // itself is not queued again.
            done_.push_back(url);
            last_ = url;
            modified_ = it->second.modified;
            headers_ = it->second.headers;
            // Example: page A links to B and C, and B links to C. C is already queued when B is
            // read, so C is crawled once.
            for (const std::string& link : it->second.links) {
                if (!InDomain(link) || IsKnown(link)) continue;
                todo_.push_back(link);
            }
            return it->second.text;
        }
        return std::nullopt;
    }
    // Both names return the last page found; a URL that failed never changes them.
    const std::string& LastURL() const override { return last_; }
    const std::string& LastRequestedURL() const override { return last_; }
    std::size_t DoneCount() const override { return done_.size(); }
    DateTime LastModified() const override { return modified_; }
    std::size_t ToDoCount() const override { return todo_.size(); }
    // at() throws std::out_of_range on a bad index; RemoveToDoItem does no such check.
    const std::string& ToDoItem(std::size_t i) const override { return todo_.at(i); }
    void RemoveToDoItem(std::size_t i) override { todo_.erase(todo_.begin() + static_cast<long>(i)); }
    std::size_t FailedCount() const override { return failed_.size(); }
    const std::string& FailedItem(std::size_t i) const override { return failed_.at(i); }
    // Linear scans of all three lists, so a URL counts as known from the moment it is queued.
    bool IsKnown(const std::string& url) const override {
        auto has = [&](const auto& list) { return std::find(list.begin(), list.end(), url) != list.end(); };
        return has(todo_) || has(done_) || has(failed_);
    }

    const IndexingHeaders& LastIndexingHeaders() const override { return headers_; }
    // Sitemap URLs share the page queue, so CrawlNext looks them up in the pages map like any
    // other URL.
    void AddSitemapURL(const std::string& url) override {
        calls.push_back("AddSitemapURL " + url);
        todo_.push_back(url);
    }
    // A 404 result sets only the status and the error text.
    SitemapFetchResult FetchFile(const std::string& url) override {
        calls.push_back("FetchFile " + url);
        SitemapFetchResult result;
        const auto it = files.find(url);
        if (it == files.end()) {
            result.status = 404;
            result.error = "HTTP 404 Not Found";
            return result;
        }
        result.ok = true;
        result.status = 200;
        result.bytes = it->second;
        return result;
    }

    // Not part of the crawler interface; it lets tests see the queue in order.
    const std::deque<std::string>& ToDo() const { return todo_; }

private:
    bool InDomain(const std::string& url) const {
        const std::size_t start = url.find("//");
        if (start == std::string::npos) return false;
        const std::size_t end = url.find('/', start + 2);
        std::string host = url.substr(start + 2, end == std::string::npos ? std::string::npos : end - start - 2);
        for (char& ch : host) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        return host.size() >= domain_.size() &&
               host.compare(host.size() - domain_.size(), domain_.size(), domain_) == 0;
    }

    std::string domain_;
    std::deque<std::string> todo_;
    std::vector<std::string> done_;
    std::vector<std::string> failed_;
    // A default stop_token has no stop state, so stop_requested stays false until SetStopToken
    // supplies one.
    std::stop_token stop_;
    std::string last_;
    DateTime modified_;
    IndexingHeaders headers_;
};

} // namespace varnolt::test

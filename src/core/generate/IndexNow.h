#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/DorvaneProject.h"
#include "run/LongRun.h"

namespace varnolt {

// Telling the search engines that take IndexNow which pages changed, after
// the sitemap files are uploaded. The site proves it owns the key with a
// text file named after the key, holding the key, in its root folder.

// The endpoint shared by the search engines that take IndexNow; a project
// may name another (IndexNowEndpoint).
inline constexpr const char* kDefaultIndexNowEndpoint = "https://api.indexnow.org/indexnow";
// The protocol's most URLs in one request.
inline constexpr std::size_t kIndexNowBatchSize = 10000;
inline constexpr TextId kIndexNowTitle = VARNOLT_TR("IndexNow", "IndexNow");

// 8 to 128 letters, digits and "-", as the protocol asks of a key.
bool IsIndexNowKey(std::string_view key);
// 32 random lower-case hexadecimal digits.
std::string MakeIndexNowKey();
// The project's key; made and stored in the project when it has none yet
// (or one that is no key), so it stays the same from one upload to the next.
std::string EnsureIndexNowKey(DorvaneProject& project);
// The endpoint the project names, or the shared one.
std::string IndexNowEndpointOf(const DorvaneProject& project);
bool IndexNowNotifyOn(const DorvaneProject& project);

// Writes the key file "<key>.txt" holding the key into the folder of the
// first file of the upload list ("path?path?") and returns the list with the
// key file's path added at its end. Throws GenerateError when the list names
// no file or the key file cannot be written.
std::string AddIndexNowKeyFile(std::string_view uploadFiles, const std::string& key);

// What one notification sends: the project's pages on the site's host
// (scheme, host and port of its first sitemap URL) whose LastMod is on or
// after the day of the last accepted submission (every page the first
// time; a page without a readable date counts as changed), in list order
// without repeats, percent-encoded where a URI needs it as in the sitemap.
struct IndexNowPlan {
    std::string host;        // the site's host name
    std::string keyLocation; // the key file's address in the site's root
    std::vector<std::string> urls;
    std::int64_t otherHost = 0; // changed pages on other hosts, left out
    std::string since;          // the last submission's day; empty: the first
};
IndexNowPlan PlanIndexNow(const DorvaneProject& project, const std::string& key);

// The JSON body of one request.
std::string IndexNowRequestBody(const IndexNowPlan& plan, const std::string& key, std::size_t first, std::size_t count);

// The message for the endpoint's answer to a batch of `count` URLs: 200 and
// 202 are acceptances (saying how many changed pages on other hosts were
// left out, when any were), the rest are refusals that say what to do.
UserMessage IndexNowAnswerMessage(long status, const std::string& reason, std::size_t count, const IndexNowPlan& plan,
                                  const std::string& key, std::int64_t otherHost = 0);
inline bool IndexNowAccepted(long status) { return status == 200 || status == 202; }

// Sends the plan in batches of at most kIndexNowBatchSize URLs, one batch a
// step unit. The first refusal, failure or stop ends the run; only when
// every batch was accepted does the project's IndexNowLastSubmission become
// today, so a page is never taken as submitted unless the engine took it
// (batches accepted before a refusal are sent again next time).
class IndexNowRun final : public LongRun {
public:
    struct Settings {
        std::string today;                     // "yyyy-mm-dd"; empty: today
        long timeoutMs = 30000;                // per request
        std::vector<std::string> resolveHosts; // libcurl CURLOPT_RESOLVE entries (tests)
    };
    explicit IndexNowRun(DorvaneProject& project);
    IndexNowRun(DorvaneProject& project, Settings settings);

    std::optional<UserMessage> Start() override;
    bool Step(const StepBudget& budget) override;

    bool Succeeded() const { return succeeded_; }
    const UserMessage& Outcome() const { return outcome_; }
    std::size_t SubmittedCount() const { return submitted_; }
    const IndexNowPlan& Plan() const { return plan_; }

private:
    void Finish(UserMessage outcome, bool succeeded);
    void Publish();

    DorvaneProject& project_;
    Settings settings_;
    std::string key_;
    std::string endpoint_;
    IndexNowPlan plan_;
    std::size_t next_ = 0;
    std::size_t submitted_ = 0;
    long lastStatus_ = 0;
    bool started_ = false;
    bool over_ = false;
    bool succeeded_ = false;
    UserMessage outcome_;
};

} // namespace varnolt

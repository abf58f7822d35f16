#pragma once

#include <functional>
#include <string>

#include "run/UserMessage.h"

namespace varnolt {

inline constexpr const char* kDefaultFeedbackServer = "https://feedback.varnolt.invalid";
inline constexpr TextId kFeedbackSendErrorTitle = VARNOLT_TR("Feedback", "Send Error!");

// The feedback server's address: VARNOLT_FEEDBACK_URL when set, otherwise
// the default above.
std::string FeedbackServerURL();

// The request URL: server + "/userfeedback.asp?appname=...&Email=...&comment=..."
// with every query value percent-encoded and each CR LF of the comment
// written as "**".
std::string BuildFeedbackURL(const std::string& server, const std::string& email, const std::string& comment);

// What became of a feedback request, and the message the window shows.
struct FeedbackResult {
    enum class Outcome { Delivered, InputRequired, SendError };
    Outcome outcome;
    UserMessage message;
};

// Fetches a URL with a GET; throws on failure.
using FeedbackFetcher = std::function<std::string(const std::string& url)>;
// An HttpClient for the feedback request: HTTP/1.0, 30 s time-out.
FeedbackFetcher MakeHttpFeedbackFetcher();

// Sends a bug report or suggestion. An answer containing "Data Sent!" (any
// letter case) means delivered; anything else, or any failure, a send error.
FeedbackResult SendFeedback(const std::string& email, const std::string& comment, FeedbackFetcher fetcher = nullptr,
                            const std::string& server = {});

} // namespace varnolt

/*
 * Sends a user's feedback to a web server as one GET request whose query carries the application
 * name, the e-mail address and the comment. SendFeedback checks the comment and builds the URL
 * with BuildFeedbackURL. It fetches with the given fetcher or a default HTTP one, then turns the
 * answer or any failure into a FeedbackResult holding the message to show.
 */
#include "shell/Feedback.h"

#include <curl/curl.h>

#include <chrono>
#include <cstdlib>
#include <memory>

#include "net/HttpClient.h"
#include "text/Case.h"
#include "text/TextUtil.h"

namespace varnolt {

namespace {
std::string Escape(const std::string& text) {
    // Percent-encodes through libcurl; when no result comes back, the value becomes empty text.
    char* escaped = curl_easy_escape(nullptr, text.c_str(), static_cast<int>(text.size()));
    if (!escaped) return {};
    std::string out = escaped;
    curl_free(escaped);
    return out;
}

std::string JoinLines(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Only a CR LF pair is joined: "a\r\nb" becomes "a**b", while a lone CR or LF is kept and
        // later percent-encoded.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            out += "**";
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}
} // namespace

std::string FeedbackServerURL() {
    const char* env = std::getenv("VARNOLT_FEEDBACK_URL");
    if (env && *env) return env;
    return kDefaultFeedbackServer;
}

std::string BuildFeedbackURL(const std::string& server, const std::string& email, const std::string& comment) {
    std::string base = server;
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base + "/userfeedback.asp?appname=" + Escape("Site Map Varnolt") + "&Email=" + Escape(email) +
           "&comment=" + Escape(JoinLines(comment));
}

FeedbackFetcher MakeHttpFeedbackFetcher() {
    HttpClient::Settings settings;
    settings.timeout = std::chrono::milliseconds(30000);
    // Held by a shared pointer so that every copy of the returned function uses the same client.
    auto client = std::make_shared<HttpClient>(settings);
    return [client](const std::string& url) {
        client->SetURL(url);
        return client->Fetch();
    };
}

FeedbackResult SendFeedback(const std::string& email, const std::string& comment, FeedbackFetcher fetcher,
                            const std::string& server) {
    using Outcome = FeedbackResult::Outcome;
    // A blank comment is refused before any request is made; the e-mail address is not checked at
    // all.
    if (TrimSpaces(comment).empty())
        return {Outcome::InputRequired,
                UserMessage::Error(VARNOLT_TR("Feedback", "Input Required"),
                                   VARNOLT_TR("Feedback", "Please enter some details to continue!"))};
    const FeedbackResult failed{
        Outcome::SendError,
        UserMessage::Error(kFeedbackSendErrorTitle,
                           VARNOLT_TR("Feedback", "There was an error sending your request.  Please try again later or "
                                                  "contact support via email!"))};
    // Any exception, whether from setting up the default fetcher or from the fetch, ends in the
    // same send error.
    try {
        if (!fetcher) fetcher = MakeHttpFeedbackFetcher();
        const std::string answer =
            fetcher(BuildFeedbackURL(server.empty() ? FeedbackServerURL() : server, email, comment));
        // Example: an answer of "OK - DATA SENT!" lowercases to contain "data sent!" and counts as
        // delivered; any other answer falls through to the send error.
        if (AsciiLower(answer).find("data sent!") != std::string::npos)
            return {Outcome::Delivered,
                    UserMessage::Warning(VARNOLT_TR("Feedback", "Message Delivered"),
                                         VARNOLT_TR("Feedback", "Message delivered!  Thank you for your input!"))};
    } catch (...) {}
    return failed;
}

} // namespace varnolt

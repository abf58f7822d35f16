/*
 * Tests how a feedback comment becomes a request address, where the server address comes from, and
 * how the server's answer becomes an outcome with a message. SendFeedback takes a fetch callback,
 * so the tests pass a lambda that counts its calls and returns or throws a chosen answer.
 */
#include "shell/Feedback.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <stdexcept>
#include <string>

namespace varnolt {
namespace {

using Outcome = FeedbackResult::Outcome;

TEST(FeedbackTest, QueryValuesArePercentEncodedAndLinesJoined) {
    EXPECT_EQ(BuildFeedbackURL("http://127.0.0.1:8080/", "", "a"),
              "http://127.0.0.1:8080/userfeedback.asp?appname=Site%20Map%20Varnolt&Email=&comment=a");
    // Values are percent-encoded: @ as %40, space %20, & %26, = %3D, ? %3F and # %23, while the CR
    // and LF of the line break each come out as %2A. A server address without a trailing slash
    // still gets one before userfeedback.asp.
    EXPECT_EQ(BuildFeedbackURL("http://s", "me@x.org", "Line one & two\r\nx=1?#"),
              "http://s/userfeedback.asp?appname=Site%20Map%20Varnolt&Email=me%40x.org"
              "&comment=Line%20one%20%26%20two%2A%2Ax%3D1%3F%23");
}

TEST(FeedbackTest, ServerAddressComesFromTheEnvironment) {
    ::unsetenv("VARNOLT_FEEDBACK_URL");
    // The variable is cleared first so an inherited value cannot hide the default. It is cleared
    // again at the end so later tests also see the default.
    EXPECT_EQ(FeedbackServerURL(), kDefaultFeedbackServer);
    ::setenv("VARNOLT_FEEDBACK_URL", "http://127.0.0.1:9/", 1);
    EXPECT_EQ(FeedbackServerURL(), "http://127.0.0.1:9/");
    ::unsetenv("VARNOLT_FEEDBACK_URL");
}

TEST(FeedbackTest, OutcomeFollowsTheServersAnswer) {
    struct Case {
        std::string comment;
        std::string answer; // "throw": the fetch fails
        Outcome outcome;
    };
    // A comment of only spaces counts as empty. An answer containing Data Sent! in any letter
    // case, even inside HTML, counts as delivered. An empty or different answer, or a fetch that
    // throws, counts as a send error.
    for (const Case& c :
         {Case{"   ", "Data Sent!", Outcome::InputRequired}, Case{"hi", "<html>Data Sent!</html>", Outcome::Delivered},
          Case{"hi", "data SENT!", Outcome::Delivered}, Case{"hi", "", Outcome::SendError},
          Case{"hi", "Data not sent", Outcome::SendError}, Case{"hi", "throw", Outcome::SendError}}) {
        int calls = 0;
        const auto result = SendFeedback(
            "", c.comment,
            [&](const std::string&) -> std::string {
                ++calls;
                if (c.answer == "throw") throw std::runtime_error("could not connect");
                return c.answer;
            },
            "http://127.0.0.1:1");
        EXPECT_EQ(result.outcome, c.outcome) << c.answer;
        // The blank comment is rejected before the fetch is called; every other case calls it
        // exactly once.
        EXPECT_EQ(calls, c.outcome == Outcome::InputRequired ? 0 : 1);
        switch (c.outcome) {
        case Outcome::InputRequired:
            EXPECT_EQ(result.message.text, "Please enter some details to continue!");
            EXPECT_EQ(result.message.title, "Input Required");
            break;
        case Outcome::Delivered:
            EXPECT_EQ(result.message.text, "Message delivered!  Thank you for your input!");
            EXPECT_EQ(result.message.title, "Message Delivered");
            EXPECT_EQ(result.message.severity, MessageSeverity::Warning); // the exclamation icon
            break;
        case Outcome::SendError:
            EXPECT_EQ(result.message.text,
                      "There was an error sending your request.  Please try again later or contact support "
                      "via email!");
            EXPECT_EQ(result.message.title, "Send Error!");
            EXPECT_EQ(result.message.severity, MessageSeverity::Error);
            break;
        }
    }
}

} // namespace
} // namespace varnolt

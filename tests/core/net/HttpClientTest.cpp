// The blocking HTTP client against a real nginx and the odd-answer server.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "NginxServer.h"
#include "PythonServer.h"
#include "TestPaths.h"
#include "net/HttpClient.h"

namespace varnolt {
namespace {

using test::NginxServer;
using test::PythonServer;

namespace {

// The access-log line of the request whose line holds `marker`. nginx writes
// a line just after answering, so this waits for it (bounded).
std::string LogLineWith(const varnolt::test::NginxServer& web, const std::string& marker) {
    // Polls the access log every 10 ms for up to 10 s and returns the first line containing the
    // marker, or an empty string, so a caller's find then fails.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    do {
        for (const auto& line : web.AccessLog())
            if (line.find(marker) != std::string::npos) return line;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    } while (std::chrono::steady_clock::now() < deadline);
    return {};
}

} // namespace

class HttpClientTest : public ::testing::Test {
protected:
    // One temporary site, one nginx and one Python server serve the whole suite; they live behind
    // static pointers, and TearDownTestSuite deletes them in reverse order of creation.
    static void SetUpTestSuite() {
        dir_ = new test::TempDir();
        const auto& root = dir_->path();
        test::WriteFile(root / "index.html", "<html><title>Home</title></html>");
        test::WriteFile(root / "c.html", "<html><title>Third</title></html>");
        test::WriteFile(root / "latin1.html", "<html><title>caf\xE9</title></html>");
        std::string big;
        // 2000 lines built from ten repeated texts make a large, highly compressible page.
        for (int i = 0; i < 2000; ++i) big += "<p>line of repeated text " + std::to_string(i % 10) + "</p>\n";
        test::WriteFile(root / "big.html", big);
        NginxServer::Options o;
        o.root = root;
        // Adds a two-step redirect /a to /b to /c.html, a self-redirect at /loop, a redirect to a
        // file: URL, fixed error statuses, a windows-1252 charset for latin1.html and a fixed
        // Last-Modified on dated.html; gzip_min_length 1 lets even small answers be compressed.
        o.serverConfig = R"(
            location = /latin1.html { charset windows-1252; }
            location = /a { return 301 /b; }
            location = /b { return 302 /c.html; }
            location = /loop { return 302 /loop; }
            location = /to-file { return 302 file:///etc/passwd; }
            location = /gone { return 404; }
            location = /broken { return 500; }
            location = /forbidden { return 403; }
            location = /dated.html {
                alias )" +
                         (root / "c.html").string() + R"(;
                add_header Last-Modified "Wed, 15 Mar 2023 12:00:00 GMT" always;
            }
            gzip on; gzip_min_length 1; gzip_types text/plain;
        )";
        web_ = new NginxServer(o);
        odd_ = new PythonServer(test::ToolsDir() / "odd_http_server.py");
    }
    static void TearDownTestSuite() {
        delete odd_;
        delete web_;
        delete dir_;
    }

    // A 5-second timeout, the base settings every test starts from.
    static HttpClient::Settings Quick() {
        HttpClient::Settings s;
        s.timeout = std::chrono::milliseconds(5000);
        return s;
    }

    static test::TempDir* dir_;
    static NginxServer* web_;
    static PythonServer* odd_;
};

test::TempDir* HttpClientTest::dir_ = nullptr;
NginxServer* HttpClientTest::web_ = nullptr;
PythonServer* HttpClientTest::odd_ = nullptr;

// Fetch returns the body converted to UTF-8 by the declared charset, while LastBody keeps the
// bytes as sent: 0xE9 from windows-1252 comes back as C3 A9.
TEST_F(HttpClientTest, FetchesPageAndDecodesDeclaredCharset) {
    HttpClient http(Quick());
    http.SetURL(web_->URL("/index.html"));
    EXPECT_EQ(http.Fetch(), "<html><title>Home</title></html>");
    EXPECT_EQ(http.LastStatus(), 200);
    EXPECT_EQ(http.EffectiveURL(), web_->URL("/index.html"));

    http.SetURL(web_->URL("/latin1.html"));
    EXPECT_EQ(http.Fetch(), "<html><title>caf\xC3\xA9</title></html>");
    EXPECT_EQ(http.LastBody(), "<html><title>caf\xE9</title></html>");
}

// /missing-file.html has no location rule and no file on disk, so nginx answers 404 just as for
// /gone.
TEST_F(HttpClientTest, ErrorStatusesThrowWithStatusKept) {
    struct Case {
        const char* path;
        long status;
    };
    for (Case c :
         {Case{"/gone", 404}, Case{"/broken", 500}, Case{"/forbidden", 403}, Case{"/missing-file.html", 404}}) {
        SCOPED_TRACE(c.path);
        HttpClient http(Quick());
        http.SetURL(web_->URL(c.path));
        try {
            http.Fetch();
            ADD_FAILURE() << "no error";
        } catch (const HttpError& e) {
            EXPECT_EQ(e.status(), c.status);
            EXPECT_NE(std::string(e.what()).find(std::to_string(c.status)), std::string::npos) << e.what();
        }
        EXPECT_EQ(http.LastStatus(), c.status);
    }
}

// /a reaches c.html after two redirects and EffectiveURL names the final page; /loop with
// maxRedirects 3 makes the first request plus three redirects, four in all, and then throws.
TEST_F(HttpClientTest, FollowsRedirectChainButBoundsLoops) {
    HttpClient http(Quick());
    http.SetURL(web_->URL("/a"));
    EXPECT_EQ(http.Fetch(), "<html><title>Third</title></html>");
    EXPECT_EQ(http.EffectiveURL(), web_->URL("/c.html"));
    EXPECT_EQ(http.LastStatus(), 200);

    HttpClient::Settings s = Quick();
    s.maxRedirects = 3;
    HttpClient loop(s);
    loop.SetURL(web_->URL("/loop"));
    // nginx logs a request just after answering it: wait for the chain's
    // three lines (/a, /b, /c.html) so none of them is counted as a loop hop.
    std::size_t before = web_->AccessLog(3).size();
    EXPECT_THROW(loop.Fetch(), HttpError);
    auto paths = web_->RequestedPaths(before + 4);
    ASSERT_EQ(paths.size(), before + 4); // the first request and three redirects
    // Every request logged after the earlier ones is /loop, so no other path counts toward the
    // four.
    for (std::size_t i = before; i < paths.size(); ++i) EXPECT_EQ(paths[i], "/loop");
}

// A redirect to file:, a direct file: URL and an ftp: URL each throw, and no body holding "root:"
// from /etc/passwd is kept.
TEST_F(HttpClientTest, NeverLeavesHttpAndHttps) {
    for (std::string url :
         {web_->URL("/to-file"), std::string("file:///etc/passwd"), std::string("ftp://127.0.0.1/x")}) {
        SCOPED_TRACE(url);
        HttpClient http(Quick());
        http.SetURL(url);
        EXPECT_THROW(http.Fetch(), HttpError);
        EXPECT_EQ(http.LastBody().find("root:"), std::string::npos);
    }
}

TEST_F(HttpClientTest, SendsAgentAndAcceptsCompressedAnswers) {
    HttpClient http(Quick());
    http.SetUserAgent("TestAgent/2");
    http.SetURL(odd_->URL("/headers"));
    // The odd server's /headers answer is checked for the request headers it received: the agent
    // set above and gzip among the accepted encodings.
    std::string headers = http.Fetch();
    EXPECT_NE(headers.find("User-Agent: TestAgent/2"), std::string::npos) << headers;
    EXPECT_NE(headers.find("gzip"), std::string::npos) << headers;

    // nginx compresses this page; the text comes back decompressed.
    http.SetURL(web_->URL("/big.html?agent"));
    // The client must hand back the decompressed text identical to the file; the ?agent query
    // marks the log line, which must carry TestAgent/2.
    std::string big = http.Fetch();
    EXPECT_EQ(big, test::ReadFile(dir_->path() / "big.html"));
    EXPECT_NE(LogLineWith(*web_, "/big.html?agent").find("TestAgent/2"), std::string::npos);
}

TEST_F(HttpClientTest, SpeaksHttp10UnlessToldOtherwise) {
    for (bool http10 : {true, false}) {
        HttpClient::Settings s = Quick();
        s.http10 = http10;
        HttpClient http(s);
        // Distinct queries let each run find its own log line, and that line names the protocol
        // version sent.
        const std::string marker = http10 ? "/index.html?v10" : "/index.html?v11";
        http.SetURL(web_->URL(marker));
        http.Fetch();
        const std::string line = LogLineWith(*web_, marker);
        EXPECT_NE(line.find(http10 ? "HTTP/1.0" : "HTTP/1.1"), std::string::npos) << line;
    }
}

TEST_F(HttpClientTest, KeepsLastModifiedHeader) {
    HttpClient http(Quick());
    http.SetURL(web_->URL("/dated.html"));
    http.Fetch();
    // The header value is kept verbatim as nginx sent it.
    EXPECT_EQ(http.LastModifiedHeader(), "Wed, 15 Mar 2023 12:00:00 GMT");
}

// With a 300 ms timeout against an answer delayed 5 s, Fetch throws with status 0 and "timed out",
// and the 4-second bound shows it did not wait for the server.
TEST_F(HttpClientTest, TimesOutOnSlowServer) {
    HttpClient::Settings s = Quick();
    s.timeout = std::chrono::milliseconds(300);
    HttpClient http(s);
    http.SetURL(odd_->URL("/slow?seconds=5"));
    auto start = std::chrono::steady_clock::now();
    try {
        http.Fetch();
        ADD_FAILURE() << "no error";
    } catch (const HttpError& e) {
        EXPECT_EQ(e.status(), 0);
        EXPECT_NE(std::string(e.what()).find("timed out"), std::string::npos) << e.what();
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(4));
}

TEST_F(HttpClientTest, CapsBodySizeIncludingDecompressedSize) {
    // With maxBodyBytes 1 << 20 = 1048576, a 2,000,000-byte body, an endless one and a gzip body
    // whose decompressed size is 67108864 each throw with the limit in the message.
    for (const char* path : {"/big?bytes=2000000", "/endless", "/gzip-bomb?bytes=67108864"}) {
        SCOPED_TRACE(path);
        HttpClient::Settings s = Quick();
        s.maxBodyBytes = 1 << 20;
        HttpClient http(s);
        http.SetURL(odd_->URL(path));
        try {
            http.Fetch();
            ADD_FAILURE() << "no error";
        } catch (const HttpError& e) {
            EXPECT_NE(std::string(e.what()).find("larger than 1048576 bytes"), std::string::npos) << e.what();
        }
    }
    HttpClient::Settings s = Quick();
    s.maxBodyBytes = 1 << 20;
    HttpClient http(s);
    http.SetURL(odd_->URL("/big?bytes=1048576"));
    // A body of exactly 1048576 bytes is accepted, so the limit is inclusive.
    EXPECT_EQ(http.Fetch().size(), 1048576u);
}

// A first successful fetch sets LastStatus to 200; the failed connection must then set it back to
// 0.
TEST_F(HttpClientTest, UnreachableServerGivesStatusZero) {
    HttpClient http(Quick());
    http.SetURL(web_->URL("/index.html"));
    http.Fetch();
    NginxServer::Options o;
    o.root = dir_->path();
    int closedPort = 0;
    {
        // The nginx in this block stops at the block's end, leaving a port its server no longer
        // serves for the next fetch.
        NginxServer gone(o);
        closedPort = gone.Port();
    }
    http.SetURL("http://127.0.0.1:" + std::to_string(closedPort) + "/");
    try {
        http.Fetch();
        ADD_FAILURE() << "no error";
    } catch (const HttpError& e) {
        EXPECT_EQ(e.status(), 0);
        EXPECT_FALSE(std::string(e.what()).empty());
    }
    EXPECT_EQ(http.LastStatus(), 0);
}

TEST_F(HttpClientTest, RefusesUntrustedCertificate) {
    test::TempDir keys;
    NginxServer::Options o;
    o.root = dir_->path();
    // nginx gets a self-signed certificate, which the client must refuse.
    ASSERT_TRUE(NginxServer::MakeSelfSignedCertificate(keys.path(), o.tlsCertificate, o.tlsKey));
    NginxServer secure(o);
    HttpClient http(Quick());
    http.SetURL(secure.URL("/index.html"));
    ASSERT_EQ(http.URL().substr(0, 8), "https://");
    try {
        http.Fetch();
        ADD_FAILURE() << "an untrusted certificate was accepted";
    } catch (const HttpError& e) {
        EXPECT_EQ(e.status(), 0);
        EXPECT_NE(std::string(e.what()).find("certificate"), std::string::npos) << e.what();
    }
    // No request path reaches the server, so the refusal comes before any request is sent.
    EXPECT_TRUE(secure.RequestedPaths().empty());
}

} // namespace
} // namespace varnolt

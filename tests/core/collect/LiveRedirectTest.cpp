// A live crawl of a real nginx whose pages answer with redirects within the
// site: each page is mapped once, under where the redirect led.
#include <gtest/gtest.h>

#include <string>

#include "CollectTestSupport.h"
#include "NginxServer.h"
#include "TestPaths.h"
#include "collect/LiveSiteCollector.h"

namespace varnolt {
namespace {

std::string Page(const std::string& title, const std::string& body = "") {
    return "<html><head><title>" + title + "</title></head><body>" + body + "</body></html>";
}

TEST(LiveRedirectTest, PageBehindARedirectIsMappedOnceUnderItsTarget) {
    test::TempDir root;
    // "sub" is a folder: nginx answers /sub with a 301 to /sub/.
    test::WriteFile(root / "index.html", Page("Home", "<a href=\"sub\">Sub</a><a href=\"sub/\">Sub again</a>"
                                                      "<a href=\"a.html\">A</a><a href=\"get\">Get</a>"));
    test::WriteFile(root / "sub/index.html", Page("Sub", "<a href=\"deep.html\">Deep</a>"));
    test::WriteFile(root / "sub/deep.html", Page("Deep"));
    test::WriteFile(root / "a.html", Page("A", "<a href=\"more.html\">More</a>"));
    test::WriteFile(root / "more.html", Page("More"));
    test::WriteFile(root / "doc.zip", "zip");
    test::NginxServer::Options o;
    o.root = root.path();
    o.serverConfig = "location = /get { return 301 /doc.zip; }";
    test::NginxServer web(o);
    const std::string site = web.URL("/");

    DorvaneProject project;
    project.SetLiveStartURL(site);
    project.SetLiveObeyRobots(false);
    test::FakeEnvironment fake;
    LiveSiteCollector live(project, fake.Make());
    ASSERT_FALSE(live.Start().has_value());
    for (int guard = 0; guard < 1000 && !live.Step(StepBudget::Items(1)); ++guard) {}

    std::vector<std::pair<std::string, std::string>> items; // (URL, found on)
    for (std::int32_t i = 1; i <= project.SiteMap().Count(); ++i)
        items.emplace_back(project.SiteMap().Items(i)->URL(), project.SiteMap().Items(i)->LinkFoundOn());
    EXPECT_EQ(items, (std::vector<std::pair<std::string, std::string>>{{site, "User Specified Start Page!"},
                                                                       {site + "sub/", site}, // linked as "sub"
                                                                       {site + "a.html", site},
                                                                       {site + "sub/deep.html", site + "sub/"},
                                                                       {site + "more.html", site + "a.html"}}));
    EXPECT_EQ(live.Counters().failed, 0);

    // The report names the link as the site wrote it.
    const std::string report = live.GetReport().PlainText();
    EXPECT_NE(report.find("Invalid Extensions Summary:"), std::string::npos);
    EXPECT_NE(report.find(site + "get\r\nLinked On: " + site + "\r\n"), std::string::npos) << report;
    EXPECT_EQ(report.find(site + "doc.zip"), std::string::npos);
}

} // namespace
} // namespace varnolt

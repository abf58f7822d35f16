// Language alternates and images read by the collectors from a real site,
// kept through the project file and written into a valid XML sitemap.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../generate/GenerateFixtures.h"
#include "CollectTestSupport.h"
#include "NginxServer.h"
#include "TestPaths.h"
#include "collect/LiveSiteCollector.h"
#include "collect/LocalCollector.h"
#include "generate/XmlSitemapWriter.h"
#include "project/ProjectFile.h"

namespace varnolt {
namespace {

using test::FakeEnvironment;

// One folder serves both as the web server's root and as the local folder, so the crawl and the
// folder read see the same files and the same expectations hold for both.
const auto kSiteFolder = [] { return test::DataDir() / "collect" / "extras-site"; };

void Collect(LongRun& run) {
    ASSERT_FALSE(run.Start().has_value());
    int guard = 0;
    // Each Step is given five items, and Step returns true once the run is done. The guard ends
    // the loop after 1000 steps, so a run that never finishes fails the checks below instead of
    // hanging.
    while (!run.Step(StepBudget::Items(5)) && ++guard < 1000) {}
}

TEST(CollectExtras, LiveCrawlAndLocalFolderKeepAlternatesAndImages) {
    test::NginxServer::Options o;
    o.root = kSiteFolder();
    test::NginxServer web(o);
    const std::string root = web.URL("/");

    for (const bool live : {true, false}) {
        SCOPED_TRACE(live ? "live crawl" : "local folder");
        DorvaneProject project;
        FakeEnvironment fake;
        std::unique_ptr<LongRun> run;
        if (live) {
            project.SetLiveStartURL(root);
            run = std::make_unique<LiveSiteCollector>(project, fake.Make());
        } else {
            project.SetLocalFolder(kSiteFolder().string());
            // The prefix is the server's root URL, so files in the folder map to the very URLs the
            // live crawl finds.
            project.SetLocalURLPrefix(root);
            run = std::make_unique<LocalCollector>(project, fake.Make());
        }
        Collect(*run);
        // FindURL gives 0 when the URL is not in the map. The lookup then reports the path and
        // hands back a default item, so later checks fail instead of reading through a bad index.
        auto item = [&](const std::string& path) -> const cvSiteMapItem& {
            const std::int32_t at = project.SiteMap().FindURL(root + path, true);
            EXPECT_NE(at, 0) << path;
            static const cvSiteMapItem none;
            return at ? *project.SiteMap().Items(at) : none;
        };
        // Vector equality checks order too: each language page must list the three languages and
        // then x-default, which points at the root.
        const std::vector<LanguageAlternate> cluster = {
            {"en", root + "en/"}, {"de", root + "de/"}, {"fr", root + "fr/"}, {"x-default", root}};
        for (const char* page : {"en/", "de/", "fr/"}) {
            EXPECT_EQ(item(page).Alternates(), cluster) << page;
            EXPECT_EQ(item(page).Images(), std::vector<std::string>{root + "img/logo.png"}) << page;
        }
        EXPECT_EQ(item("").Alternates().size(), 4u);
        // Same-site images come out under the root, while images on another host are kept as full
        // URLs, in the order the page gives them.
        EXPECT_EQ(item("gallery.html").Images(),
                  (std::vector<std::string>{root + "media/one.jpg", "https://cdn.other.test/two.jpg",
                                            "https://cdn.other.test/two-2x.jpg", root + "media/three-480.jpg"}));
        EXPECT_TRUE(item("gallery.html").Alternates().empty());
        // Both collectors are cast to CollectionRun to read the report. Its lines end in CR LF, so
        // each searched line carries CR LF on both sides.
        const std::string report = static_cast<CollectionRun&>(*run).GetReport().PlainText();
        EXPECT_NE(report.find("\r\n4 items named language alternates (hreflang)!\r\n"), std::string::npos) << report;
        // Seven images: one logo on each of the three language pages plus four in the gallery.
        // Likewise, the four pages with alternates are the three language pages and the root.
        EXPECT_NE(report.find("\r\n7 images were found on the pages!\r\n"), std::string::npos) << report;

        // Through the project file and into the sitemap.
        test::TempDir dir;
        // The sitemap is written from a freshly loaded project, so alternates and images must
        // survive saving and loading to reach the XML.
        ASSERT_TRUE(SaveToXML(project, (dir.path() / "p.vlt").string()));
        DorvaneProject loaded;
        ASSERT_TRUE(LoadFromXML(loaded, (dir.path() / "p.vlt").string()));
        XmlSitemapOptions options;
        options.masterPath = (dir.path() / "Sitemap.xml").string();
        options.includeAlternates = options.includeImages = true;
        WriteXmlSitemap(loaded.SiteMap(), options);
        const std::string xml = test::ReadFile(options.masterPath);
        EXPECT_NE(xml.find("<xhtml:link rel=\"alternate\" hreflang=\"x-default\" href=\"" + root + "\"/>"),
                  std::string::npos);
        EXPECT_NE(xml.find("<image:loc>https://cdn.other.test/two-2x.jpg</image:loc>"), std::string::npos);
        // SchemaErrors gives an empty string when the written sitemap validates against the
        // extensions schema.
        EXPECT_EQ(test::SchemaErrors(options.masterPath, "sitemap-extensions.xsd"), "");
    }
}

} // namespace
} // namespace varnolt

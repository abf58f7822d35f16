// Language alternates and images read from a page together with its links.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/HtmlLinks.h"

namespace varnolt {
namespace {

using Alternates = std::vector<LanguageAlternate>;
using Images = std::vector<std::string>;

const std::string kPage = "http://site.test/en/page.html";

// Alternates come from the head only, match rel as one token in any case, trim hreflang and
// require it to look like a language code. Fragments are dropped, and repeats are removed by
// language and URL together, so one URL under two languages stays twice.
TEST(PageExtrasTest, LanguageAlternatesOfTheHead) {
    struct Case {
        const char* name;
        std::string head;
        Alternates expected;
    };
    const std::vector<Case> cases = {
        {"cluster with x-default, relative and absolute",
         R"(<link rel="alternate" hreflang="en" href="/en/page.html">
            <link rel="alternate" hreflang="de" href="../de/seite.html">
            <link rel="alternate" hreflang="fr-CA" href="http://site.test/fr/page.html">
            <link rel="alternate" hreflang="x-default" href="/">)",
         {{"en", "http://site.test/en/page.html"},
          {"de", "http://site.test/de/seite.html"},
          {"fr-CA", "http://site.test/fr/page.html"},
          {"x-default", "http://site.test/"}}},
        {"rel among other tokens, any case; hreflang trimmed",
         R"(<LINK REL="Alternate nofollow" HREFLANG=" es " HREF="/es/">)",
         {{"es", "http://site.test/es/"}}},
        {"other host kept",
         R"(<link rel="alternate" hreflang="ja" href="https://site.jp/page">)",
         {{"ja", "https://site.jp/page"}}},
        {"no hreflang: a feed, not a language",
         R"(<link rel="alternate" type="application/rss+xml" href="/feed">)",
         {}},
        {"not alternate", R"(<link rel="stylesheet" hreflang="en" href="/s.css">)", {}},
        {"no href", R"(<link rel="alternate" hreflang="en">)", {}},
        {"hreflang that is no language code",
         R"(<link rel="alternate" hreflang="en us" href="/a"><link rel="alternate" hreflang="" href="/b">
            <link rel="alternate" hreflang="-en" href="/c">)",
         {}},
        {"other scheme dropped", R"x(<link rel="alternate" hreflang="en" href="javascript:go()">)x", {}},
        {"repeats kept once, fragments dropped",
         R"(<link rel="alternate" hreflang="de" href="/de/#top"><link rel="alternate" hreflang="de" href="/de/">
            <link rel="alternate" hreflang="at" href="/de/">)",
         {{"de", "http://site.test/de/"}, {"at", "http://site.test/de/"}}},
        {"in the body: not the page's own",
         R"(</head><body><p>x</p><link rel="alternate" hreflang="pt" href="/pt/">)",
         {}},
        {"after text that implies the body", R"(</head>Hello<link rel="alternate" hreflang="pt" href="/pt/">)", {}},
        {"resolved against <base href>",
         R"(<base href="http://site.test/base/"><link rel="alternate" hreflang="it" href="it.html">)",
         {{"it", "http://site.test/base/it.html"}}},
    };
    for (const Case& c : cases) {
        // Each head snippet is wrapped in a full page with one body link, so every case also
        // checks that reading alternates neither adds to nor loses the page's links.
        const std::string html = "<html><head>" + c.head + "</head><body><a href=\"/x\">x</a></body></html>";
        const PageLinks page = ReadPageLinks(html, kPage);
        EXPECT_EQ(page.extras.alternates, c.expected) << c.name;
        EXPECT_EQ(page.links, std::vector<std::string>{"http://site.test/x"}) << c.name;
        EXPECT_TRUE(page.extras.images.empty()) << c.name;
        // ReadPageExtras alone must give the same alternates as the extras that ReadPageLinks
        // returns.
        EXPECT_EQ(ReadPageExtras(html, kPage).alternates, c.expected) << c.name;
    }
}

// From srcset only the first candidate is taken, up to its blank, so a comma inside that URL stays
// part of it. data: URLs and empty src values are dropped, repeats are removed after resolution,
// and <source> inside <picture> is not read.
TEST(PageExtrasTest, ImagesFromSrcAndFirstSrcsetCandidate) {
    struct Case {
        const char* name;
        std::string body;
        Images expected;
    };
    const std::vector<Case> cases = {
        {"relative, root-relative and other host",
         R"(<img src="a.png"><img src="/img/b.jpg"><img src="https://cdn.test/c.webp">)",
         {"http://site.test/en/a.png", "http://site.test/img/b.jpg", "https://cdn.test/c.webp"}},
        {"srcset first candidate besides src",
         R"(<img src="small.jpg" srcset="big.jpg 2x, huge.jpg 3x">)",
         {"http://site.test/en/small.jpg", "http://site.test/en/big.jpg"}},
        {"srcset alone, width descriptors and leading blanks",
         "<img srcset=\"  /w/480.jpg 480w,\n /w/800.jpg 800w\">",
         {"http://site.test/w/480.jpg"}},
        {"srcset URL holding a comma", R"(<img srcset="/i/a,b.jpg 1x">)", {"http://site.test/i/a,b.jpg"}},
        {"data: URLs and empty src dropped", R"(<img src="data:image/png;base64,AAAA"><img src=""><img>)", {}},
        {"repeats kept once",
         R"(<img src="/p.png"><img src="http://site.test/p.png"><img srcset="/p.png 1x">)",
         {"http://site.test/p.png"}},
        {"picture sources are not images of their own",
         R"(<picture><source srcset="/s.webp"><img src="/f.jpg"></picture>)",
         {"http://site.test/f.jpg"}},
    };
    for (const Case& c : cases) {
        const std::string html = "<html><body>" + c.body + "</body></html>";
        // ReadPageLinks and ReadPageExtras must agree on images, as they must on alternates.
        EXPECT_EQ(ReadPageLinks(html, kPage).extras.images, c.expected) << c.name;
        EXPECT_EQ(ReadPageExtras(html, kPage).images, c.expected) << c.name;
    }
}

// Of 1500 images, only the first kMaxPageImages in document order are kept; the last one kept is
// 999, so the cap here is 1000.
TEST(PageExtrasTest, AtMostAThousandImagesAPage) {
    std::string html = "<html><body>";
    for (int i = 0; i < 1500; ++i) html += "<img src=\"/i/" + std::to_string(i) + ".png\">";
    html += "</body></html>";
    const Images images = ReadPageLinks(html, kPage).extras.images;
    ASSERT_EQ(images.size(), kMaxPageImages);
    EXPECT_EQ(images.front(), "http://site.test/i/0.png");
    EXPECT_EQ(images.back(), "http://site.test/i/999.png");
}

// FindPageLinks gives only the anchor's link, never an alternate or image. Text with no real tags,
// or no text at all, yields empty extras.
TEST(PageExtrasTest, FindPageLinksAndTextsWithoutTagsGiveNoExtras) {
    const std::string html = R"(<link rel="alternate" hreflang="de" href="/de/"><img src="/a.png"><a href="/b">b</a>)";
    EXPECT_EQ(FindPageLinks(html, kPage), std::vector<std::string>{"http://site.test/b"});
    EXPECT_TRUE(ReadPageExtras("%PDF-1.4 <not html> img src=x", kPage).Empty());
    EXPECT_TRUE(ReadPageExtras("", kPage).Empty());
}

} // namespace
} // namespace varnolt

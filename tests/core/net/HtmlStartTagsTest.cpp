// The page reader's start-tag scanner: HTML's tokenization where it decides
// which links a page has, checked against libxml2's HTML parser (which the
// link finder used before) on real pages and on small tricky ones.
#include <gtest/gtest.h>
#include <libxml/HTMLparser.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "TestPaths.h"
#include "net/HtmlStartTags.h"
#include "text/Charset.h"

namespace varnolt {
namespace {

using Records = std::vector<std::string>;

// What the link finder looks at, one line a tag: the tag, the attributes it
// reads (values with their character references read) and, for <link>,
// whether it belongs to the head.
constexpr std::array<std::string_view, 6> kTags = {"a", "frame", "iframe", "base", "img", "link"};
constexpr std::array<std::string_view, 5> kAttributes = {"href", "rel", "src", "srcset", "hreflang"};

template <class FindValue>
void AddRecord(Records& records, std::string_view tag, bool inHead, FindValue findValue) {
    if (std::find(kTags.begin(), kTags.end(), tag) == kTags.end()) return;
    std::string line(tag);
    for (std::string_view name : kAttributes) {
        if (const std::optional<std::string> value = findValue(name)) line += " " + std::string(name) + "=" + *value;
    }
    if (tag == "link") line += inHead ? " (head)" : " (body)";
    records.push_back(std::move(line));
}

Records ScannerRecords(std::string_view html) {
    Records records;
    HtmlStartTags tags(html);
    while (tags.Next()) {
        std::string name(tags.Name());
        for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        AddRecord(records, name, tags.InHead(), [&](std::string_view attribute) -> std::optional<std::string> {
            const HtmlAttribute* found = tags.Find(attribute);
            if (!found) return std::nullopt;
            return DecodeAttributeValue(found->value);
        });
    }
    return records;
}

// libxml2's reading: its SAX start-tag callback, the body's start (written
// or implied) ending the head.
struct LibxmlScan {
    Records records;
    bool inBody = false;
};

void OnLibxmlStartTag(void* context, const xmlChar* tag, const xmlChar** attributes) {
    auto& scan = *static_cast<LibxmlScan*>(context);
    const std::string_view name = reinterpret_cast<const char*>(tag);
    if (name == "body") scan.inBody = true;
    AddRecord(scan.records, name, !scan.inBody, [&](std::string_view attribute) -> std::optional<std::string> {
        for (const xmlChar** a = attributes; a && a[0]; a += 2) {
            if (reinterpret_cast<const char*>(a[0]) == attribute)
                return a[1] ? std::string(reinterpret_cast<const char*>(a[1])) : std::string();
        }
        return std::nullopt;
    });
}

Records LibxmlRecords(std::string_view html) {
    htmlSAXHandler handler;
    std::memset(&handler, 0, sizeof handler);
    handler.startElement = OnLibxmlStartTag;
    handler.initialized = 1;
    htmlParserCtxtPtr context = htmlNewParserCtxt();
    std::memcpy(context->sax, &handler, sizeof handler);
    LibxmlScan scan;
    context->userData = &scan;
    const int options =
        HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET | XML_PARSE_HUGE;
    xmlFreeDoc(
        htmlCtxtReadMemory(context, html.data(), static_cast<int>(html.size()), "http://h.test/", "UTF-8", options));
    htmlFreeParserCtxt(context);
    return scan.records;
}

struct Case {
    const char* name;
    const char* page;
    Records expected;
    // False where libxml2 reads the page otherwise; the browser's reading
    // is the one kept (what libxml2 gives is noted with the case).
    bool libxml2Agrees = true;
};

void CheckCases(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ScannerRecords(c.page), c.expected);
        if (c.libxml2Agrees) {
            EXPECT_EQ(LibxmlRecords(c.page), c.expected) << "libxml2";
        }
    }
}

TEST(HtmlStartTagsTest, CommentsDoctypesAndEndTagsHideNoLinks) {
    CheckCases({
        {"comment", "<!-- <a href=\"c\"> --><a href=\"1\">", {"a href=1"}},
        {"comment of dashes", "<!-- x ---><a href=\"1\"> -->", {"a href=1"}},
        {"doctype", "<!DOCTYPE html PUBLIC \"-//W3C//DTD HTML 4.01//EN\"><a href=\"1\">", {"a href=1"}},
        // libxml2: a comment up to the next "-->", so no link.
        {"empty comment <!-->", "<!--><a href=\"1\"><!-- -->", {"a href=1"}, false},
        {"empty comment <!--->", "<!---><a href=\"1\"><!-- -->", {"a href=1"}, false},
        {"comment closed by --!>", "<!-- x --!><a href=\"1\"><!-- -->", {"a href=1"}},
        // Bogus comments end at the first ">", wherever it stands.
        {"processing instruction", "<?php echo '<a href=\"p\">' ?><a href=\"1\">", {"a href=1"}},
        // libxml2 skips "<![CDATA[" and "<!x" alone and reads the tags after
        // them.
        {"CDATA in HTML", "<![CDATA[<a href=\"c\">]]><a href=\"1\">", {"a href=1"}, false},
        {"<! declaration", "<!x <a href=\"b\">><a href=\"1\">", {"a href=1"}, false},
        {"end tag with a quoted >", "</p title=\">\"><a href=\"1\">", {"a href=1"}},
        {"empty end tag", "</><a href=\"1\">", {"a href=1"}},
        {"end tag of no name", "</ x><a href=\"1\">", {"a href=1"}},
        {"< that starts no tag", "a < b <3 <<a href=\"1\">", {"a href=1"}},
        // libxml2: the tag up to the end is kept.
        {"tag cut off by the end", "<a href=\"1\"><a href=\"cut", {"a href=1"}, false},
        {"unquoted value cut off", "<a href=\"1\"><a href=cut", {"a href=1"}, false},
        {"comment cut off", "<a href=\"1\"><!-- <a href=\"2\">", {"a href=1"}},
    });
}

TEST(HtmlStartTagsTest, TextOfScriptStyleTitleAndTheLikeIsNotMarkup) {
    CheckCases({
        {"script string", "<script>document.write('<a href=\"s\">')</script><a href=\"1\">", {"a href=1"}},
        {"script with </ that is no end", "<script>if (a</b) x('<a href=s>')</script ><a href=\"1\">", {"a href=1"}},
        {"style", "<style>a[href=\"<a href=st>\"]{}</STYLE><a href=\"1\">", {"a href=1"}},
        {"script never closed", "<a href=\"1\"><script><a href=\"s\">", {"a href=1"}},
        {"end tag name must be whole", "<SCRIPT>x='</scripty><a href=s>'</SCRIPT><a href=\"1\">", {"a href=1"}},
        // libxml2 reads markup in all of these.
        {"title", "<title><a href=\"t\"></title><a href=\"1\">", {"a href=1"}, false},
        {"textarea", "<textarea><a href=\"t\"></textarea><a href=\"1\">", {"a href=1"}, false},
        {"xmp", "<xmp><a href=\"x\"></xmp><a href=\"1\">", {"a href=1"}, false},
        {"iframe content",
         "<iframe src=\"f.html\"><a href=\"i\"></iframe><a href=\"1\">",
         {"iframe src=f.html", "a href=1"},
         false},
        {"noembed", "<noembed><a href=\"n\"></noembed><a href=\"1\">", {"a href=1"}, false},
        {"noframes", "<noframes><a href=\"n\"></noframes><a href=\"1\">", {"a href=1"}, false},
        {"plaintext", "<a href=\"1\"><plaintext><a href=\"p\"></plaintext>", {"a href=1"}, false},
        // Read as a browser without scripts reads it.
        {"noscript", "<noscript><a href=\"n\"></noscript><a href=\"1\">", {"a href=n", "a href=1"}},
    });
}

TEST(HtmlStartTagsTest, AttributesAsHtmlReadsThem) {
    CheckCases({
        {"letter case", "<A HREF=one.html REL='NoFollow'>", {"a href=one.html rel=NoFollow"}},
        {"blanks around =", "<a\nhref\n=\n'x' rel = \"y\" >", {"a href=x rel=y"}},
        {"unquoted value with quotes in it", "<a href=a\"b'c>", {"a href=a\"b'c"}},
        {"first of a repeated name wins", "<a href=\"first\" HREF=\"second\">", {"a href=first"}},
        {"attribute without value", "<a href rel=x>", {"a href= rel=x"}},
        {"no blank after a quoted value", "<a href=\"x\"rel=\"y\">", {"a href=x rel=y"}},
        {"unquoted value ends at blank or >",
         "<img src=i.png srcset=a.png\t1x><a href=x/>",
         {"img src=i.png srcset=a.png", "a href=x/"}},
        {"= with nothing after it", "<a href=>", {"a href="}},
        // libxml2 drops the attribute after the "/".
        {"slash between attributes", "<a/href=\"s\"><img src=\"i.png\"/>", {"a href=s", "img src=i.png"}, false},
        {"name starting with =", "<a =href=\"e\">", {"a"}},
        // libxml2 reads an a tag up to "<".
        {"< in a tag name", "<a<b href=x><a href=\"1\">", {"a href=1"}, false},
        {"value with > in quotes", "<a title=\"a>b\" href=\"1\">", {"a href=1"}},
    });
}

TEST(HtmlStartTagsTest, CharacterReferencesInValues) {
    CheckCases({
        {"amp, decimal and hex", "<a href=\"?a=1&amp;b=2&#38;c=3&#x26;d=4&#X26;e\">", {"a href=?a=1&b=2&c=3&d=4&e"}},
        // libxml2 drops "&#;" and "&#x;".
        {"bare & and unknown names", "<a href=\"?a&b=&&unknown;&#;&#x;\">", {"a href=?a&b=&&unknown;&#;&#x;"}, false},
        {"named references of HTML 4",
         "<a href=\"/&eacute;&hellip;&euro;\">",
         {"a href=/\xC3\xA9\xE2\x80\xA6\xE2\x82\xAC"}},
        // libxml2 takes no name without ";".
        {"old name without ; before other text",
         "<a href=\"?a=1&copy=2&reg;&amp\">",
         {"a href=?a=1&copy=2\xC2\xAE&"},
         false},
        {"old name followed by a letter or digit", "<a href=\"?x&lt3&notit;&ampx\">", {"a href=?x&lt3&notit;&ampx"}},
        {"upper-case old names", "<a href=\"?a&AMP;b\">", {"a href=?a&b"}, false},
        // libxml2 gives an empty value.
        {"numbers a browser replaces",
         "<a href=\"&#0;&#x80;&#x110000;&#55296;\">",
         {"a href=\xEF\xBF\xBD\xE2\x82\xAC\xEF\xBF\xBD\xEF\xBF\xBD"},
         false},
        {"unquoted and single-quoted", "<a href=?a&amp;b rel='x&amp;y'>", {"a href=?a&b rel=x&y"}},
    });
}

TEST(HtmlStartTagsTest, TheHeadEndsWhereTheBodyStarts) {
    CheckCases({
        {"head elements keep it open",
         "<!DOCTYPE html><html><head><title>t</title><meta charset=utf-8><script>s</script><style>x</style>"
         "<base href=\"/\"><noscript><link rel=a href=\"/n\"></noscript><link rel=a href=\"/l\">",
         {"base href=/", "link href=/n rel=a (head)", "link href=/l rel=a (head)"}},
        {"head never written",
         "<link rel=a href=\"/1\"><p><link rel=a href=\"/2\">",
         {"link href=/1 rel=a (head)", "link href=/2 rel=a (body)"}},
        {"blanks and comments between",
         "<head>\n  <!-- c -->\n</head>\n<link rel=a href=\"/1\">",
         {"link href=/1 rel=a (head)"}},
        {"text after the head", "<head></head>Hello<link rel=a href=\"/1\">", {"link href=/1 rel=a (body)"}},
        {"text before everything", "Hello<link rel=a href=\"/1\">", {"link href=/1 rel=a (body)"}},
        {"a reference is text", "<head>&nbsp;<link rel=a href=\"/1\">", {"link href=/1 rel=a (body)"}},
        {"written body", "<head></head><body><link rel=a href=\"/1\">", {"link href=/1 rel=a (body)"}},
        {"an image starts it",
         "<head><img src=\"/i.png\"><link rel=a href=\"/1\">",
         {"img src=/i.png", "link href=/1 rel=a (body)"}},
        // libxml2 ends the head only at the body's start tag.
        {"</body>", "<head></body><link rel=a href=\"/1\">", {"link href=/1 rel=a (body)"}, false},
        {"markup in the title is text", "<title><div></title><link rel=a href=\"/1\">", {"link href=/1 rel=a (head)"}},
        // A browser drops a <link> after a frameset; libxml2 counts it in the head.
        {"frameset",
         "<frameset><frame src=\"f.html\"></frameset><link rel=a href=\"/1\">",
         {"frame src=f.html", "link href=/1 rel=a (body)"},
         false},
    });
}

// Every page of the crawl benchmark's site (both of its forms) and every
// HTML page of the test data read alike by the scanner and by libxml2.
TEST(HtmlStartTagsTest, RealPagesReadAsLibxml2ReadsThem) {
    test::TempDir dir;
    const std::filesystem::path generator = test::DataDir().parent_path().parent_path() / "bench" / "make_site.py";
    std::vector<std::filesystem::path> folders = {test::DataDir()};
    for (const char* form : {"plain", "indexing"}) {
        const std::filesystem::path out = dir / form;
        const std::string command = "python3 '" + generator.string() + "' '" + out.string() +
                                    "' http://127.0.0.1:8080 --pages 2000" +
                                    (std::string(form) == "indexing" ? " --indexing" : "") + " >/dev/null";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        folders.push_back(out / "site");
    }
    std::size_t pages = 0;
    for (const std::filesystem::path& folder : folders) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
            const std::string extension = entry.path().extension().string();
            if (!entry.is_regular_file() || (extension != ".html" && extension != ".htm" && extension != ".php"))
                continue;
            // Pages reach the reader as UTF-8, whatever they were written in.
            const std::string html = DecodePageText(test::ReadFile(entry.path()));
            const Records records = ScannerRecords(html);
            EXPECT_EQ(records, LibxmlRecords(html)) << entry.path();
            ++pages;
        }
    }
    EXPECT_GT(pages, 4000u);
}

} // namespace
} // namespace varnolt

/*
 * Tests the item link helpers: LinkedOnUrlToOpen, CopyUrlToClipboard on a MemoryClipboard,
 * LocalFileToEdit, which maps a URL to a file under the project's local folder, and
 * RefuseNonWebAddress, which lets only web addresses open.
 */
#include <gtest/gtest.h>

#include <string>

#include "TestPaths.h"
#include "editor/ItemLinks.h"

using namespace varnolt;
using namespace varnolt::test;

// The address is LinkFoundOn up to its first space, so "User Specified Start Page!" gives "User".
// Keywords and description are never searched for a "Linked On:" marker, even when LinkFoundOn is
// empty.
TEST(ItemLinks, LinkedOnUrlIsTheTextUpToTheFirstSpace) {
    const struct {
        const char* linkFoundOn;
        const char* keywords;
        const char* expected;
    } cases[] = {
        {"http://www.example.com/index.html", "", "http://www.example.com/index.html"},
        {"", "", ""},
        {"User Specified Start Page!", "", "User"},
        {"http://www.example.com/a b.html", "", "http://www.example.com/a"},
        // A page's keywords quoting the marker do not choose what opens.
        {"http://www.example.com/", "Linked On: http://evil.example/ x", "http://www.example.com/"},
        {"", "linked on: http://evil.example/ x", ""},
    };
    for (const auto& c : cases) {
        cvSiteMapItem item;
        item.SetLinkFoundOn(c.linkFoundOn);
        item.SetKeywords(c.keywords);
        item.SetDescription("Linked On: http://evil.example/ y");
        EXPECT_EQ(LinkedOnUrlToOpen(item), c.expected) << c.linkFoundOn;
    }
}

TEST(ItemLinks, CopyUrlReplacesTheClipboardText) {
    MemoryClipboard clipboard;
    clipboard.SetText("old");
    cvSiteMapItem item;
    item.SetURL("http://www.example.com/a.html");
    CopyUrlToClipboard(item, clipboard);
    EXPECT_EQ(clipboard.Text(), "http://www.example.com/a.html");
}

// site holds page.php and sub/index.html, while secret.txt lies beside site, outside the local
// folder.
TEST(ItemLinks, LocalFileFromFolderAndUrlPrefix) {
    TempDir dir;
    WriteFile(dir / "site" / "page.php", "<html></html>");
    WriteFile(dir / "site" / "sub" / "index.html", "<html></html>");
    WriteFile(dir / "secret.txt", "not part of the site");
    const std::string folder = (dir / "site").string();

    // The path is the folder plus the URL after the prefix, with the query dropped (page.php?id=3
    // gives page.php), and trailing slashes on both still give one slash. The prefix match is
    // case-sensitive. A missing file, a folder, or ".." leaving the folder gives "Invalid File
    // Name!", and an empty folder gives "Local folder not specified!".
    const struct {
        std::string localFolder;
        std::string prefix;
        std::string url;
        std::string expectedPath; // empty: a message
        std::string expectedTitle;
    } cases[] = {
        {folder, "http://www.example.com", "http://www.example.com/page.php?id=3", folder + "/page.php", ""},
        {folder, "http://www.example.com", "http://www.example.com/sub/index.html", folder + "/sub/index.html", ""},
        {folder + "/", "http://www.example.com/", "http://www.example.com/sub/index.html", folder + "/sub/index.html",
         ""},
        {folder, "http://www.example.com", "HTTP://WWW.EXAMPLE.COM/page.php", "", "Invalid File Name!"},
        {folder, "http://www.example.com", "http://www.example.com/missing.html", "", "Invalid File Name!"},
        {folder, "http://www.example.com", "http://www.example.com/sub", "", "Invalid File Name!"}, // a folder
        {folder, "http://www.example.com", "http://www.example.com/../secret.txt", "", "Invalid File Name!"},
        {"", "http://www.example.com", "http://www.example.com/page.php", "", "Local folder not specified!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.localFolder + " | " + c.prefix + " | " + c.url);
        DorvaneProject project;
        project.SetLocalFolder(c.localFolder);
        project.SetLocalURLPrefix(c.prefix);
        cvSiteMapItem item;
        item.SetURL(c.url);
        // The outcome holds either the file path or a UserMessage; every message case here expects
        // Error severity.
        const auto outcome = LocalFileToEdit(project, item);
        if (c.expectedPath.empty()) {
            ASSERT_TRUE(std::holds_alternative<UserMessage>(outcome));
            EXPECT_EQ(std::get<UserMessage>(outcome).title, c.expectedTitle);
            EXPECT_EQ(std::get<UserMessage>(outcome).severity, MessageSeverity::Error);
        } else {
            ASSERT_TRUE(std::holds_alternative<std::string>(outcome));
            EXPECT_EQ(std::get<std::string>(outcome), c.expectedPath);
        }
    }
}

TEST(ItemLinks, OnlyWebAddressesFromProjectDataAreOpened) {
    struct Case {
        const char* address;
        bool opened;
    };
    for (const Case& c :
         {Case{"http://www.example.com/", true}, Case{"HTTPS://www.example.com/a b", true},
          Case{"file:///home/me/evil.desktop", false}, Case{"/etc/passwd", false}, Case{"evil.desktop", false},
          Case{"javascript:alert(1)", false}, Case{"http://", false}, Case{"", false}}) {
        const auto refusal = varnolt::RefuseNonWebAddress(c.address);
        EXPECT_EQ(!refusal, c.opened) << c.address;
        if (refusal) {
            EXPECT_EQ(refusal->title, "Not a Web Address!");
            // The refusal text names the refused address.
            EXPECT_NE(refusal->text.English().find(c.address), std::string::npos);
        }
    }
}

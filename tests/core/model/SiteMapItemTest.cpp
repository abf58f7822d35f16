/*
 * Tests how cvSiteMapItem stores its texts and how it behaves as a value. The kTexts table of
 * getter and setter member pointers lets the loops drive all nine text properties alike, and
 * TextsOf snapshots them for comparison. The tests check that each text stays apart across every
 * length class and when set from a view of the same item. They also cover copies and moves with
 * their extras, that any change of URL makes a cvSiteMap look the item up again, that memory goes
 * back when items die on another thread, and that setting texts one at a time costs no more arena
 * room than setting them together.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "model/ItemArena.h"
#include "model/cvSiteMap.h"

using namespace varnolt;

namespace {

using Getter = std::string_view (cvSiteMapItem::*)() const;
using Setter = void (cvSiteMapItem::*)(std::string_view);

// One text property, with its name for trace messages and the member pointers that read and write
// it.
struct TextProperty {
    const char* name;
    Getter get;
    Setter set;
};

// The order of these entries is the index used in every vector TextsOf returns.
const std::array<TextProperty, 9> kTexts = {{
    {"URL", &cvSiteMapItem::URL, &cvSiteMapItem::SetURL},
    {"LastMod", &cvSiteMapItem::LastMod, &cvSiteMapItem::SetLastMod},
    {"ChangeFreq", &cvSiteMapItem::ChangeFreq, &cvSiteMapItem::SetChangeFreq},
    {"Title", &cvSiteMapItem::Title, &cvSiteMapItem::SetTitle},
    {"Keywords", &cvSiteMapItem::Keywords, &cvSiteMapItem::SetKeywords},
    {"Description", &cvSiteMapItem::Description, &cvSiteMapItem::SetDescription},
    {"Status", &cvSiteMapItem::Status, &cvSiteMapItem::SetStatus},
    {"Details", &cvSiteMapItem::Details, &cvSiteMapItem::SetDetails},
    {"LinkFoundOn", &cvSiteMapItem::LinkFoundOn, &cvSiteMapItem::SetLinkFoundOn},
}};

// Each getter's view is copied into a std::string, so the snapshot stays valid after the item
// changes and two snapshots can be compared with ==.
std::vector<std::string> TextsOf(const cvSiteMapItem& item) {
    std::vector<std::string> out;
    for (const auto& p : kTexts) out.emplace_back((item.*p.get)());
    return out;
}

// Texts of every length class the item stores differently: empty, one
// length byte, two and three length bytes, a block of its own mapping, and
// bytes XML never carries.
std::vector<std::string> Samples() {
    // The 127 and 128 byte samples sit on either side of the one-length-byte limit. The text with
    // a NUL is built with an explicit length of 10, so the bytes after the NUL are kept.
    return {"",
            "x",
            std::string(127, 'a'),
            std::string(128, 'b'),
            std::string(20000, 'c'),
            std::string(600 * 1024, 'd'),
            std::string("nul\0inside", 10),
            "Gr\xC3\xBC\xC3\x9F"
            "e \xF0\x9F\x98\x80"};
}

} // namespace

// The test runs once on an item from cvSiteMapItem::New and once on an item built directly, so
// both ways of making an item are covered.
TEST(SiteMapItem, EachTextIsStoredApartFromTheOthers) {
    // Every text is set, in turn, to every sample on an item whose other
    // texts are all different; nothing else may change.
    for (const bool listed : {false, true}) {
        SiteMapItemPtr owner = cvSiteMapItem::New();
        cvSiteMapItem plain;
        cvSiteMapItem& item = listed ? *owner : plain;
        for (std::size_t k = 0; k < kTexts.size(); ++k)
            (item.*kTexts[k].set)(std::string(kTexts[k].name) + " of the item");
        // want holds the expected snapshot. After each set, only entry k may differ from the
        // previous state.
        std::vector<std::string> want = TextsOf(item);
        for (std::size_t k = 0; k < kTexts.size(); ++k) {
            for (const std::string& sample : Samples()) {
                SCOPED_TRACE(std::string(kTexts[k].name) + ", " + std::to_string(sample.size()) + " bytes" +
                             (listed ? ", listed" : ", plain"));
                (item.*kTexts[k].set)(sample);
                want[k] = sample;
                ASSERT_EQ(TextsOf(item), want);
            }
        }
    }
}

// Each setter here gets a view into the same item's storage. The setter must take the new bytes
// before it gives up the old ones, and the other texts must be unchanged afterwards.
TEST(SiteMapItem, TextSetFromAnotherTextOfTheSameItem) {
    SiteMapItemPtr item = cvSiteMapItem::New();
    // The SetTexts arguments are, in order: URL, title, keywords, description and details. The 300
    // byte title needs more than one length byte.
    item->SetTexts("http://a/", std::string(300, 't'), "k", "d", "notes");
    item->SetLinkFoundOn("http://a/index.html");
    item->SetTitle(item->URL());
    // substr(1) of "notes" is a view into the very text being replaced, and it must come out as
    // "otes".
    item->SetDetails(item->Details().substr(1));
    item->SetDescription(item->LinkFoundOn());
    item->SetLinkFoundOn(item->Keywords());
    EXPECT_EQ(item->Title(), "http://a/");
    EXPECT_EQ(item->Details(), "otes");
    EXPECT_EQ(item->Description(), "http://a/index.html");
    EXPECT_EQ(item->LinkFoundOn(), "k");
    EXPECT_EQ(item->URL(), "http://a/");
}

// A copy holds its own texts and extras. Self-assignment keeps everything, and a move leaves the
// source with empty texts and no extras.
TEST(SiteMapItem, CopiesAreIndependentAndMovesEmptyTheSource) {
    cvSiteMapItem a;
    a.SetTexts("http://a/", "title", "keywords", "description", "notes");
    a.SetLastMod("2006-03-01");
    a.SetChangeFreq("Weekly");
    a.SetStatus("OK!");
    a.SetLinkFoundOn("http://a/index.html");
    a.SetPageSize(-7);
    a.SetPriority(255);
    a.SetOnGoogle(true);
    const std::vector<LanguageAlternate> alternates = {{"de", "http://a/de/"}, {"x-default", "http://a/"}};
    const std::vector<std::string> images = {"http://a/1.jpg"};
    a.SetAlternates(alternates);
    a.SetImages(images);

    cvSiteMapItem copy(a);
    EXPECT_EQ(copy.Alternates(), alternates);
    copy.SetTitle("changed");
    copy.SetStatus("Gone");
    // Clearing the copy's images must leave the source's images untouched.
    copy.SetImages({});
    EXPECT_EQ(a.Title(), "title");
    EXPECT_EQ(a.Status(), "OK!");
    EXPECT_EQ(a.Images(), images);
    copy = a;
    EXPECT_EQ(TextsOf(copy), TextsOf(a));
    EXPECT_EQ(copy.PageSize(), -7);
    EXPECT_EQ(copy.Priority(), 255);
    EXPECT_TRUE(copy.OnGoogle());
    EXPECT_FALSE(copy.OnYahoo());
    // The cast makes this a copy self-assignment, which must leave the texts as they were.
    copy = static_cast<const cvSiteMapItem&>(copy);
    EXPECT_EQ(TextsOf(copy), TextsOf(a));

    EXPECT_EQ(copy.Images(), images);

    cvSiteMapItem moved(std::move(copy));
    EXPECT_EQ(TextsOf(moved), TextsOf(a));
    EXPECT_EQ(TextsOf(copy), std::vector<std::string>(kTexts.size()));
    EXPECT_FALSE(copy.HasExtras());
    // Moving into an item made by New carries the alternates and images along with the texts.
    SiteMapItemPtr listed = cvSiteMapItem::New();
    *listed = std::move(moved);
    EXPECT_EQ(TextsOf(*listed), TextsOf(a));
    EXPECT_EQ(listed->Alternates(), alternates);
    EXPECT_EQ(listed->Images(), images);
    // Another item's extras take the place of the old ones.
    *listed = cvSiteMapItem();
    EXPECT_FALSE(listed->HasExtras());
}

// Setting the URL by SetURL, by SetTexts or by assigning another item all make the map look the
// item up again. FindURL returns a 1-based position or 0, and its second argument chooses a
// case-sensitive match.
TEST(SiteMapItem, EveryWayOfSettingTheUrlMakesTheListLookItUpAgain) {
    const std::vector<std::function<void(cvSiteMapItem&)>> changes = {
        [](cvSiteMapItem& i) { i.SetURL("http://b/"); },
        [](cvSiteMapItem& i) { i.SetTexts("http://b/", "", "", "", ""); },
        [](cvSiteMapItem& i) {
            cvSiteMapItem other;
            other.SetURL("http://b/");
            i = other;
        },
    };
    for (std::size_t c = 0; c < changes.size(); ++c) {
        SCOPED_TRACE(c);
        cvSiteMap map;
        SiteMapItemPtr item = cvSiteMapItem::New();
        item->SetURL("http://a/");
        map.Add(item);
        ASSERT_EQ(map.FindURL("http://a/", true), 1);
        changes[c](*item);
        EXPECT_EQ(map.FindURL("http://a/", true), 0);
        EXPECT_EQ(map.FindURL("HTTP://B/", false), 1);
    }
}

// Items are made on a thread that then ends, but they are dropped on the main thread. After
// RemoveAll and Sweep, the mapped bytes must be back to where they started.
TEST(SiteMapItem, ItemsMadeOnOneThreadAndDroppedOnAnotherGiveTheirMemoryBack) {
    const std::size_t before = ItemArena::MappedBytes();
    cvSiteMap map;
    std::thread maker([&] {
        for (int i = 0; i < 30000; ++i) {
            SiteMapItemPtr item = cvSiteMapItem::New();
            item->SetURL("http://example.com/page" + std::to_string(i));
            item->SetTitle("Page " + std::to_string(i));
            item->SetLinkFoundOn("http://example.com/list" + std::to_string(i / 100));
            item->SetLastMod("2006-03-01");
            map.Add(std::move(item));
        }
    });
    maker.join();
    ASSERT_EQ(map.Count(), 30000);
    // Positions are 1-based, so 30000 is the last item.
    EXPECT_EQ(map.Items(30000)->Title(), "Page 29999");
    EXPECT_GT(ItemArena::MappedBytes(), before);
    map.RemoveAll();
    // Sweep frees the shared texts that nobody holds any more. The mapped bytes can only return
    // after that.
    SharedTexts::Sweep();
    EXPECT_EQ(ItemArena::MappedBytes(), before);
}

TEST(SiteMapItem, TextsSetOneByOneTakeNoMoreRoomThanAllAtOnce) {
    // Collectors fill a new item one property at a time; the arena must not
    // keep every intermediate block. The shared texts are held throughout,
    // so both ways only add items and their blocks.
    constexpr int kItems = 100000;
    auto foundOn = [](int i) { return "http://www.example.com/list" + std::to_string(i / 10) + ".html"; };
    std::vector<ArenaRef> held;
    // Ten items share each foundOn text (i / 10), so 10000 texts plus "Weekly" are held. Neither
    // run then creates or frees them.
    for (int i = 0; i < kItems; i += 10) held.push_back(SharedTexts::Acquire(foundOn(i)));
    held.push_back(SharedTexts::Acquire("Weekly"));
    auto mappedFor = [&](bool oneByOne) {
        std::size_t grown = 0;
        std::thread maker([&] {
            // The measure is taken on the making thread while its items are still alive, before
            // the vector is destroyed at the end of the lambda.
            const std::size_t before = ItemArena::MappedBytes();
            std::vector<SiteMapItemPtr> items;
            for (int i = 0; i < kItems; ++i) {
                SiteMapItemPtr item = cvSiteMapItem::New();
                const std::string n = std::to_string(i);
                if (oneByOne) {
                    item->SetURL("http://www.example.com/section/page-" + n + ".html");
                    item->SetChangeFreq("Weekly");
                    item->SetTitle("The page number " + n + " of the example site");
                    item->SetLinkFoundOn(foundOn(i));
                    item->SetKeywords("example, page, " + n);
                    item->SetDescription("A description of page " + n + " long enough to matter.");
                } else {
                    item->SetTexts("http://www.example.com/section/page-" + n + ".html",
                                   "The page number " + n + " of the example site", "example, page, " + n,
                                   "A description of page " + n + " long enough to matter.", "");
                    item->SetChangeFreq("Weekly");
                    item->SetLinkFoundOn(foundOn(i));
                }
                items.push_back(std::move(item));
            }
            grown = ItemArena::MappedBytes() - before;
        });
        maker.join();
        return grown;
    };
    // The all-at-once run goes first and sets the baseline.
    const std::size_t atOnce = mappedFor(false);
    const std::size_t oneByOne = mappedFor(true);
    // The one-by-one way may use at most one arena chunk more than the baseline.
    EXPECT_LE(oneByOne, atOnce + ItemArena::kChunkBytes) << oneByOne << " against " << atOnce;
    for (const ArenaRef ref : held) SharedTexts::Release(ref);
}

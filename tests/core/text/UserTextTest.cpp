/*
 * Checks UserText, a text built from a marked source string and its arguments and worded by
 * English() or by Word() with a given Wording. Each case is worded both in English and through
 * Other(), a Wording with its own pattern function and German number marks. Together they show
 * which parts follow the language: placeholder filling, plural forms, grouped and decimal numbers,
 * and texts nested as arguments. The last tests check that a copied argument outlives its text and
 * that texts compare by id, arguments and count.
 */
#include <gtest/gtest.h>

#include "text/UserText.h"

using namespace varnolt;

namespace {

// A language with its own pattern for one text and German number marks.
Wording Other() {
    Wording wording;
    // The pattern picks a translation by source text and, for the plural text, by count; any other
    // text falls back to its source, which is why most cases read the same in both languages.
    wording.pattern = [](const TextId& id, std::int64_t count) -> std::string {
        if (std::string_view(id.source) == "%n Pages") return count == 1 ? "%n Seite" : "%n Seiten";
        if (std::string_view(id.source) == "Reason: %1") return "Grund: %1";
        if (std::string_view(id.source) == "Redirected to %1: %2") return "Weitergeleitet nach %1: %2";
        return id.source;
    };
    // '.' groups thousands and ',' marks decimals, the reverse of English, so the number cases
    // show which placeholders follow the language.
    wording.groupSeparator = ".";
    wording.decimalPoint = ",";
    return wording;
}

// A text and its wording in English and in Other().
struct WordingCase {
    const char* name;
    UserText text;
    const char* english;
    const char* other;
};

// The array is taken by reference, so N, the number of cases, is deduced.
template <std::size_t N>
void ExpectWordings(const WordingCase (&cases)[N]) {
    for (const auto& c : cases) {
        EXPECT_EQ(c.text.English(), c.english) << c.name;
        EXPECT_EQ(Word(c.text, Other()), c.other) << c.name;
    }
}

} // namespace

TEST(UserText, PlaceholdersAreFilledOnceAndOnlyWithTheirArguments) {
    // Each %N is filled once with argument N, and the inserted text is not searched again, so an
    // argument's own "%1" survives. %L groups a number the reader's way, while plain %1 does not
    // group but still uses the language's decimal mark for a Decimal1. A '%' not followed by a
    // placeholder stays as it is. Seconds{90061} is 86400 + 3600 + 60 + 1, so one of each unit, in
    // words that stay English.
    const WordingCase cases[] = {
        {"arguments in their places", Words(VARNOLT_TR("T", "Could not open %2 on %1"), "host", "/a"),
         "Could not open /a on host", "Could not open /a on host"},
        {"an argument's own %1 stays", Words(VARNOLT_TR("T", "%1 and %2"), "50%1", "x"), "50%1 and x", "50%1 and x"},
        {"a placeholder without argument stays", Words(VARNOLT_TR("T", "%1 of %2"), "a"), "a of %2", "a of %2"},
        {"a percent sign is no placeholder", Words(VARNOLT_TR("T", "45.5%) done %z"), 1), "45.5%) done %z",
         "45.5%) done %z"},
        {"grouped and plain numbers", Words(VARNOLT_TR("T", "%L1 (%1)"), 1234567), "1,234,567 (1234567)",
         "1.234.567 (1234567)"},
        {"decimals", Words(VARNOLT_TR("T", "%L1 / %1"), Decimal1{1234.56}), "1,234.6 / 1234.6", "1.234,6 / 1234,6"},
        {"a span of time", Words(VARNOLT_TR("T", "left: %1"), Seconds{90061}),
         "left: 1 Days, 1 Hours, 1 Minutes, 1 Seconds", "left: 1 Days, 1 Hours, 1 Minutes, 1 Seconds"},
        {"a plural text picks its form", Counted(VARNOLT_TR_N("T", "%n Pages"), 1), "1 Pages", "1 Seite"},
        {"a plural count grouped", Counted(VARNOLT_TR_N("T", "%Ln Pages"), 2000), "2,000 Pages", "2.000 Pages"},
        {"a marked text as argument", Words(VARNOLT_TR("T", "Field %1"), VARNOLT_TR("T", "Title")), "Field Title",
         "Field Title"},
    };
    ExpectWordings(cases);
}

TEST(UserText, AWholeTextAsArgumentIsWordedWithItsOwnArgumentsInTheSameLanguage) {
    // This argument's own "%1" must survive every level of nesting below.
    const UserText pattern = Words(VARNOLT_TR("T", "Matches avoid pattern %1"), "*/%1/*");
    // A UserText argument is worded with the outer text's Wording and only its own arguments; a
    // Verbatim argument is inserted without any placeholder filling.
    const WordingCase cases[] = {
        {"nested twice, each level translated",
         Words(VARNOLT_TR("T", "Reason: %1"),
               Words(VARNOLT_TR("T", "Redirected to %1: %2"), "http://a.test/x", pattern)),
         "Reason: Redirected to http://a.test/x: Matches avoid pattern */%1/*",
         "Grund: Weitergeleitet nach http://a.test/x: Matches avoid pattern */%1/*"},
        {"a plural text inside picks its own form",
         Words(VARNOLT_TR("T", "Reason: %1"), Counted(VARNOLT_TR_N("T", "%n Pages"), 1)), "Reason: 1 Pages",
         "Grund: 1 Seite"},
        {"inner placeholders do not take the outer arguments",
         Words(VARNOLT_TR("T", "%1 and %2"), Words(VARNOLT_TR("T", "<%1 %2>"), "a"), "b"), "<a %2> and b",
         "<a %2> and b"},
        {"inner grouped numbers in the reader's way",
         Words(VARNOLT_TR("T", "Reason: %1"), Words(VARNOLT_TR("T", "HTTP %1 after %L2 bytes"), 301, 12345)),
         "Reason: HTTP 301 after 12,345 bytes", "Grund: HTTP 301 after 12.345 bytes"},
        {"words taken as they are", Words(VARNOLT_TR("T", "Reason: %1"), Verbatim("Server said %2")),
         "Reason: Server said %2", "Grund: Server said %2"},
    };
    ExpectWordings(cases);

    // An argument outlives the text it was made from and compares by content.
    TextArg copy;
    {
        const UserText made = Words(VARNOLT_TR("T", "Reason: %1"), pattern);
        // copy is assigned from made, which is destroyed at the closing brace; the comparisons
        // that follow read only copy.
        copy = made.args.front();
    }
    EXPECT_EQ(copy, TextArg(Words(VARNOLT_TR("T", "Matches avoid pattern %1"), "*/%1/*")));
    EXPECT_FALSE(copy == TextArg(Words(VARNOLT_TR("T", "Matches avoid pattern %1"), "*/other/*")));
    // A plain string with the same English wording is unequal: a nested text compares by its id
    // and arguments, not by its wording.
    EXPECT_FALSE(copy == TextArg(std::string("Matches avoid pattern */%1/*")));
}

TEST(UserText, EqualTextsHaveTheSameIdArgumentsAndCount) {
    EXPECT_EQ(Words(VARNOLT_TR("T", "%1"), "a"), Words(VARNOLT_TR("T", "%1"), "a"));
    EXPECT_FALSE(Words(VARNOLT_TR("T", "%1"), "a") == Words(VARNOLT_TR("U", "%1"), "a"));
    // The same id with different counts is unequal.
    EXPECT_FALSE(Counted(VARNOLT_TR_N("T", "%n"), 1) == Counted(VARNOLT_TR_N("T", "%n"), 2));
    // A UserText also compares equal to a plain string that matches its English wording.
    EXPECT_EQ(Words(VARNOLT_TR("T", "Open %1"), "x"), "Open x");
}

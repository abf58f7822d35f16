/*
 * Checks DateTime's text conversion in both directions. ToText writes a date, a date with a time,
 * or a bare time, and FromText must read each form back to an equal value. FromText must also read
 * the US month/day/year form with a 12-hour clock, and refuse text that is malformed or names an
 * impossible date. Last, it checks IsBefore2000 at its boundary and the length of TodayText.
 */
#include <gtest/gtest.h>

#include "model/DateTime.h"

using namespace varnolt;

TEST(DateTime, WritesGeneralFormAndReadsItBack) {
    struct Case {
        DateTime value;
        const char* text;
    };
    // A default DateTime writes as "00:00:00", and so does any time on 1899-12-30, which writes
    // without a date. The 1850 case shows that other dates before 1899-12-30 keep their date.
    const Case cases[] = {
        {DateTime(), "00:00:00"},
        {DateTime::FromCivil(2006, 3, 1), "2006-03-01"},
        {DateTime::FromCivil(2006, 3, 1, 14, 15, 0), "2006-03-01 14:15:00"},
        {DateTime::FromCivil(1899, 12, 30, 9, 5, 7), "09:05:07"},
        {DateTime::FromCivil(1850, 1, 2, 3, 4, 5), "1850-01-02 03:04:05"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.value.ToText(), c.text);
        auto back = DateTime::FromText(c.text);
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(*back, c.value);
    }
    EXPECT_TRUE(DateTime::FromText("00:00:00")->IsZero());
}

TEST(DateTime, ReadsUsGeneralForm) {
    EXPECT_EQ(*DateTime::FromText("3/1/2006 2:15:00 PM"), DateTime::FromCivil(2006, 3, 1, 14, 15));
    EXPECT_EQ(*DateTime::FromText("12/31/1999 12:00:01 AM"), DateTime::FromCivil(1999, 12, 31, 0, 0, 1));
    EXPECT_EQ(*DateTime::FromText("3/1/2006"), DateTime::FromCivil(2006, 3, 1));
    // In the 12-hour form, 12 AM is hour 0, so this reads back as the zero value. A bare time
    // lands on 1899-12-30, as the next line shows.
    EXPECT_TRUE(DateTime::FromText("12:00:00 AM")->IsZero());
    EXPECT_EQ(*DateTime::FromText("12:30:00 PM"), DateTime::FromCivil(1899, 12, 30, 12, 30));
}

TEST(DateTime, RefusesWhatIsNotADate) {
    // Each of these must be refused: month 13, February 30, hour 25, 13 with a PM suffix, trailing
    // junk, an unknown suffix, an overlong digit string and a negative year.
    for (const char* bad : {"", " ", "True", "2006", "2006-13-01", "2006-02-30", "2/30/2006", "25:00:00", "13:00:00 PM",
                            "2006-03-01 x", "3/1/2006 2:15:00 XM", "99999999999999999999", "-1-01-01"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(DateTime::FromText(bad).has_value());
    }
}

TEST(DateTime, Before2000MeansNever) {
    // The zero value counts as before 2000; the test name reads this as "never".
    EXPECT_TRUE(DateTime().IsBefore2000());
    EXPECT_TRUE(DateTime::FromCivil(1999, 12, 31, 23, 59, 59).IsBefore2000());
    EXPECT_FALSE(DateTime::FromCivil(2000, 1, 1).IsBefore2000());
    // TodayText is expected to have the length of a text such as "2006-03-01".
    EXPECT_EQ(TodayText().size(), 10u);
}

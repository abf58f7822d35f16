/*
 * Checks the engine's number formatting. FormatCount groups integers with commas, and
 * FormatPercent and FormatDecimal1 round to one decimal and print NaN or infinity as zero. The
 * last test switches the C library's numeric locale around two calls and puts it back before
 * asserting, so the tests that follow keep the original setting.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <string>

#include "text/Format.h"

using namespace varnolt;

TEST(Format, CountsGetThousandsSeparators) {
    const std::pair<std::int64_t, const char*> cases[] = {
        {0, "0"},
        {7, "7"},
        {999, "999"},
        {1000, "1,000"},
        {1234567, "1,234,567"},
        {-1200, "-1,200"},
        {std::numeric_limits<std::int64_t>::min(), "-9,223,372,036,854,775,808"},
    };
    // The int64 minimum has no positive int64 counterpart, so this case checks that the sign is
    // handled without overflow.
    for (const auto& [n, expected] : cases) EXPECT_EQ(FormatCount(n), expected) << n;
}

TEST(Format, PercentAndDecimalKeepOneDecimal) {
    EXPECT_EQ(FormatPercent(0.455), "45.5%");
    EXPECT_EQ(FormatPercent(0.0), "0.0%");
    EXPECT_EQ(FormatPercent(1.0), "100.0%");
    EXPECT_EQ(FormatPercent(12.5), "1250.0%"); // "0.0%" has no grouping
    EXPECT_EQ(FormatDecimal1(1234.56), "1,234.6");
    EXPECT_EQ(FormatDecimal1(0.04), "0.0");
    // A negative value that rounds to zero prints without a minus sign.
    EXPECT_EQ(FormatDecimal1(-0.04), "0.0");
    EXPECT_EQ(FormatDecimal1(-1234567.25), "-1,234,567.2");
    EXPECT_EQ(FormatDecimal1(std::nan("")), "0.0");
    EXPECT_EQ(FormatPercent(std::numeric_limits<double>::infinity()), "0.0%");
}

// The desktop program runs with the user's locale set in the C library; a
// decimal comma there must not change (or break) the engine's numbers.
TEST(Format, DecimalsIgnoreTheCLibrarysLocale) {
    // The old setting is copied into a std::string because the pointer setlocale returns may be
    // overwritten by the next setlocale call.
    const std::string before = std::setlocale(LC_NUMERIC, nullptr);
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) GTEST_SKIP() << "no German locale on this machine";
    const std::string percent = FormatPercent(0.455);
    const std::string decimal = FormatDecimal1(1234.56);
    // The locale is restored right after the two calls, so the rest of the test binary runs under
    // the original setting.
    std::setlocale(LC_NUMERIC, before.c_str());
    EXPECT_EQ(percent, "45.5%");
    EXPECT_EQ(decimal, "1,234.6");
}

/*
 * Table-driven tests for ValidateInput, which judges a text by presence, character length and, per
 * InputKind, as a number within bounds, a date, an e-mail address or a currency amount. They also
 * cover CustomPriorityValue, which turns an answer into a priority from 0 to 10, and the texts of
 * CustomPriorityQuestion.
 */
#include <gtest/gtest.h>

#include <string>

#include "editor/ItemEdits.h"
#include "editor/ValidateInput.h"

using namespace varnolt;

TEST(ValidateInput, KindsLengthsAndBounds) {
    // Each row holds ValidateInput's arguments in call order plus the expected verdict. kNoBound
    // leaves a value bound off, and a whitespace-only text counts as absent when the text is
    // required.
    const struct {
        const char* text;
        bool required;
        InputKind kind;
        // Lengths count characters, so "ééé" has length 3 although it is six bytes in UTF-8; a
        // maxLength of 0 means no maximum.
        int minLength, maxLength;
        // Bounds are inclusive: with 0..10, "10" passes and "11" fails. "100" fails against 0..100
        // because it exceeds maxLength 2. Hex, "inf" and a bare exponent "1e" are rejected as
        // numbers.
        double minValue, maxValue;
        bool expected;
    } cases[] = {
        // presence and length
        {"", true, InputKind::Text, 0, 0, kNoBound, kNoBound, false},
        {"   ", true, InputKind::Text, 0, 0, kNoBound, kNoBound, false},
        {"", false, InputKind::Text, 0, 0, kNoBound, kNoBound, true},
        {"ab", false, InputKind::Text, 3, 0, kNoBound, kNoBound, false},
        {"abcd", false, InputKind::Text, 0, 3, kNoBound, kNoBound, false},
        {"abcd", false, InputKind::Text, 0, 0, kNoBound, kNoBound, true}, // 0: no maximum
        {"ééé", false, InputKind::Text, 0, 3, kNoBound, kNoBound, true},  // characters, not bytes
        {"anything", false, static_cast<InputKind>(9), 0, 0, kNoBound, kNoBound, true},
        // numbers
        {"7", true, InputKind::Number, 1, 2, 0, 10, true},
        {"10", true, InputKind::Number, 1, 2, 0, 10, true},
        {"11", true, InputKind::Number, 1, 2, 0, 10, false},
        {"-1", true, InputKind::Number, 1, 2, 0, 10, false},
        {"100", true, InputKind::Number, 1, 2, 0, 100, false}, // too long
        {".5", true, InputKind::Number, 1, 2, 0, 10, true},
        {"5.", true, InputKind::Number, 1, 2, 0, 10, true},
        {"x", true, InputKind::Number, 1, 2, 0, 10, false},
        {"1e", true, InputKind::Number, 1, 2, 0, 10, false},
        {"-5000", true, InputKind::Number, 0, 0, kNoBound, kNoBound, true},
        {"-5000", true, InputKind::Number, 0, 0, kNoBound, -6000, false},
        {" 2.5e3 ", true, InputKind::Number, 0, 0, kNoBound, kNoBound, true},
        {"inf", true, InputKind::Number, 0, 0, kNoBound, kNoBound, false},
        {"0x1A", true, InputKind::Number, 0, 0, kNoBound, kNoBound, false},
        // dates
        {"2006-03-05", true, InputKind::Date, 0, 0, kNoBound, kNoBound, true},
        {"3/5/2006", true, InputKind::Date, 0, 0, kNoBound, kNoBound, true},
        {"2006-02-30", true, InputKind::Date, 0, 0, kNoBound, kNoBound, false},
        {"soon", true, InputKind::Date, 0, 0, kNoBound, kNoBound, false},
        // e-mail: "?*@?*.?*"
        {"a@b.c", true, InputKind::Email, 0, 0, kNoBound, kNoBound, true},
        {"first.last@mail.example.com", true, InputKind::Email, 0, 0, kNoBound, kNoBound, true},
        {"@b.c", true, InputKind::Email, 0, 0, kNoBound, kNoBound, false},
        {"a@.c", true, InputKind::Email, 0, 0, kNoBound, kNoBound, false},
        {"a@b.", true, InputKind::Email, 0, 0, kNoBound, kNoBound, false},
        {"a@bc", true, InputKind::Email, 0, 0, kNoBound, kNoBound, false},
        // currency
        {"$1,234.56", true, InputKind::Currency, 0, 0, kNoBound, kNoBound, true},
        {"-12.5", true, InputKind::Currency, 0, 0, kNoBound, kNoBound, true},
        {"1,23", true, InputKind::Currency, 0, 0, kNoBound, kNoBound, false},
        {"12 dollars", true, InputKind::Currency, 0, 0, kNoBound, kNoBound, false},
        {"99999999999999999999", true, InputKind::Currency, 0, 0, kNoBound, kNoBound, false},
    };
    // An unknown kind such as 9 passes any text. The kind prints as an integer in the failure
    // message, since a cast value has no name.
    for (const auto& c : cases) {
        EXPECT_EQ(ValidateInput(c.text, c.required, c.kind, c.minLength, c.maxLength, c.minValue, c.maxValue),
                  c.expected)
            << "'" << c.text << "' kind " << static_cast<int>(c.kind);
    }
}

// Only numbers from 0 to 10 are accepted. A fraction is cut to its whole part, so ".5" gives "0"
// and "9." gives "9". Blank, non-numeric and out-of-range answers give nullopt.
TEST(ValidateInput, CustomPriorityAnswers) {
    const struct {
        const char* answer;
        std::optional<std::string> value;
    } cases[] = {
        {"7", "7"},         {"10", "10"},         {"0", "0"},           {".5", "0"},
        {"9.", "9"},        {"11", std::nullopt}, {"-1", std::nullopt}, {"100", std::nullopt},
        {"", std::nullopt}, {" ", std::nullopt},  {"a", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(CustomPriorityValue(c.answer), c.value) << "'" << c.answer << "'";

    const InputQuestionText question = CustomPriorityQuestion();
    EXPECT_EQ(question.title, "Set Custom Priority");
    EXPECT_EQ(question.prompt, "Enter a custom priority for this item (0-10)");
    EXPECT_EQ(question.defaultText, "");
}

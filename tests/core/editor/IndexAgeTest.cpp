/*
 * Checks when the editor asks about index data before highlighting. CheckGoogleIndexAge picks a
 * question from the project's last check time and the current time. IndexAgeQuestionText supplies
 * that question's dialog title and text, and AfterIndexAgeAnswer maps the question and the user's
 * answer to the next step. A last test pins the date text used when selecting by date.
 */
#include <gtest/gtest.h>

#include "editor/IndexAge.h"
#include "editor/SelectDate.h"

using namespace varnolt;

TEST(IndexAge, QuestionFollowsTheCalendarDaysSinceTheLastCheck) {
    const DateTime now = DateTime::FromCivil(2006, 4, 1, 9, 0, 0);
    // A zero time and one in 1999 both count as no data. Otherwise only the gap in calendar days
    // counts, whatever the hour: 2 March 23:59 to 1 April 09:00 is 30 days and asks nothing, while
    // 31 days, in the past or the future, asks about old data.
    const struct {
        DateTime last;
        IndexAgeQuestion expected;
    } cases[] = {
        {DateTime(), IndexAgeQuestion::NoData},
        {DateTime::FromCivil(1999, 12, 31, 23, 59, 59), IndexAgeQuestion::NoData},
        {DateTime::FromCivil(2006, 3, 2, 23, 59, 0), IndexAgeQuestion::None},    // 30 days
        {DateTime::FromCivil(2006, 3, 1, 23, 59, 0), IndexAgeQuestion::OldData}, // 31 days
        {DateTime::FromCivil(2006, 4, 1, 23, 0, 0), IndexAgeQuestion::None},
        {DateTime::FromCivil(2006, 5, 1, 0, 0, 0), IndexAgeQuestion::None},    // 30 days ahead
        {DateTime::FromCivil(2006, 5, 2, 0, 0, 0), IndexAgeQuestion::OldData}, // 31 days ahead
    };
    for (const auto& c : cases) EXPECT_EQ(CheckGoogleIndexAge(c.last, now), c.expected) << c.last.ToText();
}

TEST(IndexAge, QuestionTextsAndWhatTheAnswersDo) {
    // No question means no dialog, so the optional is empty.
    EXPECT_FALSE(IndexAgeQuestionText(IndexAgeQuestion::None));
    const auto noData = IndexAgeQuestionText(IndexAgeQuestion::NoData);
    ASSERT_TRUE(noData);
    EXPECT_EQ(noData->title, "No Google Index Data");
    EXPECT_EQ(noData->text,
              "You have not collected Google Index data for this project yet, would you like to do so now?");
    const auto old = IndexAgeQuestionText(IndexAgeQuestion::OldData);
    ASSERT_TRUE(old);
    EXPECT_EQ(old->title, "Old Google Index Data");
    EXPECT_EQ(old->text, "It's been over a month since your last Google index refresh for this project, would "
                         "you like to refresh this data now?");

    // Yes always starts an index check. With no data, No and Cancel do nothing. With old data, No
    // still highlights while Cancel does nothing, and no question goes straight to highlighting.
    const struct {
        IndexAgeQuestion question;
        Answer answer;
        IndexAgeStep expected;
    } cases[] = {
        {IndexAgeQuestion::None, Answer::Cancel, IndexAgeStep::Highlight},
        {IndexAgeQuestion::NoData, Answer::Yes, IndexAgeStep::StartIndexCheck},
        {IndexAgeQuestion::NoData, Answer::No, IndexAgeStep::Nothing},
        {IndexAgeQuestion::NoData, Answer::Cancel, IndexAgeStep::Nothing},
        {IndexAgeQuestion::OldData, Answer::Yes, IndexAgeStep::StartIndexCheck},
        {IndexAgeQuestion::OldData, Answer::No, IndexAgeStep::Highlight},
        {IndexAgeQuestion::OldData, Answer::Cancel, IndexAgeStep::Nothing},
    };
    for (const auto& c : cases) EXPECT_EQ(AfterIndexAgeAnswer(c.question, c.answer), c.expected);
}

TEST(SelectDate, YearPlainMonthAndDayTwoDigits) {
    // The year is not padded (999 stays three digits); month and day are padded to two.
    EXPECT_EQ(SelectDateText(2006, 3, 5), "2006-03-05");
    EXPECT_EQ(SelectDateText(2026, 12, 31), "2026-12-31");
    EXPECT_EQ(SelectDateText(999, 1, 1), "999-01-01");
}

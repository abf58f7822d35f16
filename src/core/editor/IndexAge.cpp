/*
 * Decides whether to ask about Google index data before unindexed items are highlighted, which
 * question text to show, and which step follows the answer.
 */
#include "editor/IndexAge.h"

#include <cstdint>

namespace varnolt {
namespace {

constexpr std::int64_t kSecondsPerDay = 86400;
constexpr std::int64_t kOldAfterDays = 30;

std::int64_t DayNumber(const DateTime& t) {
    const std::int64_t s = t.Seconds();
    // Rounds toward minus infinity, so -1 s is day -1 and not day 0; then one second before and
    // one second after the day start fall on different days.
    return s >= 0 ? s / kSecondsPerDay : -((-s + kSecondsPerDay - 1) / kSecondsPerDay);
}

} // namespace

IndexAgeQuestion CheckGoogleIndexAge(const DateTime& lastGoogleIndex, const DateTime& now) {
    if (lastGoogleIndex.IsBefore2000()) return IndexAgeQuestion::NoData;
    const std::int64_t days = DayNumber(now) - DayNumber(lastGoogleIndex);
    // More than 30 whole days in either direction counts as old, so a date more than 30 days ahead
    // asks too.
    if (days > kOldAfterDays || days < -kOldAfterDays) return IndexAgeQuestion::OldData;
    return IndexAgeQuestion::None;
}

std::optional<Question> IndexAgeQuestionText(IndexAgeQuestion question) {
    switch (question) {
    case IndexAgeQuestion::NoData:
        return Question{VARNOLT_TR("IndexAge", "No Google Index Data"),
                        VARNOLT_TR("IndexAge", "You have not collected Google Index data for this project yet, would "
                                               "you like to do so now?")};
    case IndexAgeQuestion::OldData:
        return Question{VARNOLT_TR("IndexAge", "Old Google Index Data"),
                        VARNOLT_TR("IndexAge", "It's been over a month since your last Google index refresh for this "
                                               "project, would you like to refresh this data now?")};
    case IndexAgeQuestion::None: break;
    }
    return std::nullopt;
}

// Yes always starts the index check. No after old data still highlights, while No after no data,
// or any other answer, does nothing.
IndexAgeStep AfterIndexAgeAnswer(IndexAgeQuestion question, Answer answer) {
    if (question == IndexAgeQuestion::None) return IndexAgeStep::Highlight;
    if (answer == Answer::Yes) return IndexAgeStep::StartIndexCheck;
    if (answer == Answer::No && question == IndexAgeQuestion::OldData) return IndexAgeStep::Highlight;
    return IndexAgeStep::Nothing;
}

} // namespace varnolt

#pragma once

#include <optional>

#include "editor/Question.h"
#include "model/DateTime.h"

namespace varnolt {

// What the editor asks before highlighting pages not indexed on Google.
enum class IndexAgeQuestion {
    None,    // the data are recent enough: highlight at once
    NoData,  // no index check was ever stored (a date before 2000)
    OldData, // the last check is more than 30 calendar days from today
};

IndexAgeQuestion CheckGoogleIndexAge(const DateTime& lastGoogleIndex, const DateTime& now);

// The title and text of the question; nothing for IndexAgeQuestion::None.
std::optional<Question> IndexAgeQuestionText(IndexAgeQuestion question);

enum class Answer { Yes, No, Cancel };
enum class IndexAgeStep { Highlight, StartIndexCheck, Nothing };

// What follows the user's answer: Yes starts the index check; No goes on to
// highlight old data but does nothing when there are no data; Cancel ends.
IndexAgeStep AfterIndexAgeAnswer(IndexAgeQuestion question, Answer answer);

} // namespace varnolt

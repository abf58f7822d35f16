/*
 * Looks up the chosen field name in kFindFields to get both a getter and a display name, marks the
 * records whose field contains the text ignoring case, and writes the status with the count,
 * share, field name and text.
 */
#include "editor/Find.h"

#include <string>

#include "editor/NoCaseSearch.h"

namespace varnolt {
namespace {

using FieldGetter = std::string_view (cvSiteMapItem::*)() const;

FieldGetter GetterOf(std::string_view field) {
    // The order must match kFindFields; the static_assert checks only that the lengths match.
    static constexpr FieldGetter kGetters[] = {
        &cvSiteMapItem::URL,      &cvSiteMapItem::LinkFoundOn, &cvSiteMapItem::Title,
        &cvSiteMapItem::Keywords, &cvSiteMapItem::Description, &cvSiteMapItem::Details,
    };
    static_assert(std::size(kGetters) == kFindFields.size());
    for (std::size_t i = 0; i < kFindFields.size(); ++i)
        if (kFindFields[i] == field) return kGetters[i];
    // A null getter makes Find mark nothing while still giving one mark per record.
    return nullptr;
}

// The field's name in the reader's language; an unknown field as it was
// given.
TextArg FieldArg(std::string_view field) {
    static constexpr TextId kNames[] = {
        VARNOLT_TR("Find", "URL"),
        VARNOLT_TR("Find", "Link Found On URL"),
        VARNOLT_TR("Find", "Title Tag"),
        VARNOLT_TR("Find", "Meta Keywords Tag"),
        VARNOLT_TR("Find", "Meta Description Tag"),
        VARNOLT_TR("Find", "User Notes"),
    };
    static_assert(std::size(kNames) == kFindFields.size());
    for (std::size_t i = 0; i < kFindFields.size(); ++i)
        if (kFindFields[i] == field) return kNames[i];
    return std::string(field);
}

} // namespace

std::variant<HighlightResult, UserMessage> Find(const cvSiteMap& siteMap, std::string_view field,
                                                std::string_view text) {
    // Empty text and text of only spaces both give npos and are refused.
    if (text.find_first_not_of(' ') == std::string_view::npos)
        return UserMessage::Warning(kDataRequiredTitle, VARNOLT_TR("Find", "Enter some text to find to continue!"));

    HighlightResult result;
    if (const FieldGetter getter = GetterOf(field)) {
        NoCaseNeedle needle(text);
        result = RunHighlightPass(siteMap, [&](const cvSiteMapItem& i) { return needle.FoundIn((i.*getter)()); });
    } else {
        // The pass still runs, so marks holds one zero for every record and the status text counts
        // all of them.
        result = RunHighlightPass(siteMap, [](const cvSiteMapItem&) { return false; });
    }
    // The share is taken over marks.size(), which counts missing items too.
    result.statusText = MatchShareText(
        VARNOLT_TR_N("EditorStatus", "%n item(s) (%1%) highlighted that matched your search: %2 contains %3"),
        result.count, static_cast<std::int32_t>(result.marks.size()), FieldArg(field), std::string(text));
    return result;
}

} // namespace varnolt

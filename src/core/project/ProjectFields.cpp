/*
 * Builds the tables that tie each project-file attribute name to a DorvaneProject getter and
 * setter pair, so the writer and reader walk a table instead of naming each setting. The write
 * table holds one ProjectSetting per mandatory setting, made by small constexpr helpers through
 * macros. The read order is an array of pointers into that same table, arranged by a list of names
 * and built once on first use. A separate table of optional text settings is likewise built on
 * first use. The write table, the read names and kProjectSettingCount have to stay in step.
 */
#include "project/ProjectFields.h"

#include <cstring>

namespace varnolt {
namespace {

using P = DorvaneProject;
using K = ProjectSetting::Kind;

// Fills only the text accessor pair; the bool and date pointers are null, and defaultWhenMissing
// keeps its null default, which marks a setting every file has.
constexpr ProjectSetting Text(const char* name, const std::string& (P::*get)() const, void (P::*set)(std::string)) {
    return {name, K::Text, get, set, nullptr, nullptr, nullptr, nullptr};
}
// Same as Text, but the ninth value sets defaultWhenMissing, the text a file written before the
// setting existed loads with.
constexpr ProjectSetting AddedText(const char* name, const std::string& (P::*get)() const, void (P::*set)(std::string),
                                   const char* defaultValue) {
    return {name, K::Text, get, set, nullptr, nullptr, nullptr, nullptr, defaultValue};
}
// Only the bool pair is set; the writer turns the flag into text with BoolText.
constexpr ProjectSetting Bool(const char* name, const bool& (P::*get)() const, void (P::*set)(bool)) {
    return {name, K::Bool, nullptr, nullptr, get, set, nullptr, nullptr};
}
constexpr ProjectSetting AddedBool(const char* name, const bool& (P::*get)() const, void (P::*set)(bool),
                                   const char* defaultValue) {
    return {name, K::Bool, nullptr, nullptr, get, set, nullptr, nullptr, defaultValue};
}
// There is no helper for an added date, so each date setting is one that every file is expected to
// carry.
constexpr ProjectSetting Date(const char* name, const DateTime& (P::*get)() const, void (P::*set)(DateTime)) {
    return {name, K::Date, nullptr, nullptr, nullptr, nullptr, get, set};
}

// Each macro takes the attribute name and the property name; the getter is &P::prop and the setter
// comes from pasting Set before it, so VARNOLT_TEXT("IgnoreURLS", IgnoreURLs) binds &P::IgnoreURLs
// and &P::SetIgnoreURLs. The attribute is spelled separately because it need not match the
// property, as the capital S there shows.
#define VARNOLT_TEXT(attr, prop) Text(attr, &P::prop, &P::Set##prop)
#define VARNOLT_ADDED_TEXT(attr, prop, value) AddedText(attr, &P::prop, &P::Set##prop, value)
#define VARNOLT_BOOL(attr, prop) Bool(attr, &P::prop, &P::Set##prop)
#define VARNOLT_ADDED_BOOL(attr, prop, value) AddedBool(attr, &P::prop, &P::Set##prop, value)
#define VARNOLT_DATE(attr, prop) Date(attr, &P::prop, &P::Set##prop)

// The order of this table is the order of the root element's attributes in a saved file. Its 63
// entries are 44 settings without a missing-file default followed by 19 added ones that have one,
// given as text such as "False" or "Weekly". The size is fixed by kProjectSettingCount, so an
// entry added here needs the count raised and its name added to the read list.
const std::array<ProjectSetting, kProjectSettingCount> kWriteOrder = {
    VARNOLT_TEXT("IgnoreURLS", IgnoreURLs),
    VARNOLT_TEXT("ValidExtensions", ValidExtensions),
    VARNOLT_TEXT("LastReport", LastReport),
    VARNOLT_DATE("LastYahooIndex", LastYahooIndex),
    VARNOLT_DATE("LastGoogleIndex", LastGoogleIndex),
    VARNOLT_TEXT("XMLSiteMapName", XMLSiteMapName),
    VARNOLT_BOOL("XMLIncludeModified", XMLIncludeModified),
    VARNOLT_BOOL("XMLIncludeChangeFreq", XMLIncludeChangeFreq),
    VARNOLT_BOOL("XMLIncludePriorities", XMLIncludePriorities),
    VARNOLT_TEXT("TextSiteMapName", TextSiteMapName),
    VARNOLT_TEXT("HTMLSiteMapName", HTMLSiteMapName),
    VARNOLT_TEXT("HTMLPerPage", HTMLPerPage),
    VARNOLT_TEXT("HTMLOutputOrder", HTMLOutputOrder),
    VARNOLT_TEXT("HTMLInputTemplate", HTMLInputTemplate),
    VARNOLT_TEXT("HTMLDefaultExtension", HTMLDefaultExtension),
    VARNOLT_TEXT("HTMLColor1", HTMLColor1),
    VARNOLT_TEXT("HTMLColor2", HTMLColor2),
    VARNOLT_TEXT("HTMLColor3", HTMLColor3),
    VARNOLT_TEXT("HTMLColor4", HTMLColor4),
    VARNOLT_TEXT("HTMLColor5", HTMLColor5),
    VARNOLT_TEXT("HTMLColor6", HTMLColor6),
    VARNOLT_TEXT("LiveStartURL", LiveStartURL),
    VARNOLT_TEXT("LiveUpdateFreq", LiveUpdateFreq),
    VARNOLT_TEXT("LiveMaxURLLength", LiveMaxURLLength),
    VARNOLT_BOOL("LiveObeyRobots", LiveObeyRobots),
    VARNOLT_BOOL("LiveCaseSensitive", LiveCaseSensitive),
    VARNOLT_BOOL("LiveIgnoreDynamic", LiveIgnoreDynamic),
    VARNOLT_TEXT("FTPHost", FTPHost),
    VARNOLT_TEXT("FTPPort", FTPPort),
    VARNOLT_TEXT("FTPUser", FTPUser),
    VARNOLT_BOOL("FTPPASV", FTPPASV),
    VARNOLT_TEXT("FTPPassword", FTPPassword),
    VARNOLT_TEXT("FTPFolder", FTPFolder),
    VARNOLT_TEXT("FTPURLPrefix", FTPURLPrefix),
    VARNOLT_TEXT("FTPUpdateFreq", FTPUpdateFreq),
    VARNOLT_TEXT("FTPMaxURLLength", FTPMaxURLLength),
    VARNOLT_BOOL("FTPSetLastMod", FTPSetLastMod),
    VARNOLT_BOOL("FTPVerifyOnline", FTPVerifyOnline),
    VARNOLT_TEXT("LocalFolder", LocalFolder),
    VARNOLT_TEXT("LocalURLPrefix", LocalURLPrefix),
    VARNOLT_TEXT("LocalUpdateFreq", LocalUpdateFreq),
    VARNOLT_TEXT("LocalMaxURLLength", LocalMaxURLLength),
    VARNOLT_BOOL("LocalSetLastMod", LocalSetLastMod),
    VARNOLT_BOOL("LocalVerifyOnline", LocalVerifyOnline),
    // Settings added later follow the original ones.
    VARNOLT_ADDED_TEXT("LiveMaxPages", LiveMaxPages, kDefaultLiveMaxPages),
    VARNOLT_ADDED_TEXT("LiveMaxDepth", LiveMaxDepth, kDefaultLiveMaxDepth),
    VARNOLT_ADDED_TEXT("LiveMaxQueryVariants", LiveMaxQueryVariants, kDefaultLiveMaxQueryVariants),
    VARNOLT_ADDED_BOOL("LocalFollowLinks", LocalFollowLinks, "False"),
    VARNOLT_ADDED_TEXT("GoogleMaxResults", GoogleMaxResults, kDefaultGoogleMaxResults),
    VARNOLT_ADDED_TEXT("GooglePagePause", GooglePagePause, kDefaultGooglePagePause),
    VARNOLT_ADDED_BOOL("RespectCanonical", RespectCanonical, "True"),
    VARNOLT_ADDED_BOOL("LiveReadSitemaps", LiveReadSitemaps, "True"),
    VARNOLT_ADDED_BOOL("LiveRenderJavaScript", LiveRenderJavaScript, "False"),
    VARNOLT_ADDED_TEXT("LiveRenderPages", LiveRenderPages, kDefaultLiveRenderPages),
    VARNOLT_ADDED_TEXT("LiveRenderQuietMs", LiveRenderQuietMs, kDefaultLiveRenderQuietMs),
    VARNOLT_ADDED_TEXT("LiveRenderTimeout", LiveRenderTimeout, kDefaultLiveRenderTimeout),
    VARNOLT_ADDED_TEXT("ImportSource", ImportSource, ""),
    VARNOLT_ADDED_TEXT("ImportSourceFormat", ImportSourceFormat, "auto"),
    VARNOLT_ADDED_TEXT("ImportURLPrefix", ImportURLPrefix, "http://"),
    VARNOLT_ADDED_TEXT("ImportUpdateFreq", ImportUpdateFreq, "Weekly"),
    VARNOLT_ADDED_TEXT("ImportMaxURLLength", ImportMaxURLLength, "100"),
    VARNOLT_ADDED_BOOL("ImportIgnoreDynamic", ImportIgnoreDynamic, "False"),
    VARNOLT_ADDED_BOOL("ImportVerifyOnline", ImportVerifyOnline, "False"),
};

#undef VARNOLT_TEXT
#undef VARNOLT_ADDED_TEXT
#undef VARNOLT_BOOL
#undef VARNOLT_ADDED_BOOL
#undef VARNOLT_DATE

// The reader takes the FTP password flag before the user name; everything
// else in writing order.
const char* const kReadNames[kProjectSettingCount] = {"IgnoreURLS",
                                                      "ValidExtensions",
                                                      "LastReport",
                                                      "LastYahooIndex",
                                                      "LastGoogleIndex",
                                                      "XMLSiteMapName",
                                                      "XMLIncludeModified",
                                                      "XMLIncludeChangeFreq",
                                                      "XMLIncludePriorities",
                                                      "TextSiteMapName",
                                                      "HTMLSiteMapName",
                                                      "HTMLPerPage",
                                                      "HTMLOutputOrder",
                                                      "HTMLInputTemplate",
                                                      "HTMLDefaultExtension",
                                                      "HTMLColor1",
                                                      "HTMLColor2",
                                                      "HTMLColor3",
                                                      "HTMLColor4",
                                                      "HTMLColor5",
                                                      "HTMLColor6",
                                                      "LiveStartURL",
                                                      "LiveUpdateFreq",
                                                      "LiveMaxURLLength",
                                                      "LiveObeyRobots",
                                                      "LiveCaseSensitive",
                                                      "LiveIgnoreDynamic",
                                                      "FTPHost",
                                                      "FTPPort",
                                                      "FTPPASV",
                                                      "FTPUser",
                                                      "FTPPassword",
                                                      "FTPFolder",
                                                      "FTPURLPrefix",
                                                      "FTPUpdateFreq",
                                                      "FTPMaxURLLength",
                                                      "FTPSetLastMod",
                                                      "FTPVerifyOnline",
                                                      "LocalFolder",
                                                      "LocalURLPrefix",
                                                      "LocalUpdateFreq",
                                                      "LocalMaxURLLength",
                                                      "LocalSetLastMod",
                                                      "LocalVerifyOnline",
                                                      "LiveMaxPages",
                                                      "LiveMaxDepth",
                                                      "LiveMaxQueryVariants",
                                                      "LocalFollowLinks",
                                                      "GoogleMaxResults",
                                                      "GooglePagePause",
                                                      "RespectCanonical",
                                                      "LiveReadSitemaps",
                                                      "LiveRenderJavaScript",
                                                      "LiveRenderPages",
                                                      "LiveRenderQuietMs",
                                                      "LiveRenderTimeout",
                                                      "ImportSource",
                                                      "ImportSourceFormat",
                                                      "ImportURLPrefix",
                                                      "ImportUpdateFreq",
                                                      "ImportMaxURLLength",
                                                      "ImportIgnoreDynamic",
                                                      "ImportVerifyOnline"};

// For each read name, scans the whole write table and keeps a pointer to the entry with that name,
// so the result differs from the write order only where the two name lists differ: "FTPPASV" is
// read name 29 and write entry 30, so order[29] points to entry 30 and order[30] to entry 29,
// "FTPUser". The pointers refer to kWriteOrder, which lives for the whole program. The scan costs
// 63 by 63 string comparisons, done once.
std::array<const ProjectSetting*, kProjectSettingCount> BuildReadOrder() {
    // Value-initialized, so a read name that matches no write entry leaves its slot null.
    std::array<const ProjectSetting*, kProjectSettingCount> order{};
    for (std::size_t i = 0; i < kProjectSettingCount; ++i) {
        for (const auto& s : kWriteOrder) {
            // No break: if two entries shared a name the last would be kept; as listed, each name
            // occurs once.
            if (std::strcmp(s.name, kReadNames[i]) == 0) order[i] = &s;
        }
    }
    return order;
}

} // namespace

// Returns the namespace-scope table itself; the writer walks it to emit attributes in file order.
const std::array<ProjectSetting, kProjectSettingCount>& ProjectSettingsWriteOrder() { return kWriteOrder; }

// Built on the first call as a function-local static. The first name comes from
// kXMLNamespaceAttribute so it matches the constant the header publishes; the seven entries fill
// the array exactly, as kOptionalProjectSettingCount requires.
const std::array<OptionalProjectSetting, kOptionalProjectSettingCount>& OptionalProjectSettings() {
    // The outer braces belong to std::array, the inner ones to the built-in array it wraps.
    static const std::array<OptionalProjectSetting, kOptionalProjectSettingCount> settings = {{
        {kXMLNamespaceAttribute, &P::XMLNamespace, &P::SetXMLNamespace},
        {"XMLIncludeAlternates", &P::XMLIncludeAlternates, &P::SetXMLIncludeAlternates},
        {"XMLIncludeImages", &P::XMLIncludeImages, &P::SetXMLIncludeImages},
        {"IndexNowNotify", &P::IndexNowNotify, &P::SetIndexNowNotify},
        {"IndexNowKey", &P::IndexNowKey, &P::SetIndexNowKey},
        {"IndexNowEndpoint", &P::IndexNowEndpoint, &P::SetIndexNowEndpoint},
        {"IndexNowLastSubmission", &P::IndexNowLastSubmission, &P::SetIndexNowLastSubmission},
    }};
    return settings;
}

// The local static is initialized on the first call, and C++ runs that initialization once even
// when threads call at the same time; later calls return the same array.
const std::array<const ProjectSetting*, kProjectSettingCount>& ProjectSettingsReadOrder() {
    static const auto order = BuildReadOrder();
    return order;
}

} // namespace varnolt

#pragma once

#include <array>
#include <string>

#include "model/DorvaneProject.h"

namespace varnolt {

// The project file's names: root element, item element, and the root
// attributes that carry the settings.
inline constexpr const char* kProjectRootName = "SiteMapVarnoltProject";
inline constexpr const char* kProjectItemName = "SiteMapItem";
// Written only when the project sets it; older readers ignore it.
inline constexpr const char* kXMLNamespaceAttribute = "XMLNamespace";
// Crawl notes follow the items, one element each; older readers pass over
// them.
inline constexpr const char* kCrawlNoteName = "CrawlNote";
// Children of an item element for its language alternates and images,
// written only for items that have them; older readers ignore them.
inline constexpr const char* kItemAlternateName = "Alternate";
inline constexpr const char* kItemAlternateLang = "HrefLang";
inline constexpr const char* kItemAlternateHref = "Href";
inline constexpr const char* kItemImageName = "Image";
inline constexpr const char* kItemImageLoc = "Loc";

struct ProjectSetting {
    enum class Kind { Text, Bool, Date };
    const char* name; // attribute name in the file
    Kind kind;
    const std::string& (DorvaneProject::*getText)() const = nullptr;
    void (DorvaneProject::*setText)(std::string) = nullptr;
    const bool& (DorvaneProject::*getBool)() const = nullptr;
    void (DorvaneProject::*setBool)(bool) = nullptr;
    const DateTime& (DorvaneProject::*getDate)() const = nullptr;
    void (DorvaneProject::*setDate)(DateTime) = nullptr;
    // Files written before the setting existed lack it; such a file loads
    // with this value. Null for the settings every file has.
    const char* defaultWhenMissing = nullptr;
};

inline constexpr std::size_t kProjectSettingCount = 63;

// Text settings added later whose empty value is their default: written
// after the others, only when not empty, so a project that leaves them alone
// is saved exactly as before; a file without them reads them as empty.
struct OptionalProjectSetting {
    const char* name;
    const std::string& (DorvaneProject::*get)() const;
    void (DorvaneProject::*set)(std::string);
};
inline constexpr std::size_t kOptionalProjectSettingCount = 7;
const std::array<OptionalProjectSetting, kOptionalProjectSettingCount>& OptionalProjectSettings();

// In the order the writer sets them.
const std::array<ProjectSetting, kProjectSettingCount>& ProjectSettingsWriteOrder();
// In the order the reader converts them (the first one that fails ends the load).
const std::array<const ProjectSetting*, kProjectSettingCount>& ProjectSettingsReadOrder();

// Item attributes, in the order they are written and read.
enum ItemField : int {
    kItemChangeFreq,
    kItemDescription,
    kItemDetails,
    kItemKeywords,
    kItemLastMod,
    kItemLinkFoundOn,
    kItemOnGoogle,
    kItemOnYahoo,
    kItemPageSize,
    kItemPriority,
    kItemStatus,
    kItemTitle,
    kItemURL,
    kItemFieldCount
};
inline constexpr std::array<const char*, kItemFieldCount> kItemFieldNames = {
    "ChangeFreq", "Description", "Details",  "Keywords", "LastMod", "LinkFoundOn", "OnGoogle",
    "OnYahoo",    "PageSize",    "Priority", "Status",   "Title",   "URL"};

} // namespace varnolt

/*
 * Holds the one current project pointer and the folder of the program's shipped files, and gives a
 * new project its default settings. The folder lives behind a mutex: SetAppPath stores it with a
 * trailing slash, and AppPath fills it from GetDataPath on the first read if nothing was set. The
 * constructor reads AppPath for the template default, so SetAppPath has to run before the first
 * project is made.
 */
#include "model/DorvaneProject.h"

#include <mutex>

#include "platform/AppPaths.h"

namespace varnolt {

std::shared_ptr<DorvaneProject> CurrentProject;

namespace {

// Guards gAppPath for both the setter and AppPath's first-read fill.
std::mutex gAppPathMutex;
std::string gAppPath;

} // namespace

void DorvaneProject::SetAppPath(std::string path) {
    // Keeps AppPath() + "StaticTemplates/..." joinable: "/opt/v" becomes "/opt/v/", and an empty
    // path becomes "/".
    if (path.empty() || path.back() != '/') path.push_back('/');
    std::lock_guard lock(gAppPathMutex);
    gAppPath = std::move(path);
}

std::string DorvaneProject::AppPath() {
    std::lock_guard lock(gAppPathMutex);
    // Done under the lock, so threads that read first at the same time store and get one value.
    if (gAppPath.empty()) gAppPath = GetDataPath();
    return gAppPath;
}

// Settings not listed here start empty, and the date settings start at the zero date.
DorvaneProject::DorvaneProject()
    : IgnoreURLs_("*.php*sid=*\r\n*posting.php?mode=*"),
      ValidExtensions_("html; htm; asp; php; pdf; doc; shtml; txt; xhtml; aspx; cfm; php3; do"), HTMLPerPage_("25"),
      HTMLOutputOrder_("Current List Order"), HTMLInputTemplate_(AppPath() + "StaticTemplates/SampleTemplate.html"),
      HTMLDefaultExtension_("html"), HTMLColor1_("#FFFFFF"), HTMLColor2_("#000000"), HTMLColor3_("#F0E68C"),
      HTMLColor4_("#000080"), HTMLColor5_("#FFFFFF"), HTMLColor6_("#EEEEEE"), XMLIncludeModified_(false),
      XMLIncludeChangeFreq_(false), XMLIncludePriorities_(false), LiveStartURL_("http://"), LiveUpdateFreq_("Weekly"),
      LiveMaxURLLength_("100"), LiveObeyRobots_(true), LiveCaseSensitive_(false), LiveIgnoreDynamic_(false),
      LiveMaxPages_(kDefaultLiveMaxPages), LiveMaxDepth_(kDefaultLiveMaxDepth),
      LiveMaxQueryVariants_(kDefaultLiveMaxQueryVariants), LiveRenderJavaScript_(false),
      LiveRenderPages_(kDefaultLiveRenderPages), LiveRenderQuietMs_(kDefaultLiveRenderQuietMs),
      LiveRenderTimeout_(kDefaultLiveRenderTimeout), FTPPort_("21"), FTPPASV_(false), FTPURLPrefix_("http://"),
      FTPUpdateFreq_("Weekly"), FTPMaxURLLength_("100"), FTPSetLastMod_(true), FTPVerifyOnline_(true),
      LocalURLPrefix_("http://"), LocalUpdateFreq_("Weekly"), LocalMaxURLLength_("100"), LocalSetLastMod_(true),
      LocalVerifyOnline_(false), LocalFollowLinks_(false), GoogleMaxResults_(kDefaultGoogleMaxResults),
      GooglePagePause_(kDefaultGooglePagePause), RespectCanonical_(true), LiveReadSitemaps_(true),
      ImportSourceFormat_("auto"), ImportURLPrefix_("http://"), ImportUpdateFreq_("Weekly"), ImportMaxURLLength_("100"),
      ImportIgnoreDynamic_(false), ImportVerifyOnline_(false) {}

} // namespace varnolt

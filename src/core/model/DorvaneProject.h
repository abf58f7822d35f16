#pragma once

#include <memory>
#include <string>
#include <vector>

#include "model/CrawlNote.h"
#include "model/DateTime.h"
#include "model/cvSiteMap.h"

namespace varnolt {

// Defaults of the crawl limits. A million pages is far beyond the sites the
// program is meant for (25 sitemap files of 40,000 URLs) yet keeps a crawl
// of a site that makes up endless URLs to hours and a few hundred MB; no
// ordinary site puts a page 100 links away from its start page, while a
// calendar's "next month" chain reaches that in one run.
inline constexpr const char* kDefaultLiveMaxPages = "1000000";
inline constexpr const char* kDefaultLiveMaxDepth = "100";
// A session id or a calendar in the query string makes endless URLs of one
// page; a hundred variants of one path cover the real choices of a site's
// filters and sorting.
inline constexpr const char* kDefaultLiveMaxQueryVariants = "100";
// Search engines serve about the first 1,000 results of a query; a polite
// client waits between two result pages.
inline constexpr const char* kDefaultGoogleMaxResults = "1000";
inline constexpr const char* kDefaultGooglePagePause = "1";
// Rendering pages with their scripts run: pages at once, the quiet time in
// milliseconds after which a page counts as done, and the most seconds one
// page may take.
inline constexpr const char* kDefaultLiveRenderPages = "4";
inline constexpr const char* kDefaultLiveRenderQuietMs = "500";
inline constexpr const char* kDefaultLiveRenderTimeout = "10";

// Declares a project property: a getter, and a setter that stores the value
// unchanged and marks the project changed (also when the value is the same).
#define VARNOLT_PROJECT_PROPERTY(Type, Name)                                                                           \
public:                                                                                                                \
    const Type& Name() const { return Name##_; }                                                                       \
    void Set##Name(Type v) {                                                                                           \
        Name##_ = std::move(v);                                                                                        \
        dirty_ = true;                                                                                                 \
    }                                                                                                                  \
                                                                                                                       \
private:                                                                                                               \
    Type Name##_

// The project: every setting of one web site together with its site map.
// Holds data only; the project file (SaveToXML, LoadFromXML) is read and
// written by project/ProjectFile.h.
class DorvaneProject {
public:
    DorvaneProject();
    DorvaneProject(const DorvaneProject&) = delete;
    DorvaneProject& operator=(const DorvaneProject&) = delete;

    bool Dirty() const { return dirty_; }
    void SetDirty(bool v) { dirty_ = v; }
    const std::string& ProjectFileName() const { return projectFileName_; }
    void SetProjectFileName(std::string v) { projectFileName_ = std::move(v); }

    cvSiteMap& SiteMap() { return siteMap_; }
    const cvSiteMap& SiteMap() const { return siteMap_; }

    // What the last collection learned about the URLs it did not list; each
    // collection that reads pages replaces them.
    const std::vector<CrawlNote>& CrawlNotes() const { return crawlNotes_; }
    void SetCrawlNotes(std::vector<CrawlNote> notes) {
        crawlNotes_ = std::move(notes);
        dirty_ = true;
    }

    // The folder of the program's shipped files, used for HTMLInputTemplate's
    // default; set once at start-up (defaults to GetDataPath(): beside the
    // executable, or <prefix>/share/varnolt/ for an installed one).
    static void SetAppPath(std::string path);
    static std::string AppPath();

    VARNOLT_PROJECT_PROPERTY(std::string, IgnoreURLs);
    VARNOLT_PROJECT_PROPERTY(std::string, ValidExtensions);
    VARNOLT_PROJECT_PROPERTY(std::string, LastReport);
    VARNOLT_PROJECT_PROPERTY(DateTime, LastGoogleIndex);
    VARNOLT_PROJECT_PROPERTY(DateTime, LastYahooIndex);
    VARNOLT_PROJECT_PROPERTY(std::string, XMLSiteMapName);
    VARNOLT_PROJECT_PROPERTY(std::string, TextSiteMapName);
    VARNOLT_PROJECT_PROPERTY(std::string, HTMLSiteMapName);
    VARNOLT_PROJECT_PROPERTY(std::string, HTMLPerPage);
    VARNOLT_PROJECT_PROPERTY(std::string, HTMLOutputOrder);
    VARNOLT_PROJECT_PROPERTY(std::string, HTMLInputTemplate);
    VARNOLT_PROJECT_PROPERTY(std::string, HTMLDefaultExtension);
    VARNOLT_PROJECT_PROPERTY(std::string, HTMLColor1);
    VARNOLT_PROJECT_PROPERTY(std::string, HTMLColor2);
    VARNOLT_PROJECT_PROPERTY(std::string, HTMLColor3);
    VARNOLT_PROJECT_PROPERTY(std::string, HTMLColor4);
    VARNOLT_PROJECT_PROPERTY(std::string, HTMLColor5);
    VARNOLT_PROJECT_PROPERTY(std::string, HTMLColor6);
    VARNOLT_PROJECT_PROPERTY(bool, XMLIncludeModified);
    VARNOLT_PROJECT_PROPERTY(bool, XMLIncludeChangeFreq);
    VARNOLT_PROJECT_PROPERTY(bool, XMLIncludePriorities);
    // Namespace of the XML sitemap: empty means the sitemaps.org 0.9 one.
    VARNOLT_PROJECT_PROPERTY(std::string, XMLNamespace);
    // Language alternates and images in the XML sitemap: "True" or "False";
    // empty stands for the default (alternates on when any item has them,
    // images off). See XmlExtrasChoice.h.
    VARNOLT_PROJECT_PROPERTY(std::string, XMLIncludeAlternates);
    VARNOLT_PROJECT_PROPERTY(std::string, XMLIncludeImages);
    // IndexNow: "True" when the search engines are told of changed pages
    // after each upload (empty: not); the project's key, made on first use;
    // the endpoint (empty: kDefaultIndexNowEndpoint); the date, yyyy-mm-dd,
    // of the last submission the engine accepted whole (empty: never).
    VARNOLT_PROJECT_PROPERTY(std::string, IndexNowNotify);
    VARNOLT_PROJECT_PROPERTY(std::string, IndexNowKey);
    VARNOLT_PROJECT_PROPERTY(std::string, IndexNowEndpoint);
    VARNOLT_PROJECT_PROPERTY(std::string, IndexNowLastSubmission);
    VARNOLT_PROJECT_PROPERTY(std::string, LiveStartURL);
    VARNOLT_PROJECT_PROPERTY(std::string, LiveUpdateFreq);
    VARNOLT_PROJECT_PROPERTY(std::string, LiveMaxURLLength);
    VARNOLT_PROJECT_PROPERTY(bool, LiveObeyRobots);
    VARNOLT_PROJECT_PROPERTY(bool, LiveCaseSensitive);
    VARNOLT_PROJECT_PROPERTY(bool, LiveIgnoreDynamic);
    // Crawl limits, whole numbers written as text: the most pages one crawl
    // fetches, and the most links between the start page and a page it
    // fetches. A text that is no number above 0 stands for the default.
    VARNOLT_PROJECT_PROPERTY(std::string, LiveMaxPages);
    VARNOLT_PROJECT_PROPERTY(std::string, LiveMaxDepth);
    // The most query-string variants of one path a crawl fetches (whole
    // number as text, like the limits above).
    VARNOLT_PROJECT_PROPERTY(std::string, LiveMaxQueryVariants);
    // Live crawls and synchronisations render pages with their scripts run
    // (the settings, whole numbers written as text, as the crawl limits).
    VARNOLT_PROJECT_PROPERTY(bool, LiveRenderJavaScript);
    VARNOLT_PROJECT_PROPERTY(std::string, LiveRenderPages);
    VARNOLT_PROJECT_PROPERTY(std::string, LiveRenderQuietMs);
    VARNOLT_PROJECT_PROPERTY(std::string, LiveRenderTimeout);
    VARNOLT_PROJECT_PROPERTY(std::string, FTPHost);
    VARNOLT_PROJECT_PROPERTY(std::string, FTPPort);
    VARNOLT_PROJECT_PROPERTY(bool, FTPPASV);
    VARNOLT_PROJECT_PROPERTY(std::string, FTPUser);
    VARNOLT_PROJECT_PROPERTY(std::string, FTPPassword);
    VARNOLT_PROJECT_PROPERTY(std::string, FTPFolder);
    VARNOLT_PROJECT_PROPERTY(std::string, FTPURLPrefix);
    VARNOLT_PROJECT_PROPERTY(std::string, FTPUpdateFreq);
    VARNOLT_PROJECT_PROPERTY(std::string, FTPMaxURLLength);
    VARNOLT_PROJECT_PROPERTY(bool, FTPSetLastMod);
    VARNOLT_PROJECT_PROPERTY(bool, FTPVerifyOnline);
    VARNOLT_PROJECT_PROPERTY(std::string, LocalFolder);
    VARNOLT_PROJECT_PROPERTY(std::string, LocalURLPrefix);
    VARNOLT_PROJECT_PROPERTY(std::string, LocalUpdateFreq);
    VARNOLT_PROJECT_PROPERTY(std::string, LocalMaxURLLength);
    VARNOLT_PROJECT_PROPERTY(bool, LocalSetLastMod);
    VARNOLT_PROJECT_PROPERTY(bool, LocalVerifyOnline);
    // Symbolic links that lead out of LocalFolder are followed (off: such
    // files and folders are not mapped).
    VARNOLT_PROJECT_PROPERTY(bool, LocalFollowLinks);
    // Index check of result pages: the most results read, and the seconds
    // waited between two result pages (whole numbers as text).
    VARNOLT_PROJECT_PROPERTY(std::string, GoogleMaxResults);
    VARNOLT_PROJECT_PROPERTY(std::string, GooglePagePause);
    // Pages whose canonical link names another page of the site are left
    // out (every collector that reads pages).
    VARNOLT_PROJECT_PROPERTY(bool, RespectCanonical);
    // A live crawl also reads the site's own sitemaps (robots.txt's
    // Sitemap lines and /sitemap.xml) for pages no link reaches.
    VARNOLT_PROJECT_PROPERTY(bool, LiveReadSitemaps);
    // Import of a list of URLs, an access log, a web archive index or a
    // sitemap: the file (or a URL), its format by name ("auto" detects it,
    // see import/ImportFormat.h), the site's URL prefix, and the collectors'
    // usual choices. With ImportIgnoreDynamic the query strings are dropped.
    VARNOLT_PROJECT_PROPERTY(std::string, ImportSource);
    VARNOLT_PROJECT_PROPERTY(std::string, ImportSourceFormat);
    VARNOLT_PROJECT_PROPERTY(std::string, ImportURLPrefix);
    VARNOLT_PROJECT_PROPERTY(std::string, ImportUpdateFreq);
    VARNOLT_PROJECT_PROPERTY(std::string, ImportMaxURLLength);
    VARNOLT_PROJECT_PROPERTY(bool, ImportIgnoreDynamic);
    VARNOLT_PROJECT_PROPERTY(bool, ImportVerifyOnline);

private:
    bool dirty_ = false;
    std::string projectFileName_;
    cvSiteMap siteMap_;
    std::vector<CrawlNote> crawlNotes_;
};

#undef VARNOLT_PROJECT_PROPERTY

// The one current project of the desktop program; empty until a window
// creates or loads one.
extern std::shared_ptr<DorvaneProject> CurrentProject;

} // namespace varnolt

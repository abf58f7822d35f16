#pragma once

#include "text/UserText.h"

// The lines collection reports are written from. A report keeps them as
// marked texts with their values (collect/Report.h): the project stores and
// the command line prints the English wording, a window words them in the
// user's language.
namespace varnolt::report {

inline constexpr TextId kBeginning = VARNOLT_TR("Report", "Beginning Sitemap Collection at: %1");
inline constexpr TextId kStartingAtURL = VARNOLT_TR("Report", "Starting at URL: %1");
inline constexpr TextId kStartingInLocalFolder = VARNOLT_TR("Report", "Starting in Local Folder: %1");
inline constexpr TextId kStartingFromFtpFolder = VARNOLT_TR("Report", "Starting From FTP Folder: %1");
// %1 the file or address, %2 the format's name.
inline constexpr TextId kStartingImport = VARNOLT_TR("Report", "Starting Import From: %1 (%2)");
inline constexpr TextId kStartingImportDetected = VARNOLT_TR("Report", "Starting Import From: %1 (%2, detected)");
inline constexpr TextId kFetchingRobots = VARNOLT_TR("Report", "Fetching robots.txt...");
inline constexpr TextId kReadingSiteSitemaps = VARNOLT_TR("Report", "Reading the site's sitemaps...");
inline constexpr TextId kNoSiteSitemap = VARNOLT_TR("Report", "No sitemap of the site was read.");
inline constexpr TextId kSiteSitemapsRead = VARNOLT_TR(
    "Report", "%L1 URLs read from %L2 sitemap files; %L3 of them were not reached through links and were queued.");
inline constexpr TextId kUserClickedStop = VARNOLT_TR("Report", "User Clicked Stop!");
inline constexpr TextId kStoppedByUser = VARNOLT_TR("Report", "Collection Stopped by User!");
inline constexpr TextId kStopComplete = VARNOLT_TR("Report", "Stop Complete!");
inline constexpr TextId kPageLimit =
    VARNOLT_TR("Report", "Page limit reached: the crawl ended after %L1 pages with %L2 known URLs left to spider.");
inline constexpr TextId kDepthLimit =
    VARNOLT_TR("Report", "Depth limit reached: links more than %L1 links away from the start page were not followed.");
inline constexpr TextId kQueryLimit = VARNOLT_TR("Report", "Query limit reached: %L1 links were not followed because "
                                                           "their page already had %L2 query-string variants:");
// One page of the query limit: %1 its path, %2 how many links were left out.
inline constexpr TextId kQueryLimitPage = VARNOLT_TR("Report", "%1?... (%L2 left out)");
inline constexpr TextId kQueryLimitMorePages = VARNOLT_TR("Report", "and %L1 more pages");
// %1 pages at once, %2 milliseconds, %3 seconds.
inline constexpr TextId kRendering = VARNOLT_TR(
    "Report", "Rendering JavaScript: %1 pages at once, done after %2 ms without requests, at most %3 s a page.");
inline constexpr TextId kRenderingOnePage = VARNOLT_TR(
    "Report", "Rendering JavaScript: %1 page at once, done after %2 ms without requests, at most %3 s a page.");
inline constexpr TextId kRendered =
    VARNOLT_TR("Report", "Pages were rendered with JavaScript: %L1 pages failed to render.");
inline constexpr TextId kRenderedOneFailure =
    VARNOLT_TR("Report", "Pages were rendered with JavaScript: %L1 page failed to render.");

inline constexpr TextId kSummary = VARNOLT_TR("Report", "Collection Summary:");
inline constexpr TextId kTotalSpidered = VARNOLT_TR_N("Report", "%Ln total pages were spidered!");
inline constexpr TextId kNewURLs = VARNOLT_TR_N("Report", "%Ln new and unique URLs mapped!");
inline constexpr TextId kDuplicates = VARNOLT_TR_N("Report", "%Ln duplicate items were found!");
inline constexpr TextId kIgnored = VARNOLT_TR_N("Report", "%Ln items were ignored based on advanced options settings!");
inline constexpr TextId kInvalidExtensions =
    VARNOLT_TR_N("Report", "%Ln items were ignored due to invalid extensions!");
inline constexpr TextId kSpiderErrors = VARNOLT_TR_N("Report", "%Ln items returned an error when spidering!");
inline constexpr TextId kNoindexHeader =
    VARNOLT_TR_N("Report", "%Ln items were left out by an X-Robots-Tag noindex header!");
inline constexpr TextId kCanonicalElsewhere =
    VARNOLT_TR_N("Report", "%Ln items were left out for a canonical link to another page!");
inline constexpr TextId kCanonicalOtherHost =
    VARNOLT_TR_N("Report", "%Ln items have a canonical link to another host!");
inline constexpr TextId kSitemapOnly = VARNOLT_TR_N("Report", "%Ln items were found only in the site's sitemaps!");
inline constexpr TextId kMissingTitles = VARNOLT_TR_N("Report", "%Ln items were missing an HTML <title> tag!");
inline constexpr TextId kMissingKeywords = VARNOLT_TR_N("Report", "%Ln items were missing the meta keywords tag!");
inline constexpr TextId kMissingDescriptions =
    VARNOLT_TR_N("Report", "%Ln items were missing the meta description tag!");
inline constexpr TextId kWithAlternates = VARNOLT_TR_N("Report", "%Ln items named language alternates (hreflang)!");
inline constexpr TextId kImages = VARNOLT_TR_N("Report", "%Ln images were found on the pages!");
// The import's own counts.
inline constexpr TextId kTooLong = VARNOLT_TR_N("Report", "%Ln items were longer than the maximum URL length!");
inline constexpr TextId kOutsidePrefix = VARNOLT_TR_N("Report", "%Ln URLs lay outside the site's URL prefix!");
inline constexpr TextId kNotGetRequests = VARNOLT_TR_N("Report", "%Ln requests were not successful GET requests!");
inline constexpr TextId kNotStatus200 = VARNOLT_TR_N("Report", "%Ln captures did not have the status 200!");
inline constexpr TextId kNotHtml = VARNOLT_TR_N("Report", "%Ln captures were not HTML pages!");
inline constexpr TextId kBadSitemaps = VARNOLT_TR_N("Report", "%Ln sitemap files could not be read whole!");
inline constexpr TextId kBadLines = VARNOLT_TR_N("Report", "%Ln lines could not be read!");

// Section titles.
inline constexpr TextId kMissingTitleSummary = VARNOLT_TR("Report", "Missing Title Summary:");
inline constexpr TextId kMissingKeywordsSummary = VARNOLT_TR("Report", "Missing Meta Keywords Summary:");
inline constexpr TextId kMissingDescriptionSummary = VARNOLT_TR("Report", "Missing Meta Description Summary:");
inline constexpr TextId kSpiderErrorsSummary =
    VARNOLT_TR("Report", "Spider Errors Summary: (Including URLs that exceeded Max Length)");
inline constexpr TextId kSpiderErrorReasons = VARNOLT_TR("Report", "Spider Error Reasons:");
inline constexpr TextId kRenderErrorsSummary = VARNOLT_TR("Report", "Render Errors Summary:");
inline constexpr TextId k404Summary = VARNOLT_TR("Report", "404 Errors Summary:");
inline constexpr TextId kInvalidExtensionsSummary = VARNOLT_TR("Report", "Invalid Extensions Summary:");
inline constexpr TextId kNoindexHeaderSummary = VARNOLT_TR("Report", "X-Robots-Tag Noindex Summary:");
inline constexpr TextId kCanonicalSummary =
    VARNOLT_TR("Report", "Canonical Links Summary: (pages left out, with the page their canonical link names)");
inline constexpr TextId kCanonicalOtherHostSummary = VARNOLT_TR("Report", "Canonical Links to Other Hosts Summary:");
inline constexpr TextId kConflictingCanonicalSummary =
    VARNOLT_TR("Report", "Conflicting Canonical Links Summary: (ignored, the pages are listed)");
inline constexpr TextId kSitemapOnlySummary = VARNOLT_TR("Report", "Found Only in the Site's Sitemaps Summary:");
inline constexpr TextId kSiteSitemapProblems = VARNOLT_TR("Report", "Site Sitemap Problems:");
// The files and folders the system refused to open because their path is
// longer than it allows, and the symbolic links that lead out of the folder
// (left alone unless LocalFollowLinks is set).
inline constexpr TextId kPathsTooLong = VARNOLT_TR("Report", "Paths Too Long to Read (not mapped):");
inline constexpr TextId kOutsideLinks = VARNOLT_TR_N("Report", "%Ln links lead out of the folder (not followed):");
// The lines of an import that could not be read (the first few).
inline constexpr TextId kBadLinesTitle = VARNOLT_TR("Report", "Lines That Could Not Be Read:");
inline constexpr TextId kBadSitemapsTitle = VARNOLT_TR("Report", "Sitemaps That Could Not Be Read:");

// The lines under a URL in a section's list.
inline constexpr TextId kFailedLinkedOn = VARNOLT_TR("Report", "Linked on: %1");
inline constexpr TextId kLinkedOn = VARNOLT_TR("Report", "Linked On: %1");
inline constexpr TextId kReason = VARNOLT_TR("Report", "Reason: %1");
inline constexpr TextId kCanonical = VARNOLT_TR("Report", "Canonical: %1");
// %1 where the page names its canonical links (its head, a header...), %2 the links.
inline constexpr TextId kCanonicalLinksFrom = VARNOLT_TR("Report", "Canonical links (%1): %2");
inline constexpr TextId kCanonicalLinks = VARNOLT_TR("Report", "Canonical links: %1");
inline constexpr TextId kListedIn = VARNOLT_TR("Report", "Listed In: %1");
// A failed URL whose linking page is not known, and a failure without a reason.
inline constexpr TextId kNotFound = VARNOLT_TR("Report", "Not Found!");
inline constexpr TextId kNotKnown = VARNOLT_TR("Report", "Not known");
// A line of the import that could not be read: %1 its number, %2 why, %3 the line.
inline constexpr TextId kBadLine = VARNOLT_TR("Report", "Line %L1: %2: %3");
// A sitemap of the import that could not be read: %1 its address, %2 why.
inline constexpr TextId kBadSitemap = VARNOLT_TR("Report", "%1: %2");
inline constexpr TextId kMoreBadLines = VARNOLT_TR("Report", "... and %L1 more.");
inline constexpr TextId kReadError = VARNOLT_TR("Report", "The file could not be read to its end (after line %L1): %2");

// The closing lines of the collectors that read no pages.
inline constexpr TextId kFtpNoTags =
    VARNOLT_TR("Report", "FTP Folder Sitemapping does not validate page titles and meta tags.");
inline constexpr TextId kImportNoTags =
    VARNOLT_TR("Report", "Importing a list of URLs does not validate page titles and meta tags.");
inline constexpr TextId kVerifyNote =
    VARNOLT_TR("Report", "If the Verify and Synchronize with Live Website option is checked you will be taken to the "
                         "View Sitemap screen to finish collecting title and meta tags for your pages when you close "
                         "this report.");
inline constexpr TextId kLaterNote =
    VARNOLT_TR("Report", "If the option was not checked you can collect the data at any time from the View Sitemap "
                         "screen by selecting all items and pressing F5.");

} // namespace varnolt::report

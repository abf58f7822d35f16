/*
 * Shared gtest helpers for the project tests. Two of them compare a pair of project models, or a
 * pair of site map items, through their getters. The third edits saved file text. Each compare
 * helper expands a local macro over a fixed list of getters into separate EXPECT_EQ checks, each
 * failure message naming its getter, so one run reports every field that differs instead of
 * stopping at the first. Each helper undefines the macro after its list, so the next helper can
 * define the same name again.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "model/DorvaneProject.h"

namespace varnolt::test {

// Every setting of a and b, compared one by one.
inline void ExpectSameSettings(const DorvaneProject& a, const DorvaneProject& b) {
// Each use expands to EXPECT_EQ(a.X(), b.X()) << "X". The list covers only the getters written
// here, so a new setting is compared only once it is added to this list.
#define VARNOLT_SAME(prop) EXPECT_EQ(a.prop(), b.prop()) << #prop
    VARNOLT_SAME(IgnoreURLs);
    VARNOLT_SAME(ValidExtensions);
    VARNOLT_SAME(LastReport);
    VARNOLT_SAME(LastGoogleIndex);
    VARNOLT_SAME(LastYahooIndex);
    VARNOLT_SAME(XMLSiteMapName);
    VARNOLT_SAME(TextSiteMapName);
    VARNOLT_SAME(HTMLSiteMapName);
    VARNOLT_SAME(HTMLPerPage);
    VARNOLT_SAME(HTMLOutputOrder);
    VARNOLT_SAME(HTMLInputTemplate);
    VARNOLT_SAME(HTMLDefaultExtension);
    VARNOLT_SAME(HTMLColor1);
    VARNOLT_SAME(HTMLColor2);
    VARNOLT_SAME(HTMLColor3);
    VARNOLT_SAME(HTMLColor4);
    VARNOLT_SAME(HTMLColor5);
    VARNOLT_SAME(HTMLColor6);
    VARNOLT_SAME(XMLIncludeModified);
    VARNOLT_SAME(XMLIncludeChangeFreq);
    VARNOLT_SAME(XMLIncludePriorities);
    VARNOLT_SAME(XMLNamespace);
    VARNOLT_SAME(XMLIncludeAlternates);
    VARNOLT_SAME(XMLIncludeImages);
    VARNOLT_SAME(IndexNowNotify);
    VARNOLT_SAME(IndexNowKey);
    VARNOLT_SAME(IndexNowEndpoint);
    VARNOLT_SAME(IndexNowLastSubmission);
    VARNOLT_SAME(LiveStartURL);
    VARNOLT_SAME(LiveUpdateFreq);
    VARNOLT_SAME(LiveMaxURLLength);
    VARNOLT_SAME(LiveObeyRobots);
    VARNOLT_SAME(LiveCaseSensitive);
    VARNOLT_SAME(LiveIgnoreDynamic);
    VARNOLT_SAME(FTPHost);
    VARNOLT_SAME(FTPPort);
    VARNOLT_SAME(FTPPASV);
    VARNOLT_SAME(FTPUser);
    VARNOLT_SAME(FTPPassword);
    VARNOLT_SAME(FTPFolder);
    VARNOLT_SAME(FTPURLPrefix);
    VARNOLT_SAME(FTPUpdateFreq);
    VARNOLT_SAME(FTPMaxURLLength);
    VARNOLT_SAME(FTPSetLastMod);
    VARNOLT_SAME(FTPVerifyOnline);
    VARNOLT_SAME(LocalFolder);
    VARNOLT_SAME(LocalURLPrefix);
    VARNOLT_SAME(LocalUpdateFreq);
    VARNOLT_SAME(LocalMaxURLLength);
    VARNOLT_SAME(LocalSetLastMod);
    VARNOLT_SAME(LocalVerifyOnline);
    VARNOLT_SAME(ImportSource);
    VARNOLT_SAME(ImportSourceFormat);
    VARNOLT_SAME(ImportURLPrefix);
    VARNOLT_SAME(ImportUpdateFreq);
    VARNOLT_SAME(ImportMaxURLLength);
    VARNOLT_SAME(ImportIgnoreDynamic);
    VARNOLT_SAME(ImportVerifyOnline);
#undef VARNOLT_SAME
}

// Compares two site map items with the same per-getter macro, one nonfatal check per field.
inline void ExpectSameItem(const cvSiteMapItem& a, const cvSiteMapItem& b) {
#define VARNOLT_SAME(prop) EXPECT_EQ(a.prop(), b.prop()) << #prop
    VARNOLT_SAME(URL);
    VARNOLT_SAME(LastMod);
    VARNOLT_SAME(ChangeFreq);
    VARNOLT_SAME(Title);
    VARNOLT_SAME(Keywords);
    VARNOLT_SAME(Description);
    VARNOLT_SAME(PageSize);
    VARNOLT_SAME(Status);
    VARNOLT_SAME(Details);
    VARNOLT_SAME(LinkFoundOn);
    VARNOLT_SAME(OnYahoo);
    VARNOLT_SAME(OnGoogle);
    VARNOLT_SAME(Priority);
    VARNOLT_SAME(Alternates);
    VARNOLT_SAME(Images);
#undef VARNOLT_SAME
}

// Replaces the first occurrence of from in text; fails the test when absent.
inline std::string ReplaceOnce(std::string text, const std::string& from, const std::string& to) {
    // Only the first match is replaced, so replacing "a" with "b" in "aa" gives "ba".
    const auto pos = text.find(from);
    // A missing pattern records a nonfatal failure, and the text comes back unchanged so the
    // caller can go on.
    EXPECT_NE(pos, std::string::npos) << "not in the file: " << from;
    if (pos != std::string::npos) text.replace(pos, from.size(), to);
    return text;
}

} // namespace varnolt::test

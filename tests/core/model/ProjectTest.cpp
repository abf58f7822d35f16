/*
 * Checks the defaults of a new DorvaneProject and the rules of its dirty flag. A new project is
 * clean, has no file name and an empty site map, and holds fixed defaults for the Live, FTP,
 * Local, XML and HTML settings. HTMLInputTemplate is built from AppPath, which must be an absolute
 * path. Setting the file name or adding items to the site map leaves the project clean, while
 * calling any setter marks it dirty.
 */
#include <gtest/gtest.h>

#include "model/DorvaneProject.h"

using namespace varnolt;

TEST(Project, NewProjectDefaults) {
    DorvaneProject p;
    EXPECT_FALSE(p.Dirty());
    EXPECT_EQ(p.ProjectFileName(), "");
    EXPECT_EQ(p.SiteMap().Count(), 0);
    // The two ignore patterns are joined by CR LF.
    EXPECT_EQ(p.IgnoreURLs(), "*.php*sid=*\r\n*posting.php?mode=*");
    EXPECT_EQ(p.ValidExtensions(), "html; htm; asp; php; pdf; doc; shtml; txt; xhtml; aspx; cfm; php3; do");
    EXPECT_TRUE(p.LiveObeyRobots());
    EXPECT_TRUE(p.LocalSetLastMod());
    EXPECT_TRUE(p.FTPSetLastMod());
    EXPECT_TRUE(p.FTPVerifyOnline());
    EXPECT_FALSE(p.LocalVerifyOnline());
    EXPECT_FALSE(p.LiveCaseSensitive());
    EXPECT_FALSE(p.LiveIgnoreDynamic());
    EXPECT_FALSE(p.FTPPASV());
    EXPECT_FALSE(p.XMLIncludeModified());
    EXPECT_FALSE(p.XMLIncludeChangeFreq());
    EXPECT_FALSE(p.XMLIncludePriorities());
    EXPECT_EQ(p.FTPPort(), "21");
    // The getters return references, so the same field of all three modes can be checked in one
    // loop over their addresses.
    for (const auto* v : {&p.LiveMaxURLLength(), &p.FTPMaxURLLength(), &p.LocalMaxURLLength()}) EXPECT_EQ(*v, "100");
    for (const auto* v : {&p.LiveUpdateFreq(), &p.FTPUpdateFreq(), &p.LocalUpdateFreq()}) EXPECT_EQ(*v, "Weekly");
    for (const auto* v : {&p.LiveStartURL(), &p.FTPURLPrefix(), &p.LocalURLPrefix()}) EXPECT_EQ(*v, "http://");
    // A search index that has never been checked holds the zero DateTime.
    EXPECT_TRUE(p.LastGoogleIndex().IsZero());
    EXPECT_TRUE(p.LastYahooIndex().IsZero());
    EXPECT_EQ(p.HTMLPerPage(), "25");
    EXPECT_EQ(p.HTMLOutputOrder(), "Current List Order");
    EXPECT_EQ(p.HTMLDefaultExtension(), "html");
    EXPECT_EQ(p.HTMLColor3(), "#F0E68C");
    EXPECT_EQ(p.HTMLColor6(), "#EEEEEE");
    EXPECT_EQ(p.HTMLInputTemplate(), DorvaneProject::AppPath() + "StaticTemplates/SampleTemplate.html");
    EXPECT_EQ(DorvaneProject::AppPath().front(), '/');
}

TEST(Project, DirtyRules) {
    DorvaneProject p;
    p.SetProjectFileName("/tmp/x.vlt");
    // An item added through the SiteMap reference does not mark the project dirty.
    p.SiteMap().Add(cvSiteMapItem::New());
    EXPECT_FALSE(p.Dirty());
    p.SetFTPPort(p.FTPPort()); // same value still marks the project changed
    EXPECT_TRUE(p.Dirty());
    // The flag is cleared between steps so that each setter's own effect is seen.
    p.SetDirty(false);
    p.SetLiveObeyRobots(true);
    EXPECT_TRUE(p.Dirty());
    p.SetDirty(false);
    // Setters of date values mark the project dirty as well.
    p.SetLastGoogleIndex(DateTime::FromCivil(2006, 3, 1));
    EXPECT_TRUE(p.Dirty());
}

/*
 * Puts a sample FTP account and ignore list into a fresh current project. It then grabs the FTP
 * settings window (plain, then with a folder listing), the upload window and the advanced options
 * window, each built, grabbed and closed in its own block. The final NewCurrentProject drops the
 * sample account, so no later screenshot sees it.
 */
#include <QStringList>

#include "app/collect/AdvancedOptionsWindow.h"
#include "app/ftp/FtpInfoWindow.h"
#include "app/ftp/UploadWindow.h"
#include "app/screenshots/Screenshots.h"
#include "app/shell/CurrentProject.h"

namespace varnolt::app {

namespace {
void SampleAccount() {
    DorvaneProject& project = NewCurrentProject();
    project.SetFTPHost("ftp.example.org");
    project.SetFTPPort("21");
    project.SetFTPUser("webmaster");
    project.SetFTPPassword("sample-password"); // shown masked
    project.SetFTPPASV(true);
    project.SetFTPFolder("/public_html/");
    // One ignore pattern per line, each ended by CR LF.
    project.SetIgnoreURLs("*.php*sid=*\r\n*posting.php?mode=*\r\n*/private/*\r\n*print=yes*\r\n");
    project.SetDirty(false);
}

std::vector<FtpFolderEntry> SampleFolders() {
    // The listing starts with the "Up A Folder" entry, the only one with an empty path and the
    // third field set; the five named folders follow, each under /public_html/.
    std::vector<FtpFolderEntry> entries{{"Up A Folder", "", true}};
    for (const char* name : {"blog", "cgi-bin", "images", "products", "support"})
        entries.push_back({name, std::string("/public_html/") + name, false});
    return entries;
}
} // namespace

void TakeFtpScreenshots(ScreenshotWriter& writer) {
    SampleAccount();
    {
        FtpInfoWindow window;
        writer.Grab(&window, QStringLiteral("frmFTPInfo"));
        window.ShowFolders(QStringLiteral("Current Folder: /public_html"), SampleFolders());
        writer.Grab(&window, QStringLiteral("frmFTPInfo-folders"));
        window.close();
    }
    {
        UploadWindow window({QStringLiteral("/home/user/Output/sitemap.xml")});
        window.ShowFolders(QStringLiteral("Current Folder: /public_html"), SampleFolders());
        writer.Grab(&window, QStringLiteral("frmUpload"));
        window.close();
    }
    {
        AdvancedOptionsWindow window;
        writer.Grab(&window, QStringLiteral("frmAdvanced"));
        window.close();
    }
    NewCurrentProject();
}

} // namespace varnolt::app

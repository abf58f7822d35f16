// varnolt-cli info FILE.vlt: the project's settings, one "Name: value" a
// line, and the number of items. The FTP password is never shown.

#include <iostream>
#include <memory>
#include <string>

#include "Command.h"
#include "model/DorvaneProject.h"
#include "project/ProjectFile.h"

namespace varnolt::cli {
namespace {

// Control characters written as escapes, so every value stays on its line.
std::string OneLine(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '\r': out += "\\r"; break;
        case '\n': out += "\\n"; break;
        case '\t': out += "\\t"; break;
        // The backslash is doubled so that an escape in the output cannot be confused with the
        // same characters in the value. A value C:\new prints as C:\\new, while a real line break
        // prints as \n.
        case '\\': out += "\\\\"; break;
        default:
            // Any other byte below 0x20 becomes "?". DEL and bytes from 0x80 upward, which
            // includes UTF-8 sequences, pass through unchanged. For example "a", TAB, "b", 0x01
            // prints as a\tb?.
            if (static_cast<unsigned char>(c) < 0x20) {
                out += '?';
            } else {
                out += c;
            }
        }
    }
    return out;
}

// Writes the settings one per line in a fixed order, then the item counts. Three lambdas format
// plain text (passed through OneLine), booleans as True/False, and dates.
void PrintProject(const DorvaneProject& p, std::ostream& out) {
    auto text = [&](const char* name, const std::string& v) { out << name << ": " << OneLine(v) << '\n'; };
    auto flag = [&](const char* name, bool v) { out << name << ": " << (v ? "True" : "False") << '\n'; };
    auto date = [&](const char* name, const DateTime& v) {
        // A date before 2000 is treated as never set, so it is printed with "(never)" after its
        // text.
        out << name << ": " << v.ToText() << (v.IsBefore2000() ? " (never)" : "") << '\n';
    };
    text("ProjectFileName", p.ProjectFileName());
    text("IgnoreURLs", p.IgnoreURLs());
    text("ValidExtensions", p.ValidExtensions());
    // Only the length of the stored report is shown, since the report is long formatted text that
    // would break the one-value-per-line layout.
    out << "LastReport: " << p.LastReport().size() << " characters\n";
    date("LastGoogleIndex", p.LastGoogleIndex());
    date("LastYahooIndex", p.LastYahooIndex());
    text("XMLSiteMapName", p.XMLSiteMapName());
    flag("XMLIncludeModified", p.XMLIncludeModified());
    flag("XMLIncludeChangeFreq", p.XMLIncludeChangeFreq());
    flag("XMLIncludePriorities", p.XMLIncludePriorities());
    text("XMLNamespace", p.XMLNamespace());
    text("XMLIncludeAlternates", p.XMLIncludeAlternates());
    text("XMLIncludeImages", p.XMLIncludeImages());
    text("TextSiteMapName", p.TextSiteMapName());
    text("HTMLSiteMapName", p.HTMLSiteMapName());
    text("HTMLPerPage", p.HTMLPerPage());
    text("HTMLOutputOrder", p.HTMLOutputOrder());
    text("HTMLInputTemplate", p.HTMLInputTemplate());
    text("HTMLDefaultExtension", p.HTMLDefaultExtension());
    text("HTMLColor1", p.HTMLColor1());
    text("HTMLColor2", p.HTMLColor2());
    text("HTMLColor3", p.HTMLColor3());
    text("HTMLColor4", p.HTMLColor4());
    text("HTMLColor5", p.HTMLColor5());
    text("HTMLColor6", p.HTMLColor6());
    text("LiveStartURL", p.LiveStartURL());
    text("LiveUpdateFreq", p.LiveUpdateFreq());
    text("LiveMaxURLLength", p.LiveMaxURLLength());
    flag("LiveObeyRobots", p.LiveObeyRobots());
    flag("LiveCaseSensitive", p.LiveCaseSensitive());
    flag("LiveIgnoreDynamic", p.LiveIgnoreDynamic());
    text("LiveMaxPages", p.LiveMaxPages());
    text("LiveMaxDepth", p.LiveMaxDepth());
    text("LiveMaxQueryVariants", p.LiveMaxQueryVariants());
    flag("LiveRenderJavaScript", p.LiveRenderJavaScript());
    text("LiveRenderPages", p.LiveRenderPages());
    text("LiveRenderQuietMs", p.LiveRenderQuietMs());
    text("LiveRenderTimeout", p.LiveRenderTimeout());
    text("FTPHost", p.FTPHost());
    text("FTPPort", p.FTPPort());
    text("FTPUser", p.FTPUser());
    flag("FTPPASV", p.FTPPASV());
    // Only whether a password is stored is printed, never its characters.
    out << "FTPPassword: " << (p.FTPPassword().empty() ? "(empty)" : "(set)") << '\n';
    text("FTPFolder", p.FTPFolder());
    text("FTPURLPrefix", p.FTPURLPrefix());
    text("FTPUpdateFreq", p.FTPUpdateFreq());
    text("FTPMaxURLLength", p.FTPMaxURLLength());
    flag("FTPSetLastMod", p.FTPSetLastMod());
    flag("FTPVerifyOnline", p.FTPVerifyOnline());
    text("LocalFolder", p.LocalFolder());
    text("LocalURLPrefix", p.LocalURLPrefix());
    text("LocalUpdateFreq", p.LocalUpdateFreq());
    text("LocalMaxURLLength", p.LocalMaxURLLength());
    flag("LocalSetLastMod", p.LocalSetLastMod());
    flag("LocalVerifyOnline", p.LocalVerifyOnline());
    flag("LocalFollowLinks", p.LocalFollowLinks());
    text("GoogleMaxResults", p.GoogleMaxResults());
    text("GooglePagePause", p.GooglePagePause());
    text("IndexNowNotify", p.IndexNowNotify());
    text("IndexNowKey", p.IndexNowKey());
    text("IndexNowEndpoint", p.IndexNowEndpoint());
    text("IndexNowLastSubmission", p.IndexNowLastSubmission());
    out << "Items: " << p.SiteMap().Count() << '\n';
    std::int64_t withAlternates = 0;
    std::int64_t images = 0;
    // Items without extras are skipped before their alternates and images are read. For example,
    // three items with extras holding 2, 0 and 5 images, where only the first has alternates,
    // print 1 and 7.
    for (const auto& item : p.SiteMap().All()) {
        if (!item->HasExtras()) continue;
        if (!item->Alternates().empty()) ++withAlternates;
        images += static_cast<std::int64_t>(item->Images().size());
    }
    out << "Items with language alternates: " << withAlternates << '\n';
    out << "Images: " << images << '\n';
}

// The file name is kept in a shared_ptr so that the callback, which runs after parsing, reads the
// string the parser filled in.
const RegisterCommand kRegisterInfo([](CLI::App& app, int* result) {
    auto* cmd = app.add_subcommand("info", "Show a project's settings and its number of items");
    auto file = std::make_shared<std::string>();
    cmd->add_option("file", *file, "Project file (.vlt)")->required();
    cmd->callback([file, result] {
        auto project = std::make_shared<DorvaneProject>();
        // Only ProjectFileError is turned into a message and kExitFailed. Any other exception
        // leaves the callback.
        try {
            LoadFromXML(*project, *file);
        } catch (const ProjectFileError& e) {
            std::cerr << e.what() << '\n';
            *result = kExitFailed;
            return;
        }
        // The exit code follows std::cout.good() after printing, so a failed write, such as to a
        // closed pipe or a full disk, yields kExitFailed.
        PrintProject(*project, std::cout);
        *result = std::cout.good() ? kExitOk : kExitFailed;
    });
});

} // namespace
} // namespace varnolt::cli

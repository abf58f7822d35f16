/*
 * Saves a DorvaneProject as an XML document and loads one back. SaveToXML streams the declaration,
 * a root element whose attributes are the settings, one element per site map item and then the
 * crawl notes through an XmlAttributeWriter into an AtomicFile, so the target is replaced only
 * after Flush and Commit both succeed; a failure throws ProjectFileError. LoadFromXML empties the
 * project, hands the parsing to ReadProjectFile and marks the project clean only when that
 * returns.
 */
#include "project/ProjectFile.h"

#include <cstdio>
#include <string>
#include <string_view>

#include "model/DorvaneProject.h"
#include "project/AtomicFile.h"
#include "project/ProjectFields.h"
#include "project/ProjectReader.h"
#include "project/ValueText.h"
#include "project/XmlAttributeWriter.h"

namespace varnolt {
namespace {

void WriteSettings(XmlAttributeWriter& out, const DorvaneProject& p) {
    for (const ProjectSetting& s : ProjectSettingsWriteOrder()) {
        switch (s.kind) {
        case ProjectSetting::Kind::Text: out.Attribute(s.name, (p.*s.getText)()); break;
        case ProjectSetting::Kind::Bool: out.Attribute(s.name, BoolText((p.*s.getBool)())); break;
        case ProjectSetting::Kind::Date: out.Attribute(s.name, (p.*s.getDate)().ToText()); break;
        }
    }
    // An optional setting is written only when not empty, so a project that never sets one gets no
    // attribute for it.
    for (const OptionalProjectSetting& s : OptionalProjectSettings())
        if (!(p.*s.get)().empty()) out.Attribute(s.name, (p.*s.get)());
}

void WriteItem(XmlAttributeWriter& out, const cvSiteMapItem& item) {
    char number[16];
    out.Raw("\t<SiteMapItem");
    out.Attribute("ChangeFreq", item.ChangeFreq());
    out.Attribute("Description", item.Description());
    out.Attribute("Details", item.Details());
    out.Attribute("Keywords", item.Keywords());
    out.Attribute("LastMod", item.LastMod());
    out.Attribute("LinkFoundOn", item.LinkFoundOn());
    out.Attribute("OnGoogle", BoolText(item.OnGoogle()));
    out.Attribute("OnYahoo", BoolText(item.OnYahoo()));
    // number holds 16 bytes, enough for any 32-bit int or unsigned with its terminator; snprintf
    // returns the length without the terminator, so a PageSize of 2048 gives n = 4 and the view
    // "2048".
    int n = std::snprintf(number, sizeof number, "%d", static_cast<int>(item.PageSize()));
    out.Attribute("PageSize", std::string_view(number, static_cast<std::size_t>(n)));
    n = std::snprintf(number, sizeof number, "%u", static_cast<unsigned>(item.Priority()));
    out.Attribute("Priority", std::string_view(number, static_cast<std::size_t>(n)));
    out.Attribute("Status", item.Status());
    out.Attribute("Title", item.Title());
    out.Attribute("URL", item.URL());
    // An item whose HasExtras is false is closed as an empty element; otherwise its children
    // follow, alternates before images, then a closing tag.
    if (!item.HasExtras()) {
        out.Raw("/>\n");
        return;
    }
    out.Raw(">\n");
    for (const LanguageAlternate& alternate : item.Alternates()) {
        out.Raw("\t\t<");
        out.Raw(kItemAlternateName);
        out.Attribute(kItemAlternateLang, alternate.hreflang);
        out.Attribute(kItemAlternateHref, alternate.href);
        out.Raw("/>\n");
    }
    for (const std::string& image : item.Images()) {
        out.Raw("\t\t<");
        out.Raw(kItemImageName);
        out.Attribute(kItemImageLoc, image);
        out.Raw("/>\n");
    }
    out.Raw("\t</SiteMapItem>\n");
}

void WriteCrawlNote(XmlAttributeWriter& out, const CrawlNote& note) {
    out.Raw("\t<");
    out.Raw(kCrawlNoteName);
    out.Attribute("URL", note.url);
    out.Attribute("Kind", CrawlNoteKindName(note.kind));
    out.Attribute("Detail", note.detail);
    out.Raw("/>\n");
}

[[noreturn]] void SaveFailed(const std::string& fileName, const std::string& reason) {
    throw ProjectFileError(
        Words(VARNOLT_TR("ProjectFile", "Could not save project file \"%1\": %2"), fileName, reason));
}

} // namespace

bool SaveToXML(DorvaneProject& project, const std::string& fileName) {
    // A non-empty fileName becomes the project's name before anything is written, so it stays set
    // even if the save then fails; an empty one saves under the current name.
    if (!fileName.empty()) project.SetProjectFileName(fileName);
    const std::string& target = project.ProjectFileName();
    if (target.empty())
        throw ProjectFileError(UserText(VARNOLT_TR("ProjectFile", "Could not save the project: it has no file name")));
    std::string reason;

    AtomicFile file;
    // A file that holds the FTP password is readable by its owner only, also
    // when it replaces one that others could read.
    if (!file.Open(target, 0666, &reason, !project.FTPPassword().empty())) SaveFailed(target, reason);

    XmlAttributeWriter out(file);
    out.Raw("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<");
    out.Raw(kProjectRootName);
    WriteSettings(out, project);
    const auto& items = project.SiteMap().All();
    // With no items and no crawl notes the root element is closed on itself.
    if (items.empty() && project.CrawlNotes().empty()) {
        out.Raw("/>\n");
    } else {
        out.Raw(">\n");
        for (const auto& item : items) {
            // A null entry is written as a default-constructed item rather than skipped.
            if (item) {
                WriteItem(out, *item);
            } else {
                WriteItem(out, cvSiteMapItem());
            }
            // Stops formatting once the writer has failed; the outcome is then decided by Flush
            // and Commit below.
            if (out.Failed()) break;
        }
        for (const CrawlNote& note : project.CrawlNotes()) {
            WriteCrawlNote(out, note);
            if (out.Failed()) break;
        }
        out.Raw("</");
        out.Raw(kProjectRootName);
        out.Raw(">\n");
    }
    // Flush comes first so every buffered byte is in the temporary file before Commit renames it;
    // if either fails, SaveFailed throws, SetDirty is not reached, and the AtomicFile's destructor
    // removes the temporary file.
    if (!out.Flush(&reason) || !file.Commit(&reason)) SaveFailed(target, reason);
    project.SetDirty(false);
    return true;
}

bool LoadFromXML(DorvaneProject& project, const std::string& fileName) {
    // The site map and crawl notes are cleared before reading and are not restored if the load
    // fails; only the dirty flag is put back before the exception is rethrown.
    const bool wasDirty = project.Dirty();
    project.SiteMap().RemoveAll();
    project.SetCrawlNotes({});
    try {
        ReadProjectFile(project, fileName);
    } catch (...) {
        project.SetDirty(wasDirty);
        throw;
    }
    project.SetProjectFileName(fileName);
    project.SetDirty(false);
    return true;
}

} // namespace varnolt

// varnolt-cli generate xml|txt|html: writes a saved project's site map as a
// Google XML sitemap, a text sitemap or static HTML pages, with the choices
// of the generator windows, and prints the written files in upload order.
#include <array>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "CliProject.h"
#include "Command.h"
#include "ProgressLine.h"
#include "RunDriver.h"
#include "RunOutput.h"
#include "StopSignal.h"
#include "generate/ColorList.h"
#include "generate/ColorValue.h"
#include "generate/GenerateError.h"
#include "generate/GenerateTexts.h"
#include "generate/HtmlPages.h"
#include "generate/HtmlSitemapWriter.h"
#include "generate/SitemapOrder.h"
#include "generate/SitemapUrl.h"
#include "generate/TextSitemapWriter.h"
#include "generate/XmlExtrasChoice.h"
#include "generate/XmlSitemapWriter.h"
#include "model/DorvaneProject.h"
#include "project/ProjectFile.h"
#include "text/Case.h"
#include "text/TextUtil.h"

namespace varnolt::cli {
namespace {

// Each of the three subcommands loads a saved project, resolves the output name and options from
// the command line or the project's stored values, writes them into the project, and builds a
// generator run. Drive then steps the run, maps refusals, a stop or a failure to exit codes, and
// prints the written paths. StopSignal is created first in each Run function, so Ctrl-C is caught
// from loading until the save that --save requests. The project is saved only with --save, and
// that happens even when generation failed. A failed save turns any exit code into kExitFailed.
struct CommonArgs {
    std::string project;
    std::string out;
    bool save = false;
};

// A Boolean setting given as --NAME / --no-NAME; unset keeps the project's.
struct Switch {
    // Holds the parsed on/off value; it means something only when Given() is true.
    bool value = false;
    // Set by AddSwitch; a Switch that was never registered reports not given.
    CLI::Option* option = nullptr;
    bool Given() const { return option != nullptr && option->count() > 0; }
};

struct XmlArgs {
    CommonArgs common;
    Switch modified, changeFreq, priorities, alternates, images;
    std::string folderAddress;
    std::string ns;
    // Starts at kDefaultUrlsPerFile; registration admits only that value or kMaxUrlsPerFile.
    std::int32_t limit = kDefaultUrlsPerFile;
    bool gzip = false;
};

struct HtmlArgs {
    CommonArgs common;
    std::string perPage, order, extension, templ;
    std::array<std::string, 6> colors;
};

void AddCommon(CLI::App* sub, CommonArgs& args, const char* outHelp) {
    sub->add_option("--project", args.project, "Project file (.vlt)")->required();
    sub->add_option("--out", args.out, outHelp);
    sub->add_flag("--save", args.save, "Store the choices in the project and save it, as the window does");
}

void AddSwitch(CLI::App* sub, Switch& sw, const std::string& name, const std::string& help) {
    // A single flag pair: --NAME stores true and --no-NAME stores false in the same value.
    sw.option = sub->add_flag("--" + name + ",!--no-" + name, sw.value, help);
}

// Loads the project; prints the reason and returns null when it cannot.
std::unique_ptr<DorvaneProject> Load(const std::string& path) {
    auto project = std::make_unique<DorvaneProject>();
    try {
        // Any exception from loading is caught and its message printed, so every caller only
        // checks for null.
        LoadFromXML(*project, path);
        return project;
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
    }
    return nullptr;
}

// The output name: --out, else the project's saved one; refused when blank.
std::optional<std::string> OutputName(const CommonArgs& args, const std::string& saved) {
    // Blank-only names are refused too, because TrimSpaces runs before the empty check.
    const std::string name = args.out.empty() ? saved : args.out;
    if (TrimSpaces(name).empty()) {
        std::cerr << kNoOutputNameText.source << " (give --out)\n";
        return std::nullopt;
    }
    return name;
}

// Saves with --save; false (and a message) when saving fails.
bool SaveIfAsked(DorvaneProject& project, const CommonArgs& args) {
    // Without --save nothing is written and the call counts as success.
    if (!args.save) return true;
    std::string error;
    if (SaveProjectTo(project, args.project, &error)) return true;
    std::cerr << "Cannot save the project: " << error << "\n";
    return false;
}

// Drives a generator the way its window does, Ctrl-C standing for the
// Stop button; prints the written files (stdout) or the window's message,
// and how many items were left out (stderr). hint() is added to a refusal.
int Drive(GenerateRun& run, const std::function<std::string()>& hint = {}) {
    ProgressLine progress;
    if (const auto refusal = DriveRun(run, progress, StatusText)) {
        // The hint is evaluated only on a refusal, after the run has been planned.
        std::cerr << refusal->title << " " << refusal->text << (hint ? hint() : "") << "\n";
        // A refusal titled kInputRequiredTitle is a usage error; every other refusal is a failure.
        return refusal->title.id == kInputRequiredTitle ? kExitBadArguments : kExitFailed;
    }
    // The message about left-out items is printed even on a stop or failure, before those cases
    // return.
    if (const std::string leftOut = run.LeftOutMessage(); !leftOut.empty()) std::cerr << leftOut << "\n";
    // A stopped run returns before its file list is read, so no paths are printed.
    if (run.Stopped()) {
        std::cerr << "Stopped: nothing was written; the previous sitemap files are unchanged.\n";
        return kExitFailed;
    }
    if (const auto& failure = run.Failure()) {
        std::cerr << failure->text << "\n";
        return kExitFailed;
    }
    // Paths go to stdout one per line in the order the run lists them, and nothing else is written
    // to stdout.
    for (const auto& path : run.Files().paths) std::cout << path << "\n";
    return kExitOk;
}

int RunXml(const XmlArgs& args) {
    // Declared first so it is destroyed last, covering generation and SaveIfAsked.
    StopSignal stop; // held through the save too
    auto project = Load(args.common.project);
    if (!project) return kExitFailed;
    const auto name = OutputName(args.common, project->XMLSiteMapName());
    if (!name) return kExitBadArguments;
    // An empty site map is refused before any choice is stored in the project.
    if (project->SiteMap().Count() == 0) {
        std::cerr << "The project's sitemap holds no pages.\n";
        return kExitFailed;
    }

    project->SetXMLSiteMapName(*name);
    if (args.modified.Given()) project->SetXMLIncludeModified(args.modified.value);
    if (args.changeFreq.Given()) project->SetXMLIncludeChangeFreq(args.changeFreq.value);
    if (args.priorities.Given()) project->SetXMLIncludePriorities(args.priorities.value);
    // "0.84" stores kSitemapNamespace084 and "0.9" stores an empty string; without --namespace the
    // project's choice stays.
    if (!args.ns.empty()) project->SetXMLNamespace(args.ns == "0.84" ? kSitemapNamespace084 : std::string());
    if (args.alternates.Given()) StoreIncludeAlternates(*project, args.alternates.value);
    if (args.images.Given()) StoreIncludeImages(*project, args.images.value);

    XmlSitemapOptions options;
    options.masterPath = *name;
    options.includeModified = project->XMLIncludeModified();
    options.includeChangeFreq = project->XMLIncludeChangeFreq();
    options.includePriorities = project->XMLIncludePriorities();
    options.includeAlternates = IncludeAlternatesChoice(*project);
    options.includeImages = IncludeImagesChoice(*project);
    options.folderAddress = args.folderAddress;
    options.urlsPerFile = args.limit;
    options.gzip = args.gzip;
    // Stays kExitFailed if building the options or the run throws a GenerateError.
    int rc = kExitFailed;
    try {
        // Inside the try block, so a GenerateError from converting the stored namespace is
        // reported like a generation error.
        options.namespaceUri = XmlNamespaceUri(project->XMLNamespace());
        XmlSitemapRun run(project->SiteMap(), options);
        run.ProtectInput(args.common.project);
        // The hint is added only when the plan splits the sitemap into parts and no
        // --folder-address was given.
        rc = Drive(run, [&]() -> std::string {
            if (!run.Plan().Split() || !options.folderAddress.empty()) return {};
            return " Give the web folder they will sit in with --folder-address (for example "
                   "http://www.example.com/).";
        });
    } catch (const GenerateError& e) {
        std::cerr << Words(kGenerateErrorText, e.Text()) << "\n";
    }
    // Reached after a GenerateError too, so --save still stores the choices.
    return SaveIfAsked(*project, args.common) ? rc : kExitFailed;
}

int RunText(const CommonArgs& args) {
    StopSignal stop; // held through the save too
    auto project = Load(args.project);
    if (!project) return kExitFailed;
    const auto name = OutputName(args, project->TextSiteMapName());
    if (!name) return kExitBadArguments;
    project->SetTextSiteMapName(*name);
    // The run is built from the project's current site map and the resolved name; the text format
    // has no other choices.
    TextSitemapRun run(project->SiteMap(), *name);
    run.ProtectInput(args.project);
    const int rc = Drive(run);
    return SaveIfAsked(*project, args) ? rc : kExitFailed;
}

// A colour option: a name from the colour list (any case) or RRGGBB with or
// without "#"; the stored "#RRGGBB" form, or nothing when unknown.
std::optional<std::string> ColorArgument(const std::string& text, const std::vector<ColorEntry>& list) {
    // A hex value, with or without "#", is tried before colour names, then stored in PageColor's
    // form.
    if (HexToColor(text)) return PageColor(text);
    // The match ignores case and skips entries with no value. For example, text "sky" and an entry
    // named "Sky" with value "AABBCC" give "#AABBCC".
    for (const auto& entry : list)
        if (!entry.value.empty() && EqualsNoCase(entry.name, text)) return "#" + entry.value;
    return std::nullopt;
}

int RunHtml(const HtmlArgs& args) {
    StopSignal stop; // held through the save too
    auto project = Load(args.common.project);
    if (!project) return kExitFailed;
    const auto name = OutputName(args.common, project->HTMLSiteMapName());
    if (!name) return kExitBadArguments;
    const std::string templ = args.templ.empty() ? project->HTMLInputTemplate() : args.templ;
    // A blank template, given or stored, is refused before any colour is checked.
    if (TrimSpaces(templ).empty()) {
        std::cerr << kNoTemplateText.source << " (give --template)\n";
        return kExitBadArguments;
    }
    // Starts from the project's six colours, so only the --colorN options that were given replace
    // them, by index.
    std::array<std::string, 6> colors = {project->HTMLColor1(), project->HTMLColor2(), project->HTMLColor3(),
                                         project->HTMLColor4(), project->HTMLColor5(), project->HTMLColor6()};
    // The colour list is read from the application folder even when no colour option was given.
    const auto list = LoadColorList(DorvaneProject::AppPath() + kColorListFile);
    for (std::size_t i = 0; i < colors.size(); ++i) {
        if (args.colors[i].empty()) continue;
        const auto color = ColorArgument(args.colors[i], list);
        if (!color) {
            std::cerr << "Unknown colour \"" << args.colors[i] << "\": give a name from the colour list or RRGGBB.\n";
            return kExitBadArguments;
        }
        // Every given colour is checked before the first Set call, so a bad colour leaves the
        // project unchanged.
        colors[i] = *color;
    }

    project->SetHTMLSiteMapName(*name);
    project->SetHTMLInputTemplate(templ);
    if (!args.perPage.empty()) project->SetHTMLPerPage(args.perPage);
    if (!args.order.empty()) project->SetHTMLOutputOrder(args.order);
    if (!args.extension.empty()) project->SetHTMLDefaultExtension(args.extension);

    int rc = kExitFailed;
    try {
        HtmlSitemapOptions options;
        options.masterPath = *name;
        options.extension = project->HTMLDefaultExtension();
        options.perPage = HtmlItemsPerPage(project->HTMLPerPage());
        options.templatePath = templ;
        options.colors = colors;
        options.rows = AllPositions(project->SiteMap());
        // Rows are every site-map position, sorted by the stored output order that --order may
        // just have changed.
        SortPositions(project->SiteMap(), options.rows, ParseOutputOrder(project->HTMLOutputOrder()));
        HtmlSitemapRun run(project->SiteMap(), std::move(options));
        run.ProtectInput(args.common.project);
        // The template is passed to ProtectInput as well as the project file.
        run.ProtectInput(templ);
        rc = Drive(run);
    } catch (const GenerateError& e) {
        std::cerr << Words(kGenerateErrorText, e.Text()) << "\n";
    }
    return SaveIfAsked(*project, args.common) ? rc : kExitFailed;
}

const RegisterCommand kRegisterGenerate([](CLI::App& app, int* result) {
    auto* gen = app.add_subcommand("generate", "Write a sitemap of a saved project");
    // Exactly one of xml, txt or html must follow generate.
    gen->require_subcommand(1);

    auto xmlArgs = std::make_shared<XmlArgs>();
    auto* xml = gen->add_subcommand("xml", "Google XML sitemap (an index and parts when large)");
    AddCommon(xml, xmlArgs->common, "Master sitemap file (.xml); default: the project's");
    AddSwitch(xml, xmlArgs->modified, "include-modified", "Include Modified Date");
    AddSwitch(xml, xmlArgs->changeFreq, "include-changefreq", "Include Change Frequency");
    AddSwitch(xml, xmlArgs->priorities, "include-priority", "Include Relative Priorities");
    AddSwitch(xml, xmlArgs->alternates, "include-alternates",
              "Include language alternates (default: the project's; on when any page has them)");
    AddSwitch(xml, xmlArgs->images, "include-images", "Include images (default: the project's; off)");
    xml->add_option("--folder-address", xmlArgs->folderAddress,
                    "Web folder of the sitemap files, with http:// and the trailing / "
                    "(needed when the sitemap is split)");
    xml->add_option("--namespace", xmlArgs->ns, "Protocol namespace (default: the project's)")
        ->check(CLI::IsMember(std::vector<std::string>{"0.9", "0.84"}));
    // Only the default and the maximum URLs-per-file counts are accepted.
    xml->add_option("--limit", xmlArgs->limit, "URLs per file")
        ->check(CLI::IsMember(std::vector<std::int32_t>{kDefaultUrlsPerFile, kMaxUrlsPerFile}));
    xml->add_flag("--gzip", xmlArgs->gzip, "Write gzip-compressed files (.xml.gz)");
    xml->callback([xmlArgs, result] { *result = RunXml(*xmlArgs); });

    auto txtArgs = std::make_shared<CommonArgs>();
    auto* txt = gen->add_subcommand("txt", "Text sitemap, one URL a line");
    AddCommon(txt, *txtArgs, "Text sitemap file; default: the project's");
    txt->callback([txtArgs, result] { *result = RunText(*txtArgs); });

    auto htmlArgs = std::make_shared<HtmlArgs>();
    auto* html = gen->add_subcommand("html", "Static HTML sitemap pages from a template");
    AddCommon(html, htmlArgs->common, "First page's file; default: the project's");
    html->add_option("--per-page", htmlArgs->perPage, "Items per page")
        ->check(CLI::IsMember(std::vector<std::string>{"10", "25", "50", "75", "100"}));
    html->add_option("--order", htmlArgs->order, "Output order")
        ->check(CLI::IsMember(
            std::vector<std::string>{kOrderCurrentList, kOrderByUrl, kOrderByPriority, kOrderByLastModified}));
    html->add_option("--extension", htmlArgs->extension, "Output extension")
        ->check(CLI::IsMember(std::vector<std::string>{"html", "htm", "asp", "php", "shtml"}));
    html->add_option("--template", htmlArgs->templ, "Template file; default: the project's");
    // The labels follow colors[] order, so --color5 and --color6 set the alternate colours.
    const char* colorNames[] = {"Color 1", "Color 2", "Color 3", "Color 4", "Alternate 1", "Alternate 2"};
    for (std::size_t i = 0; i < 6; ++i)
        html->add_option("--color" + std::to_string(i + 1), htmlArgs->colors[i],
                         std::string(colorNames[i]) + ": a colour-list name or RRGGBB");
    html->callback([htmlArgs, result] { *result = RunHtml(*htmlArgs); });
});

} // namespace
} // namespace varnolt::cli

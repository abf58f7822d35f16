/*
 * Writes the plain text sitemap as a resumable GenerateRun. Each WriteSome call continues from
 * next_, one item per meter step, and the file is closed and recorded only after the last item.
 */
#include "generate/TextSitemapWriter.h"

#include <cstring>

#include "generate/OutputFile.h"
#include "generate/OutputPaths.h"
#include "generate/SitemapUrl.h"

namespace varnolt {

TextSitemapRun::TextSitemapRun(const cvSiteMap& siteMap, std::string path)
    : siteMap_(siteMap), path_(std::move(path)) {}

TextSitemapRun::~TextSitemapRun() = default;

std::int64_t TextSitemapRun::Prepare() {
    files_.sOutputFolder = OutputFolder(path_);
    return siteMap_.Count();
}

bool TextSitemapRun::WriteSome(BudgetMeter& meter) {
    // The file is opened on the first call and stays open across later calls.
    if (!out_) out_ = std::make_unique<OutputFile>(outputs_, path_, false);
    const auto& items = siteMap_.All();
    while (next_ < items.size()) {
        const std::string_view url = items[next_++]->URL();
        if (IsSitemapUrl(url)) {
            char* at = out_->Reserve(url.size() + 2);
            std::memcpy(at, url.data(), url.size());
            at[url.size()] = '\r';
            at[url.size() + 1] = '\n';
            out_->Commit(at + url.size() + 2);
        } else {
            ++leftOut_;
        }
        // Left-out items also count as a step. Returning false asks for another call, which
        // resumes at next_.
        if (meter.Count()) return false;
    }
    out_->Close();
    files_.Add(path_);
    return true;
}

GeneratedFiles WriteTextSitemap(const cvSiteMap& siteMap, const std::string& path) {
    TextSitemapRun run(siteMap, path);
    return RunToEnd(run);
}

} // namespace varnolt

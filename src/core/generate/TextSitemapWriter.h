#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "generate/GenerateRun.h"
#include "model/cvSiteMap.h"

namespace varnolt {

class OutputFile;

// Writes every item's http(s) URL exactly as stored, in site map order, each
// followed by CR LF, and nothing else; the file replaces an existing one only
// once it is complete. The bytes are the model's own (UTF-8). A step unit is
// one item.
class TextSitemapRun : public GenerateRun {
public:
    TextSitemapRun(const cvSiteMap& siteMap, std::string path);
    ~TextSitemapRun() override;

protected:
    const std::string& OutputName() const override { return path_; }
    std::int64_t Prepare() override;
    bool WriteSome(BudgetMeter& meter) override;
    std::vector<std::string> PlannedPaths() const override { return {path_}; }

private:
    const cvSiteMap& siteMap_;
    std::string path_;
    std::unique_ptr<OutputFile> out_;
    std::size_t next_ = 0;
};

// TextSitemapRun to its end; throws GenerateError.
GeneratedFiles WriteTextSitemap(const cvSiteMap& siteMap, const std::string& path);

} // namespace varnolt

#include "generate/TextSitemapWriter.h"

#include "generate/OutputFile.h"
#include "generate/OutputPaths.h"

namespace varnolt {

GeneratedFiles WriteTextSitemap(const cvSiteMap& siteMap, const std::string& path,
                                const std::function<void(std::int32_t)>& onProgress) {
    OutputFile out(path, false);
    std::int32_t done = 0;
    for (const auto& item : siteMap.All()) {
        std::string& buffer = out.Buffer();
        buffer += item->URL();
        buffer += "\r\n";
        out.FlushIfFull();
        if (++done % 100 == 0 && onProgress) onProgress(done);
    }
    out.Close();
    GeneratedFiles files;
    files.sOutputFolder = OutputFolder(path);
    files.Add(path);
    return files;
}

} // namespace varnolt

#include "generate/TextSitemapWriter.h"

#include <cstring>

#include "generate/OutputFile.h"
#include "generate/OutputPaths.h"

namespace varnolt {

GeneratedFiles WriteTextSitemap(const cvSiteMap& siteMap, const std::string& path,
                                const std::function<void(std::int32_t)>& onProgress) {
    OutputFile out(path, false);
    std::int32_t done = 0;
    for (const auto& item : siteMap.All()) {
        const std::string& url = item->URL();
        char* at = out.Reserve(url.size() + 2);
        std::memcpy(at, url.data(), url.size());
        at[url.size()] = '\r';
        at[url.size() + 1] = '\n';
        out.Commit(at + url.size() + 2);
        if (++done % 100 == 0 && onProgress) onProgress(done);
    }
    out.Close();
    GeneratedFiles files;
    files.sOutputFolder = OutputFolder(path);
    files.Add(path);
    return files;
}

} // namespace varnolt

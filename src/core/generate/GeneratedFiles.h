#pragma once

#include <string>
#include <vector>

namespace varnolt {

// What a generator hands to the completion window and the upload: the folder
// of the written files and the upload list, every written path followed by
// "?" in writing order.
struct GeneratedFiles {
    std::string sOutputFolder;
    std::string sUploadFiles;
    std::vector<std::string> paths; // the same files, in the same order

    void Add(const std::string& path) {
        paths.push_back(path);
        sUploadFiles += path;
        sUploadFiles += '?';
    }
};

} // namespace varnolt

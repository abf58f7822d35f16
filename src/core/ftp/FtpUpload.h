#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "net/FtpClient.h"

namespace varnolt {

inline constexpr const char* kUploadDoneText = "Upload Completed Successfully!";
inline constexpr const char* kUploadDoneTitle = "Upload Complete!";
inline constexpr const char* kUploadErrorTitle = "FTP Error!";
// Captions of the upload button: first, while uploading, after a failure.
inline constexpr const char* kUploadCaption = "&Upload Now!";
inline constexpr const char* kUploadBusyCaption = "Uploading...";
inline constexpr const char* kUploadRetryCaption = "Upload Now";

// The pieces of an upload list ("path?path?"), split at every "?"; blank
// pieces are kept (the upload passes over them).
std::vector<std::string> SplitUploadList(std::string_view uploadFiles);

struct FtpUploadResult {
    bool ok = false;
    std::string title;        // message box title
    std::string text;         // message box text
    std::size_t stored = 0;   // files stored before the end or the error
};

// The account the upload logs in with; the port is the port text.
struct FtpAccount {
    std::string server;
    std::string port;
    std::string user;
    std::string password;
};

// Logs in (no Close and no passive-mode change before: the object's mode
// stays), changes to `folder` and stores each non-blank piece of the upload
// list under its file name, in list order. Files stored before an error
// stay on the server. `progress` (optional) hears each file before it goes.
FtpUploadResult UploadFiles(FtpClient& ftp, const FtpAccount& account, const std::string& folder,
                            std::string_view uploadFiles,
                            const std::function<void(const std::string& path)>& progress = {});

} // namespace varnolt

#include "ftp/FtpUpload.h"

#include "text/TextUtil.h"

namespace varnolt {

std::vector<std::string> SplitUploadList(std::string_view uploadFiles) {
    std::vector<std::string> out;
    std::size_t from = 0;
    while (true) {
        auto q = uploadFiles.find('?', from);
        out.emplace_back(uploadFiles.substr(from, q == std::string_view::npos ? std::string_view::npos : q - from));
        if (q == std::string_view::npos) break;
        from = q + 1;
    }
    return out;
}

FtpUploadResult UploadFiles(FtpClient& ftp, const FtpAccount& account, const std::string& folder,
                            std::string_view uploadFiles,
                            const std::function<void(const std::string& path)>& progress) {
    FtpUploadResult result;
    try {
        auto pieces = SplitUploadList(uploadFiles);
        ftp.LogIn(account.server, account.user, account.password, "", ParseFtpPort(account.port));
        ftp.SetCurrentFolder(folder);
        for (const std::string& piece : pieces) {
            if (TrimSpaces(piece).empty()) continue;
            if (progress) progress(piece);
            ftp.StoreFile(GetFileName(piece), piece);
            ++result.stored;
        }
    } catch (const FtpError& e) {
        result.ok = false;
        result.title = kUploadErrorTitle;
        result.text = ScrubSecret(std::string("FTP Upload Error - ") + e.what() + "!", account.password);
        return result;
    }
    result.ok = true;
    result.title = kUploadDoneTitle;
    result.text = kUploadDoneText;
    return result;
}

} // namespace varnolt

#include "text/TextUtil.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "text/Case.h"

namespace varnolt {

std::string GetTextBetween(std::string_view text, std::string_view startMarker,
                           std::string_view endMarker, bool caseSensitive) {
    // LowerCase keeps the byte length, so positions found in the lower-cased
    // copy are positions in the caller's text as well.
    std::string lowText, lowStart, lowEnd;
    std::string_view hay = text, start = startMarker, end = endMarker;
    if (!caseSensitive) {
        lowText = LowerCase(text);
        lowStart = LowerCase(startMarker);
        lowEnd = LowerCase(endMarker);
        hay = lowText;
        start = lowStart;
        end = lowEnd;
    }
    const std::size_t s = hay.find(start);
    if (s == std::string_view::npos) return {};
    const std::size_t from = s + start.size();
    const std::size_t e = hay.find(end, from);
    if (e == std::string_view::npos) return {};
    return std::string(text.substr(from, e - from));
}

std::string GetFileName(std::string_view path) {
    const std::size_t p = path.find_last_of("/\\");
    if (p == std::string_view::npos || p == 0) return std::string(path);
    return std::string(path.substr(p + 1));
}

namespace {

// Reads the whole regular file, or reports failure.
bool ReadRegularFile(const std::string& path, std::string* bytes) {
    // O_NONBLOCK lets the open of a FIFO return at once; fstat then refuses it.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
              static_cast<unsigned long long>(st.st_size) <= kMaxTextFileBytes;
    if (ok) {
        bytes->clear();
        bytes->reserve(static_cast<std::size_t>(st.st_size));
        char buffer[65536];
        for (;;) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n < 0) {
                if (errno == EINTR) continue;
                ok = false;
                break;
            }
            if (n == 0) break;
            bytes->append(buffer, static_cast<std::size_t>(n));
            if (bytes->size() > kMaxTextFileBytes) { // grew while being read
                ok = false;
                break;
            }
        }
    }
    ::close(fd);
    return ok;
}

} // namespace

std::string ReadTextFile(const std::string& path) {
    std::string bytes;
    if (!ReadRegularFile(path, &bytes)) return {};
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 32 + 2);
    bool lineOpen = false; // characters since the last line end
    const std::size_t n = bytes.size();
    for (std::size_t i = 0; i < n; ++i) {
        const char c = bytes[i];
        if (c == '\r') {
            if (i + 1 < n && bytes[i + 1] == '\n') ++i;
            out += "\r\n";
            lineOpen = false;
        } else {
            out.push_back(c);
            lineOpen = true;
        }
    }
    if (lineOpen) out += "\r\n";
    return out;
}

std::size_t InStrLast(std::string_view text, std::string_view find, bool caseSensitive) {
    if (find.empty() || find.size() > text.size()) return 0;
    std::size_t p;
    if (caseSensitive) {
        p = text.rfind(find);
    } else {
        const std::string lowText = LowerCase(text);
        const std::string lowFind = LowerCase(find);
        p = lowText.rfind(lowFind);
    }
    return p == std::string_view::npos ? 0 : p + 1;
}

std::string AddTrailingSlash(std::string_view text) {
    std::string out(text);
    if (out.empty() || out.back() != '/') out.push_back('/');
    return out;
}

std::string RemoveTrailingSlash(std::string_view text) {
    if (!text.empty() && text.back() == '/') text.remove_suffix(1);
    return std::string(text);
}

std::string TrimSpaces(std::string_view text) {
    const std::size_t b = text.find_first_not_of(' ');
    if (b == std::string_view::npos) return {};
    const std::size_t e = text.find_last_not_of(' ');
    return std::string(text.substr(b, e - b + 1));
}

} // namespace varnolt

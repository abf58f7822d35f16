#include "editor/IndexedList.h"

#include <cstddef>
#include <optional>

#include "text/Case.h"
#include "text/Charset.h"

namespace varnolt {

namespace {

using Row = std::vector<std::string>;

std::string_view Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// The separator of the file: the first of tab, semicolon or comma found
// outside quotes on its first line (a comma when none is).
char FindSeparator(std::string_view text) {
    bool quoted = false;
    for (const char c : text) {
        if (c == '"') quoted = !quoted;
        if (quoted) continue;
        if (c == '\n' || c == '\r') break;
        if (c == '\t' || c == ';' || c == ',') return c;
    }
    return ',';
}

// Splits one line into its fields (RFC 4180 within the line). False when a
// quote is still open at the line's end: the field ends there.
bool SplitLine(std::string_view line, char separator, Row& row) {
    row.clear();
    std::string field;
    bool quoted = false;
    bool wasQuoted = false;
    auto endField = [&] {
        row.emplace_back(wasQuoted ? std::string_view(field) : Trimmed(field));
        field.clear();
        wasQuoted = false;
    };
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            if (c != '"') {
                field += c;
            } else if (i + 1 < line.size() && line[i + 1] == '"') {
                field += '"';
                ++i;
            } else {
                quoted = false;
            }
        } else if (c == '"' && Trimmed(field).empty()) {
            field.clear();
            quoted = true;
            wasQuoted = true;
        } else if (c == separator) {
            endField();
        } else {
            field += c;
        }
    }
    endField();
    return !quoted;
}

bool IsUrl(std::string_view field) { return StartsWithNoCase(field, "http://") || StartsWithNoCase(field, "https://"); }

// The column a header row names as the URL column.
std::optional<std::size_t> UrlColumn(const Row& row) {
    for (const std::string& field : row) {
        if (IsUrl(field)) return std::nullopt;
    }
    for (std::size_t i = 0; i < row.size(); ++i) {
        if (AsciiLower(row[i]) == "url") return i;
    }
    for (std::size_t i = 0; i < row.size(); ++i) {
        if (AsciiLower(row[i]).find("url") != std::string::npos) return i;
    }
    return std::nullopt;
}

// The row's URL: the header's column, or else its first field that is one.
std::optional<std::string> RowUrl(const Row& row, std::optional<std::size_t> column) {
    if (column) {
        if (*column < row.size() && IsUrl(Trimmed(row[*column]))) return std::string(Trimmed(row[*column]));
        return std::nullopt;
    }
    for (const std::string& field : row) {
        if (IsUrl(Trimmed(field))) return std::string(Trimmed(field));
    }
    return std::nullopt;
}

bool IsBlank(std::string_view line) { return Trimmed(line).empty(); }

} // namespace

IndexedList ReadIndexedList(std::string_view fileBytes) {
    const std::string text = DecodeTextFile(fileBytes);
    const std::string_view all(text);
    const char separator = FindSeparator(all);
    IndexedList list;
    std::optional<std::size_t> column;
    bool first = true;
    Row row;
    for (std::size_t from = 0; from < all.size();) {
        // A run of line ends (empty lines) is passed over at once.
        from = all.find_first_not_of("\r\n", from);
        if (from == std::string_view::npos) break;
        std::size_t end = all.find_first_of("\r\n", from);
        if (end == std::string_view::npos) end = all.size();
        const std::string_view line = all.substr(from, end - from);
        from = end;
        if (IsBlank(line)) continue;
        const bool whole = SplitLine(line, separator, row);
        auto url = RowUrl(row, column);
        if (first) {
            // A first row without a URL is a header (naming the URL column
            // or not).
            first = false;
            column = UrlColumn(row);
            if (!url) {
                if (!whole) ++list.badLines;
                continue;
            }
        }
        if (url) list.urls.push_back(std::move(*url));
        if (!whole || !url) ++list.badLines;
    }
    return list;
}

} // namespace varnolt

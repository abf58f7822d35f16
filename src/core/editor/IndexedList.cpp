#include "editor/IndexedList.h"

#include <cstddef>
#include <optional>

#include "text/Case.h"

namespace varnolt {

namespace {

using Row = std::vector<std::string>;

std::string Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t");
    return std::string(text.substr(first, last - first + 1));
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

// RFC 4180 records; quoted fields may hold separators and line ends.
std::vector<Row> ReadRows(std::string_view text, char separator) {
    std::vector<Row> rows;
    Row row;
    std::string field;
    bool quoted = false;
    bool wasQuoted = false;
    auto endField = [&] {
        row.push_back(wasQuoted ? field : Trimmed(field));
        field.clear();
        wasQuoted = false;
    };
    auto endRow = [&] {
        endField();
        rows.push_back(std::move(row));
        row.clear();
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c != '"') {
                field += c;
            } else if (i + 1 < text.size() && text[i + 1] == '"') {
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
        } else if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            endRow();
        } else {
            field += c;
        }
    }
    if (!field.empty() || !row.empty() || wasQuoted) endRow();
    return rows;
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

} // namespace

std::vector<std::string> ReadIndexedList(std::string_view fileText) {
    if (fileText.substr(0, 3) == "\xEF\xBB\xBF") fileText.remove_prefix(3);
    const std::vector<Row> rows = ReadRows(fileText, FindSeparator(fileText));
    std::vector<std::string> urls;
    std::size_t first = 0;
    std::optional<std::size_t> column;
    if (!rows.empty()) {
        column = UrlColumn(rows[0]);
        if (column) first = 1;
    }
    for (std::size_t r = first; r < rows.size(); ++r) {
        const Row& row = rows[r];
        if (column) {
            if (*column < row.size() && !Trimmed(row[*column]).empty()) urls.push_back(Trimmed(row[*column]));
            continue;
        }
        for (const std::string& field : row) {
            if (IsUrl(Trimmed(field))) {
                urls.push_back(Trimmed(field));
                break;
            }
        }
    }
    return urls;
}

} // namespace varnolt

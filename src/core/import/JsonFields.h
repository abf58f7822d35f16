#pragma once

#include <span>
#include <string>
#include <string_view>

namespace varnolt {

// One member wanted from a JSON object.
struct JsonField {
    std::string_view name;
    std::string* value = nullptr; // receives the value
    bool found = false;
};

// Reads one JSON object (RFC 8259) and fills the wanted members found at
// its top level: a string's decoded text (escapes and \u surrogate pairs
// become UTF-8), or a number, true or false as written; null counts as
// absent. Nested objects and arrays are checked and passed over. False when
// the text is not one well-formed object (trailing spaces allowed).
bool ReadJsonFields(std::string_view text, std::span<JsonField> fields);

} // namespace varnolt

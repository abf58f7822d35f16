/*
 * Turns a UserText into words for one Wording. Word picks the pattern, which is the language's own
 * or the English source when the Wording has no pattern function, and FillPlaceholders copies it
 * while filling %n, %Ln, %1..%9 and %L1..%L9. ArgText words each argument, going back through Word
 * for marked and nested texts so they come out in the same language. Regroup maps FormatCount's
 * and FormatDecimal1's English separators to the Wording's own.
 */
#include "text/UserText.h"

#include <cstring>
#include <ostream>

#include "text/Format.h"

namespace varnolt {

namespace {

// Equal when both pointers are the same (two nulls included) or point to equal strings; a null
// against a non-null is unequal.
bool SameText(const char* a, const char* b) {
    if (a == b) return true;
    if (!a || !b) return false;
    return std::strcmp(a, b) == 0;
}

// Puts `separator` between the thousands of a run of digits as FormatCount
// puts ",".
std::string Regroup(const std::string& formatted, const Wording& wording) {
    if (wording.groupSeparator == "," && wording.decimalPoint == ".") return formatted;
    std::string out;
    out.reserve(formatted.size() + 4);
    // One pass maps both separators at once; replacing "," first and "." after would turn a group
    // separator "." into the decimal point. Example: "1,234.5" with separator "." and point ","
    // gives "1.234,5".
    for (const char c : formatted) {
        if (c == ',')
            out += wording.groupSeparator;
        else if (c == '.')
            out += wording.decimalPoint;
        else
            out += c;
    }
    return out;
}

std::string Plain(std::int64_t value) { return std::to_string(value); }

std::string ArgText(const TextArg& arg, bool grouped, const Wording& wording) {
    if (const auto* text = std::get_if<std::string>(&arg)) return *text;
    if (const auto* number = std::get_if<std::int64_t>(&arg))
        return grouped ? Regroup(FormatCount(*number), wording) : Plain(*number);
    // Ungrouped decimals drop the "," grouping but still map "." to the reader's point: "1,234.5"
    // becomes "1234.5", then "1234,5" for a point ",".
    if (const auto* decimal = std::get_if<Decimal1>(&arg)) {
        const std::string shown = FormatDecimal1(decimal->value);
        if (grouped) return Regroup(shown, wording);
        std::string ungrouped;
        for (const char c : shown)
            if (c != ',') ungrouped += c;
        return Regroup(ungrouped, wording);
    }
    if (const auto* id = std::get_if<TextId>(&arg)) return Word(UserText(*id), wording);
    if (const auto* nested = std::get_if<NestedText>(&arg)) return Word(nested->Text(), wording);
    return WordSeconds(std::get<Seconds>(arg).value, wording);
}

} // namespace

bool operator==(const TextId& a, const TextId& b) {
    return a.plural == b.plural && SameText(a.context, b.context) && SameText(a.source, b.source);
}

NestedText::NestedText(const UserText& text) : text_(std::make_shared<const UserText>(text)) {}

NestedText::NestedText(UserText&& text) : text_(std::make_shared<const UserText>(std::move(text))) {}

// Texts sharing one pointer are equal at once; otherwise they are compared in full, recursing
// through their own arguments.
bool operator==(const NestedText& a, const NestedText& b) { return a.text_ == b.text_ || *a.text_ == *b.text_; }

bool operator==(const UserText& a, const UserText& b) { return a.id == b.id && a.args == b.args && a.count == b.count; }

std::string UserText::English() const { return Word(*this, EnglishWording()); }

std::ostream& operator<<(std::ostream& out, const UserText& text) { return out << text.English(); }

const Wording& EnglishWording() {
    static const Wording english;
    return english;
}

std::string FillPlaceholders(std::string_view pattern, const UserText& text, const Wording& wording) {
    std::string out;
    out.reserve(pattern.size() + 16);
    std::size_t i = 0;
    while (i < pattern.size()) {
        const char c = pattern[i];
        if (c != '%' || i + 1 >= pattern.size()) {
            out += c;
            ++i;
            continue;
        }
        std::size_t at = i + 1;
        const bool grouped = pattern[at] == 'L';
        if (grouped) ++at;
        if (at >= pattern.size()) {
            out += pattern.substr(i);
            break;
        }
        const char which = pattern[at];
        if (which == 'n') {
            out += grouped ? Regroup(FormatCount(text.count), wording) : Plain(text.count);
            i = at + 1;
            continue;
        }
        // Only one digit is read: "%12" is argument 1 followed by "2", and "%0" is no placeholder.
        // Arguments are appended and never rescanned.
        if (which >= '1' && which <= '9') {
            const auto index = static_cast<std::size_t>(which - '1');
            if (index < text.args.size()) {
                out += ArgText(text.args[index], grouped, wording);
                i = at + 1;
                continue;
            }
        }
        // Not a placeholder of ours ("45.5%)", "%z"), or one without an
        // argument: it stays as written.
        out += c;
        // Only the "%" is consumed, so the character after it is handled as ordinary text on the
        // next round.
        ++i;
    }
    return out;
}

std::string Word(const UserText& text, const Wording& wording) {
    // An empty text gives an empty string without asking the pattern function.
    if (text.Empty()) return {};
    const std::string pattern = wording.pattern ? wording.pattern(text.id, text.count) : std::string(text.id.source);
    return FillPlaceholders(pattern, text, wording);
}

std::string WordSeconds(std::int64_t seconds, const Wording& wording) {
    if (seconds < 0) seconds = 0;
    const std::int64_t days = seconds / 86400;
    seconds %= 86400;
    const std::int64_t hours = seconds / 3600;
    seconds %= 3600;
    const std::int64_t minutes = seconds / 60;
    seconds %= 60;
    std::string out;
    const auto add = [&](TextId id, std::int64_t count) {
        if (!out.empty()) out += ", ";
        out += Word(Counted(id, count), wording);
    };
    // Example: 3661 gives "1 Hours, 1 Minutes, 1 Seconds"; 86400 gives "1 Days, 0 Hours, 0
    // Minutes, 0 Seconds", since hours show whenever days do.
    if (days != 0) add(VARNOLT_TR_N("Time", "%n Days"), days);
    if (days != 0 || hours != 0) add(VARNOLT_TR_N("Time", "%n Hours"), hours);
    add(VARNOLT_TR_N("Time", "%n Minutes"), minutes);
    add(VARNOLT_TR_N("Time", "%n Seconds"), seconds);
    return out;
}

} // namespace varnolt

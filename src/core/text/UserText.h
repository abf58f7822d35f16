#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace varnolt {

// A text the user reads, where it is written: the translators' group
// (context) and the English text. The English text is the program's own
// wording (the command line prints it, project files store it); a window
// shows its translation. Placeholders: %1 to %9 for the arguments (%L1 for
// a number grouped the reader's way), %Ln for the count of a plural text,
// which also picks the plural form.
struct TextId {
    const char* context = "";
    const char* source = "";
    bool plural = false;

    bool Empty() const { return source == nullptr || *source == '\0'; }
    // The same text: the same context and English text.
    friend bool operator==(const TextId& a, const TextId& b);
};

} // namespace varnolt

// Marks a text for translation where it is written and stands for its
// TextId. The translation tools read the markers as Qt's (lupdate
// -tr-function-alias QT_TRANSLATE_NOOP=VARNOLT_TR,QT_TRANSLATE_N_NOOP=VARNOLT_TR_N),
// so both arguments must be string literals written at the marker.
#define VARNOLT_TR(context, source) (::varnolt::TextId{context, source, false})
// A text with a count (%Ln) whose translation has plural forms.
#define VARNOLT_TR_N(context, source) (::varnolt::TextId{context, source, true})

namespace varnolt {

// A decimal number shown with one decimal place ("45.5", "45,5").
struct Decimal1 {
    double value = 0;
    friend bool operator==(const Decimal1&, const Decimal1&) = default;
};
// A span of time shown in days, hours, minutes and seconds.
struct Seconds {
    std::int64_t value = 0;
    friend bool operator==(const Seconds&, const Seconds&) = default;
};
struct UserText;
// A whole user text (a marked text with arguments of its own, a reason with
// the URL it names) placed into another one. It holds the text by pointer so
// that an argument stays small and copyable; the text never changes.
class NestedText {
public:
    NestedText(const UserText& text); // NOLINT: a user text is an argument
    NestedText(UserText&& text);      // NOLINT

    const UserText& Text() const { return *text_; }

    // The same text with the same arguments.
    friend bool operator==(const NestedText& a, const NestedText& b);

private:
    std::shared_ptr<const UserText> text_;
};

// One argument of a text: text taken as it is (a URL, a file name, a
// server's answer), a whole number, a decimal, a span of time, a marked
// text of its own (a field's name), or a whole user text with its own
// arguments (worded in the same language). All but the first are worded in
// the reader's language.
using TextArg = std::variant<std::string, std::int64_t, Decimal1, Seconds, TextId, NestedText>;

// A marked text with what fills its placeholders. Engine routines answer
// with these; the command line words them in English, a window in the
// user's language (Word with the window's Wording).
struct UserText {
    TextId id;
    std::vector<TextArg> args; // %1, %2, ...
    std::int64_t count = 0;    // %Ln, and the plural form of a plural text

    UserText() = default;
    UserText(TextId textId) : id(textId) {} // NOLINT: a fixed text is a user text

    bool Empty() const { return id.Empty(); }
    // The English wording with the placeholders filled.
    std::string English() const;

    // Equal ids, arguments and count.
    friend bool operator==(const UserText& a, const UserText& b);
    // The English wording is `english` (for checks and tests).
    friend bool operator==(const UserText& text, std::string_view english) { return text.English() == english; }
    friend bool operator==(const UserText& text, const char* english) { return text.English() == english; }
    friend bool operator==(const UserText& text, const std::string& english) { return text.English() == english; }
};

// Prints the English wording.
std::ostream& operator<<(std::ostream& out, const UserText& text);

namespace detail {
template <class T>
TextArg ToTextArg(T&& value) {
    using Plain = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<Plain, TextArg> || std::is_same_v<Plain, Decimal1> || std::is_same_v<Plain, Seconds> ||
                  std::is_same_v<Plain, TextId> || std::is_same_v<Plain, NestedText>) {
        return value;
    } else if constexpr (std::is_same_v<Plain, UserText>) {
        return NestedText(std::forward<T>(value));
    } else if constexpr (std::is_integral_v<Plain>) {
        return static_cast<std::int64_t>(value);
    } else {
        return std::string(std::forward<T>(value));
    }
}
} // namespace detail

// The text `id` with its arguments in placeholder order:
//   Words(VARNOLT_TR("Ftp", "Could not open %1: %2"), path, reason)
template <class... Args>
UserText Words(TextId id, Args&&... args) {
    UserText text(id);
    text.args.reserve(sizeof...(Args));
    (text.args.push_back(detail::ToTextArg(std::forward<Args>(args))), ...);
    return text;
}

// Words that are no marked text (a server's or the system's own answer),
// shown as they are in every language.
inline UserText Verbatim(std::string text) { return Words(TextId{"", "%1", false}, std::move(text)); }

// A plural text with its count (%Ln) and further arguments.
template <class... Args>
UserText Counted(TextId id, std::int64_t count, Args&&... args) {
    UserText text = Words(id, std::forward<Args>(args)...);
    text.count = count;
    return text;
}

// How one language words texts: its pattern for a marked text (null: the
// English text), and how it groups and points numbers. The pattern may
// come with %n and %Ln already filled (as Qt's translate() does).
struct Wording {
    std::function<std::string(const TextId& id, std::int64_t count)> pattern;
    std::string groupSeparator = ",";
    std::string decimalPoint = ".";
};

// The program's own wording: the English texts, "1,234.5".
const Wording& EnglishWording();

// The text in `wording`'s language: its pattern with %1..%9, %L1..%L9, %n
// and %Ln filled. Text arguments are put in as they are (a "%1" inside an
// argument stays); a placeholder without an argument stays as written.
std::string Word(const UserText& text, const Wording& wording);

// Fills a pattern the caller already has (a translation) the same way.
std::string FillPlaceholders(std::string_view pattern, const UserText& text, const Wording& wording);

// A span of time in `wording`'s language ("1 Hours, 0 Minutes, 0 Seconds"
// in English): days and hours only when there are any.
std::string WordSeconds(std::int64_t seconds, const Wording& wording);

} // namespace varnolt

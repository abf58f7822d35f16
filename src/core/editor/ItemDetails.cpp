/*
 * Builds the texts of an item's details view: a three-line summary of keywords, description, and
 * link source with page size, plus plain line lists of language alternates and images.
 */
#include "editor/ItemDetails.h"

#include <string_view>

#include "model/LinkSource.h"
#include "text/Format.h"

namespace varnolt {
namespace {

constexpr std::size_t kLongestShown = 100;
constexpr std::size_t kCutTo = 97;

// Whole when at most kLongestShown characters (code points), otherwise the
// first kCutTo characters and "...". Never splits a UTF-8 sequence.
std::string Shortened(std::string_view text) {
    std::size_t characters = 0;
    std::size_t cutAt = text.size();
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Continuation bytes (10xxxxxx) are skipped, so only lead bytes count as characters. For
        // 101 ASCII characters, cutAt becomes 97 when the 98th character starts, and the 101st
        // returns the first 97 plus "...". A text of exactly 100 characters ends the loop and is
        // returned whole.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
        if (characters == kCutTo) cutAt = i;
        if (++characters > kLongestShown) return std::string(text.substr(0, cutAt)) + "...";
    }
    return std::string(text);
}

} // namespace

TextArg LinkSourceArg(std::string_view stored) {
    // Only an exact match with the start page's mark returns that mark, which the wording then
    // translates; any other text passes through unchanged.
    if (stored == kStartPageLinkSource.source) return kStartPageLinkSource;
    return std::string(stored);
}

std::string BuildItemDetailsText(const cvSiteMapItem& item, const Wording& wording) {
    // The size is PageSize()/1024.0, so 2560 bytes gives 2.5.
    return Word(Words(VARNOLT_TR("ItemDetails", "Keywords: %1"), Shortened(item.Keywords())), wording) + "\r\n" +
           Word(Words(VARNOLT_TR("ItemDetails", "Description: %1"), Shortened(item.Description())), wording) + "\r\n" +
           Word(Words(VARNOLT_TR("ItemDetails", "Linked On: %1  Size: %L2k"), LinkSourceArg(item.LinkFoundOn()),
                      Decimal1{item.PageSize() / 1024.0}),
                wording);
}

std::string AlternatesText(const cvSiteMapItem& item) {
    std::string text;
    for (const LanguageAlternate& alternate : item.Alternates())
        text += alternate.hreflang + ": " + alternate.href + "\n";
    return text;
}

std::string ImagesText(const cvSiteMapItem& item) {
    std::string text;
    for (const std::string& image : item.Images()) text += image + "\n";
    return text;
}

} // namespace varnolt

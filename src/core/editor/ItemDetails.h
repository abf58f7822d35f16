#pragma once

#include <string>

#include "model/cvSiteMapItem.h"
#include "text/UserText.h"

namespace varnolt {

// The text shown under a list row when the details view is on: keywords,
// description, and where the link was found with the page size, three lines
// joined by CR LF, in `wording`'s language (English without one).
// Keywords and description longer than 100 characters are cut to 97
// characters and "...".
std::string BuildItemDetailsText(const cvSiteMapItem& item, const Wording& wording = EnglishWording());

// The item's link source as a window shows it: the start page's mark in the
// reader's language, anything else (a URL) as stored.
TextArg LinkSourceArg(std::string_view stored);

// The item's language alternates, one "hreflang: URL" a line, and its
// images, one URL a line, for the details window (lines end with "\n").
std::string AlternatesText(const cvSiteMapItem& item);
std::string ImagesText(const cvSiteMapItem& item);

} // namespace varnolt

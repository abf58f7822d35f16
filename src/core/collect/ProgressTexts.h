#pragma once

#include "text/UserText.h"

namespace varnolt {

// Progress panel lines more than one run writes.
inline constexpr TextId kSiteMappingLabel = VARNOLT_TR("Progress", "Site Mapping In Progress...");
inline constexpr TextId kFtpSiteMappingLabel = VARNOLT_TR("Progress", "FTP Site Mapping In Progress...");
// %L1: the pages collected; the run's first line reads "So far".
inline constexpr TextId kCollectedAtStartLabel = VARNOLT_TR("Progress", "URLs Collected So far: %L1");
inline constexpr TextId kCollectedLabel = VARNOLT_TR("Progress", "URLs Collected So Far: %L1");
inline constexpr TextId kLeftToSpiderLabel = VARNOLT_TR("Progress", "Known URLs Left to Spider: %L1");
inline constexpr TextId kURLsInSiteMapLabel = VARNOLT_TR("Progress", "URLs In Sitemap:  %L1");
inline constexpr TextId kStoppingLabel = VARNOLT_TR("Progress", "Stopping...");
inline constexpr TextId kTimeCalculating = VARNOLT_TR("Progress", "Approximate Time Remaining:  Calculating...");
// %1: the time left (Seconds); the line ends in a line break, as it always has.
inline constexpr TextId kTimeRemainingLabel = VARNOLT_TR("Progress", "Approximate Time Remaining:  %1\r\n");

} // namespace varnolt

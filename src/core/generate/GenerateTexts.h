/*
 * Holds the translatable titles and messages the sitemap generators show when they refuse to start
 * or fail. These cover a blank output name, a missing template, a template without a repeat
 * section, and a general error whose text takes the cause as %1.
 */
#pragma once

#include "text/UserText.h"

namespace varnolt {

// The generators' refusals and errors.
// %1: why (the generator's own error text).
inline constexpr TextId kGenerateErrorText = VARNOLT_TR("Generate", "There was an error generating your Sitemap: %1");
inline constexpr TextId kGenerateErrorTitle = VARNOLT_TR("Generate", "Sitemap Generation Error!");
inline constexpr TextId kInputRequiredTitle = VARNOLT_TR("Generate", "Input Required!");
// Shown under kInputRequiredTitle when the output name is blank after trimming.
inline constexpr TextId kNoOutputNameText = VARNOLT_TR("Generate", "Please choose an output file name to continue!");
inline constexpr TextId kNoTemplateText = VARNOLT_TR("Generate", "Please choose an input template to continue!");
// Paired with kInvalidTemplateText when Prepare() throws TemplateError.
inline constexpr TextId kInvalidTemplateTitle = VARNOLT_TR("Generate", "Invalid Template!");
inline constexpr TextId kInvalidTemplateText =
    VARNOLT_TR("Generate", "The Sitemap repeat section could not be found in the specified template file.  Please "
                           "refer to the sample Sitemap file and documentation to learn how to prepare your template "
                           "file.");

} // namespace varnolt

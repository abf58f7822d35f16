#pragma once

namespace varnolt {

// The fixed texts the generator windows show around the engine's errors.
inline constexpr const char* kGenerateErrorText = "There was an error generating your Sitemap: ";
inline constexpr const char* kGenerateErrorTitle = "Sitemap Generation Error!";
inline constexpr const char* kInputRequiredTitle = "Input Required!";
inline constexpr const char* kNoOutputNameText = "Please choose an output file name to continue!";
inline constexpr const char* kNoTemplateText = "Please choose an input template to continue!";
inline constexpr const char* kInvalidTemplateTitle = "Invalid Template!";
inline constexpr const char* kInvalidTemplateText =
    "The Sitemap repeat section could not be found in the specified template file.  Please "
    "refer to the sample Sitemap file and documentation to learn how to prepare your template "
    "file.";

} // namespace varnolt

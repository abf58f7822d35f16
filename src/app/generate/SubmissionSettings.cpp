/*
 * Reads each engine's sitemaps page from its environment variable, trimmed of surrounding spaces.
 * An unset, empty or spaces-only variable gives the built-in default.
 */
#include "app/generate/SubmissionSettings.h"

#include <QString>
#include <QtGlobal>

#include "generate/SubmissionLinks.h"

namespace varnolt::app {

namespace {
std::string Setting(const char* variable, const char* fallback) {
    const QString value = qEnvironmentVariable(variable).trimmed();
    return value.isEmpty() ? std::string(fallback) : value.toStdString();
}
} // namespace

std::string GoogleSitemapsPage() { return Setting("VARNOLT_GOOGLE_SITEMAPS_PAGE", kGoogleSitemapsPage); }
std::string BingSitemapsPage() { return Setting("VARNOLT_BING_SITEMAPS_PAGE", kBingSitemapsPage); }

} // namespace varnolt::app

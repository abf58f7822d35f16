/*
 * Runs libcurl's global initialisation once per process. If it throws, std::call_once lets a later
 * call try again.
 */
#include "net/CurlGlobal.h"

#include <curl/curl.h>

#include <mutex>
#include <stdexcept>

#include "text/UserTextError.h"

namespace varnolt {

void EnsureCurlGlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] {
        if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
            throw UserTextError(VARNOLT_TR("Network", "libcurl could not be initialised"));
    });
}

} // namespace varnolt

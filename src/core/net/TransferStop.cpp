/*
 * Ties a std::stop_token to libcurl's progress callback, so that a stop request aborts the
 * transfers of an easy handle.
 */
#include "net/TransferStop.h"

#include <curl/curl.h>

namespace varnolt {

namespace {

// Returning 1 makes libcurl abort the transfer with CURLE_ABORTED_BY_CALLBACK.
int OnProgress(void* stop, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<const std::stop_token*>(stop)->stop_requested() ? 1 : 0;
}

} // namespace

void WatchStopToken(CURL* easy, const std::stop_token& stop) {
    if (!stop.stop_possible()) return;
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &OnProgress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, const_cast<std::stop_token*>(&stop));
    // Without this libcurl never calls the progress callback.
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
}

bool EndedByStop(int curlCode, const std::stop_token& stop) {
    return curlCode == CURLE_ABORTED_BY_CALLBACK && stop.stop_requested();
}

} // namespace varnolt

#pragma once

#include <stop_token>

typedef void CURL;

namespace varnolt {

// The reason a transfer ended by a stop request reports.
inline constexpr const char* kStoppedByUser = "Stopped by the user";

// Lets a stop request end the transfers of `easy`: libcurl calls the
// progress callback several times a second, also while the server sends
// nothing (connecting, logging in, waiting for an answer), and the
// transfer ends with CURLE_ABORTED_BY_CALLBACK once `stop` is requested.
// `stop` must outlive the transfers; call again after curl_easy_reset. A
// token that can never be stopped leaves the handle as it is.
void WatchStopToken(CURL* easy, const std::stop_token& stop);

// True when a transfer that ended with curlCode was ended by `stop`.
bool EndedByStop(int curlCode, const std::stop_token& stop);

} // namespace varnolt

#pragma once

namespace varnolt {

// Initialises libcurl's global state once per process (thread-safe); every
// code path that creates a curl handle calls this first.
void EnsureCurlGlobalInit();

} // namespace varnolt

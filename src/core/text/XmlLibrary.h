#pragma once

namespace varnolt {

// Initialises libxml2's global state once per process (thread-safe); every
// code path that runs one of its parsers calls this first.
void EnsureXmlLibrary();

} // namespace varnolt

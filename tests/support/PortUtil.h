#pragma once

#include <chrono>

namespace varnolt::test {

// A TCP port on 127.0.0.1 that was free a moment ago (bound to port 0, read
// back, closed). A server started on it may still lose a race: retry then.
int FindFreePort();
// True once a TCP connection to 127.0.0.1:port succeeds within timeout.
bool WaitForPort(int port, std::chrono::milliseconds timeout);

} // namespace varnolt::test

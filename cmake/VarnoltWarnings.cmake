# One interface target carries the warning flags and the sanitizer switch;
# every target of the project links it. (VARNOLT_WERROR is kept by a compiler
# launcher, see VarnoltCompile.cmake.)
add_library(varnolt_warnings INTERFACE)
target_compile_options(varnolt_warnings INTERFACE -Wall -Wextra -Wpedantic)
if(VARNOLT_SANITIZE)
  # "thread" (ThreadSanitizer) cannot be combined with "address" or "leak".
  if(VARNOLT_SANITIZE MATCHES "thread" AND VARNOLT_SANITIZE MATCHES "address|leak")
    message(FATAL_ERROR "VARNOLT_SANITIZE: thread cannot be combined with address or leak")
  endif()
  target_compile_options(varnolt_warnings INTERFACE -fsanitize=${VARNOLT_SANITIZE} -fno-omit-frame-pointer
                                                  -fno-sanitize-recover=all)
  target_link_options(varnolt_warnings INTERFACE -fsanitize=${VARNOLT_SANITIZE})
  if(VARNOLT_SANITIZE MATCHES "thread")
    # GCC warns that atomic_thread_fence is not instrumented; those fences
    # live in the standard library headers, not in this project's code.
    target_compile_options(varnolt_warnings INTERFACE -Wno-tsan)
  endif()
endif()

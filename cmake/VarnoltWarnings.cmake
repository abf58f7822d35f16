# One interface target carries the warning flags and the sanitizer switch;
# every target of the project links it.
add_library(varnolt_warnings INTERFACE)
target_compile_options(varnolt_warnings INTERFACE -Wall -Wextra -Wpedantic)
if(VARNOLT_WERROR)
  target_compile_options(varnolt_warnings INTERFACE -Werror)
endif()
if(VARNOLT_SANITIZE)
  target_compile_options(varnolt_warnings INTERFACE -fsanitize=${VARNOLT_SANITIZE} -fno-omit-frame-pointer
                                                  -fno-sanitize-recover=all)
  target_link_options(varnolt_warnings INTERFACE -fsanitize=${VARNOLT_SANITIZE})
endif()

# How objects are compiled and linked: compiler cache, warnings as errors,
# linker, precompiled headers. None of it changes what a program does; all of
# it is there to keep a cold build (CI, a newcomer's first build) short.

option(VARNOLT_PCH "Precompile the library headers (Qt, GoogleTest) the targets include" ON)
set(VARNOLT_LINKER "" CACHE STRING "Linker for -fuse-ld= (lld, mold, gold, bfd); empty: lld when installed")

# Launchers in front of the compiler. Warnings-as-errors is checked by a
# launcher rather than by -Werror, so the compile commands of a plain and a
# warnings-as-errors build are the same and ccache serves one from the other.
set(VARNOLT_LAUNCHERS)
if(VARNOLT_WERROR)
  list(APPEND VARNOLT_LAUNCHERS ${CMAKE_CURRENT_LIST_DIR}/fail-on-warnings.sh)
endif()
find_program(VARNOLT_CCACHE ccache)
if(CMAKE_CXX_COMPILER_LAUNCHER)
  list(APPEND VARNOLT_LAUNCHERS ${CMAKE_CXX_COMPILER_LAUNCHER})
elseif(VARNOLT_CCACHE)
  # ccache's settings go with every compile, however the build is started.
  # Paths below the checkout's parent are hashed as relative ones, and the
  # build folder is left out of the hash (it is in the debug information), so
  # a checkout in another folder hits the same objects. Precompiled headers
  # need ccache to leave their defines and time macros out of the hash and to
  # take a header made a moment ago (the precompiled one) as it is.
  get_filename_component(checkout_parent ${CMAKE_SOURCE_DIR} DIRECTORY)
  set(ccache_settings
      CCACHE_BASEDIR=${checkout_parent} CCACHE_NOHASHDIR=1
      CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime)
  list(APPEND VARNOLT_LAUNCHERS env)
  foreach(setting ${ccache_settings})
    # One given in the environment at configure time wins.
    string(REGEX MATCH "^[A-Z_]+" name ${setting})
    if(DEFINED ENV{${name}})
      set(setting ${name}=$ENV{${name}})
    endif()
    list(APPEND VARNOLT_LAUNCHERS ${setting})
  endforeach()
  list(APPEND VARNOLT_LAUNCHERS ${VARNOLT_CCACHE})
endif()
set(CMAKE_CXX_COMPILER_LAUNCHER ${VARNOLT_LAUNCHERS})

# lld links the test programs (large, with debug information) several times
# faster than the default linker.
set(linker ${VARNOLT_LINKER})
if(NOT linker)
  find_program(VARNOLT_LLD ld.lld)
  if(VARNOLT_LLD)
    set(linker lld)
  endif()
endif()
if(linker)
  include(CheckLinkerFlag)
  check_linker_flag(CXX -fuse-ld=${linker} VARNOLT_LINKER_${linker}_WORKS)
  if(VARNOLT_LINKER_${linker}_WORKS)
    add_link_options(-fuse-ld=${linker})
  elseif(VARNOLT_LINKER)
    message(FATAL_ERROR "VARNOLT_LINKER: the compiler cannot link with -fuse-ld=${linker}")
  endif()
endif()

# Every test program carries the engine's and the windows' debug information
# (about 50 MB of it each); compressed, a build folder takes half the disk.
# Sanitizer builds keep theirs plain for the reports' own symbolizer (they
# have line tables only, so little to gain).
if(NOT VARNOLT_SANITIZE)
  include(CheckLinkerFlag)
  check_linker_flag(CXX -Wl,--compress-debug-sections=zlib VARNOLT_LINKER_COMPRESSES_DEBUG)
  if(VARNOLT_LINKER_COMPRESSES_DEBUG)
    add_link_options(-Wl,--compress-debug-sections=zlib)
  endif()
endif()

# varnolt_precompile(TARGET HEADER...): precompiles the headers for TARGET.
# Only headers found on the include path (<...>), so the generated header is
# the same in every checkout and ccache serves it to a checkout in another
# folder. Every source of the target sees them.
function(varnolt_precompile target)
  if(VARNOLT_PCH)
    target_precompile_headers(${target} PRIVATE ${ARGN})
  endif()
endfunction()

# varnolt_precompile_like(TARGET FROM): TARGET uses FROM's precompiled
# headers instead of making its own; both must be compiled with the same
# flags and definitions (the compiler warns about an unusable one).
function(varnolt_precompile_like target from)
  if(VARNOLT_PCH)
    target_precompile_headers(${target} REUSE_FROM ${from})
  endif()
endfunction()

# varnolt_group(NAME FOLDER): a target that builds every program defined
# below FOLDER (e.g. `programs` for src/).
function(varnolt_group name folder)
  set(targets)
  set(pending ${CMAKE_SOURCE_DIR})
  while(pending)
    list(POP_FRONT pending dir)
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    list(APPEND pending ${subdirs})
    string(FIND "${dir}/" "${CMAKE_SOURCE_DIR}/${folder}/" at)
    if(NOT at EQUAL 0)
      continue()
    endif()
    get_property(dir_targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target ${dir_targets})
      get_target_property(type ${target} TYPE)
      if(type STREQUAL "EXECUTABLE")
        list(APPEND targets ${target})
      endif()
    endforeach()
  endwhile()
  add_custom_target(${name})
  if(targets)
    add_dependencies(${name} ${targets})
  endif()
endfunction()

# Build settings that only change how fast the build is, never what it does.

# lld links the debug-info-heavy test executables several times faster than the default linker.
option(DW_LLD "Link with lld when the compiler can use it" ON)
if(DW_LLD)
  include(CheckLinkerFlag)
  check_linker_flag(CXX "-fuse-ld=lld" DW_HAVE_LLD)
  if(DW_HAVE_LLD)
    add_link_options(-fuse-ld=lld)
  endif()
endif()

# "lines" keeps file and line tables (enough for sanitizer reports and backtraces) and drops the
# variable and type records that make up most of the compile and link work; CI builds this way.
set(DW_DEBUG_INFO "full" CACHE STRING "Debug information: full or lines")
set_property(CACHE DW_DEBUG_INFO PROPERTY STRINGS full lines)
if(DW_DEBUG_INFO STREQUAL "lines")
  foreach(lang C CXX)
    foreach(config DEBUG RELWITHDEBINFO)
      string(REGEX REPLACE "(^| )-g( |$)" "\\1-g1\\2" CMAKE_${lang}_FLAGS_${config} "${CMAKE_${lang}_FLAGS_${config}}")
    endforeach()
  endforeach()
elseif(NOT DW_DEBUG_INFO STREQUAL "full")
  message(FATAL_ERROR "DW_DEBUG_INFO is '${DW_DEBUG_INFO}': use full or lines")
endif()

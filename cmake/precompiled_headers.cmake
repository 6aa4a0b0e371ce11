# Precompiled headers: the test programs and the app library parse the standard library, the JSON
# library and the test framework once per program group instead of once per file or batch. A
# precompiled header is included into every file, so a file that forgets an include borrows it:
# the alone preset turns this off, like the batches, and catches it.
option(OZU_PCH "Precompile the headers the test programs and the app library share" ON)

set(OZU_PCH_STD <algorithm> <array> <chrono> <cmath> <cstdint> <cstdlib> <filesystem> <fstream>
  <functional> <map> <memory> <optional> <set> <string> <string_view> <vector>)

# ozu_pch_owner(owner HEADERS header... LINK lib... [OPTIONS opt...]): an object library that only
# compiles the group's precompiled header; the group's programs reuse it (ozu_pch_reuse). It takes
# the programs' own libraries, include folders and options, or the compiler would refuse the
# header for them and quietly parse the text instead.
function(ozu_pch_owner owner)
  cmake_parse_arguments(PARSE_ARGV 1 pch "" "" "HEADERS;LINK;OPTIONS")
  if(NOT OZU_PCH)
    return()
  endif()
  set(source ${CMAKE_CURRENT_BINARY_DIR}/${owner}.cpp)
  file(WRITE ${source} "// Compiles the precompiled header of its group and nothing else.\n")
  add_library(${owner} OBJECT ${source})
  target_link_libraries(${owner} PRIVATE ${pch_LINK})
  target_include_directories(${owner} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  target_compile_definitions(${owner} PRIVATE OZU_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  if(pch_OPTIONS)
    target_compile_options(${owner} PRIVATE ${pch_OPTIONS})
  endif()
  target_precompile_headers(${owner} PRIVATE ${pch_HEADERS})
endfunction()

function(ozu_pch_reuse target owner)
  if(OZU_PCH)
    target_precompile_headers(${target} REUSE_FROM ${owner})
  endif()
endfunction()

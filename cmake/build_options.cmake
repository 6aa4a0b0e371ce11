# What every configuration builds with, set before any target.

# The release build ships with the optimisation it always had, without debug information, so its
# objects, libraries and programs stay small and quick to link; the relwithdebinfo preset keeps
# full debug information for profilers and debuggers.
set(CMAKE_C_FLAGS_RELEASE "-O2 -DNDEBUG")
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")

# Debug builds keep their debug information beside the objects (.dwo files) instead of copying it
# into every library and program: the debugger finds it there, and links read far less.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_compile_options($<$<CONFIG:Debug>:-gsplit-dwarf>)
endif()

# lld links in a fraction of bfd's time and memory. The battle runner's link-time optimised copy
# keeps the default linker, which runs GCC's optimiser plugin (see src/lib/battle).
find_program(OZU_LLD ld.lld)
if(OZU_LLD)
  add_link_options(-fuse-ld=lld)
endif()

# A program that links the shared app library is not relinked when only the library changed.
set(CMAKE_LINK_DEPENDS_NO_SHARED ON)

# Links run in a pool sized from the machine's memory: a large link takes up to about 2 GB and
# scripts/test builds two configurations side by side.
cmake_host_system_information(RESULT ozu_memory_mib QUERY TOTAL_PHYSICAL_MEMORY)
math(EXPR ozu_default_links "${ozu_memory_mib} / 4096")
if(ozu_default_links LESS 1)
  set(ozu_default_links 1)
endif()
set(OZU_LINK_JOBS ${ozu_default_links} CACHE STRING "Links run at once in one build folder")
set_property(GLOBAL APPEND PROPERTY JOB_POOLS ozu_link=${OZU_LINK_JOBS})
set(CMAKE_JOB_POOL_LINK ozu_link)

# The libraries the shared app library is made of are position independent; calls inside them
# stay direct, as in a program.
function(ozu_position_independent target)
  set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE ON)
  target_compile_options(${target} PRIVATE -fno-semantic-interposition)
endfunction()

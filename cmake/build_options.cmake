# What every configuration builds with, set before any target.

# The release build ships with the optimisation it always had, without debug information, so its
# objects, libraries and programs stay small and quick to link; the relwithdebinfo preset keeps
# full debug information for profilers and debuggers.
set(CMAKE_C_FLAGS_RELEASE "-O2 -DNDEBUG")
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")

# Debug builds keep their debug information beside the objects (.dwo files) instead of copying it
# into every library and program, compressed: the debugger finds it there, and links read far less.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_compile_options($<$<CONFIG:Debug>:-gsplit-dwarf> $<$<CONFIG:Debug>:-gz>)
endif()

# Static libraries are thin: they name their objects instead of holding a second copy of them.
foreach(lang C CXX)
  set(CMAKE_${lang}_ARCHIVE_CREATE "<CMAKE_AR> qcT <TARGET> <LINK_FLAGS> <OBJECTS>")
  set(CMAKE_${lang}_ARCHIVE_APPEND "<CMAKE_AR> qT <TARGET> <LINK_FLAGS> <OBJECTS>")
endforeach()

# lld links in a fraction of bfd's time and memory. The battle runner's link-time optimised copy
# keeps the default linker, which runs GCC's optimiser plugin (see src/lib/battle).
find_program(OZU_LLD ld.lld)
if(OZU_LLD)
  add_link_options(-fuse-ld=lld)
  # What debug information stays in a debug program (lines, addresses) is kept compressed too.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_link_options($<$<CONFIG:Debug>:LINKER:--compress-debug-sections=zlib>)
  endif()
endif()

# The battle library and the development server are optimised in debug builds too, keeping their
# debug information and assertions: every test of the debug suite starts a server and reads the
# tables through both, and many fight battles. Unoptimised, the battle library made the debug
# suite take a fifth more processor time, the server a further sixth. Set it empty to step
# through them unoptimised.
set(OZU_DEBUG_LIB_OPTIMISATION -O2 CACHE STRING
  "Optimisation of the battle library and the development server in debug builds")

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

# Unity builds: a target's sources compile a batch at a time as one file, so the headers they
# share are parsed and their inline code compiled once per batch instead of once per file. Inside
# a batch a file that forgets an include can borrow it from the one before: the alone preset
# compiles every file on its own and catches it.
option(OZU_UNITY "Compile the engine, the app and the tests a batch of files at a time" OFF)
# The test programs batch in every configuration: no touched app file rebuilds them. A batch's
# shared headers cost it far more than its files' own code (a batch of the app took about 13 s
# with 8 files and 14 s with 24), so the test programs batch 32 files at a time.
option(OZU_UNITY_TESTS "Compile the test programs a batch of files at a time" ON)
set(OZU_UNITY_TEST_BATCH 32 CACHE STRING "Files compiled together in a test program's batch")
# The engine, the app library and the development server batch in every configuration too, 16
# files at a time: a touched file's batch recompiles in at most about 20 s, which keeps a rebuild
# after a one-file change short. The alone preset turns this and OZU_UNITY_TESTS off, so every file
# compiles on its own there and a file that forgets an include fails.
option(OZU_UNITY_LIBS "Compile the engine, the app and the development server a batch of files at a time" ON)
set(OZU_UNITY_BATCH 16 CACHE STRING "Files compiled together in a library's batch")
# ozu_unity(target [TESTS|LIBS]): TESTS marks a test program or its support library, batched under
# OZU_UNITY_TESTS as well; LIBS a library batched under OZU_UNITY_LIBS as well. The files of a
# batch share one scope, so file-local names must differ between the files of a target.
function(ozu_unity target)
  cmake_parse_arguments(PARSE_ARGV 1 unity "TESTS;LIBS" "" "")
  if(OZU_UNITY OR (unity_TESTS AND OZU_UNITY_TESTS) OR (unity_LIBS AND OZU_UNITY_LIBS))
    set(batch ${OZU_UNITY_BATCH})
    if(unity_TESTS)
      set(batch ${OZU_UNITY_TEST_BATCH})
    endif()
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${batch})
    # A batch includes its files, so a test deriving from a fixture of its file's anonymous
    # namespace would read as a header's type using another file's anonymous namespace.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
    endif()
  endif()
endfunction()

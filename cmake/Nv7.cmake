# Compiler settings shared by every target of the project.

add_library(nv7_options INTERFACE)
target_compile_options(nv7_options INTERFACE -Wall -Wextra -Wshadow -Wnon-virtual-dtor
  -Wno-missing-field-initializers)
if(NV7_WERROR)
  target_compile_options(nv7_options INTERFACE -Werror)
endif()
# GCC 12 and 13 warn falsely of overlapping copies inside std::string's operator+ once it is
# inlined in optimised builds (GCC bug 105329); the warning says nothing of our code there.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
   AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 14)
  target_compile_options(nv7_options INTERFACE -Wno-restrict)
endif()

# lld links the big programs (the test programs above all, with their debug information) several
# times faster than the system's default linker: 4 s instead of 21 s for the enhanced tests. Used
# when it is installed (.ci/packages installs it), else the default linker links.
option(NV7_LLD "Link with lld when it is installed" ON)
if(NV7_LLD)
  include(CheckLinkerFlag)
  check_linker_flag(CXX -fuse-ld=lld NV7_HAVE_LLD)
  if(NV7_HAVE_LLD)
    add_link_options(-fuse-ld=lld)
  endif()
endif()

# Texts are Big5 inside the program; the source spells them in UTF-8 and the compiler turns
# string literals into Big5. Everything but the platform layer is built this way. (The standard
# <chrono> holds a literal that Big5 cannot spell, so only platform/ includes it. clang knows only
# UTF-8: its builds, the fuzz targets, keep UTF-8 literals.)
add_library(nv7_big5_texts INTERFACE)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  target_compile_options(nv7_big5_texts INTERFACE -fexec-charset=CP950)
  target_compile_definitions(nv7_big5_texts INTERFACE NV7_TEXT_IS_BIG5=1)
endif()

# With the standard headers precompiled (NV7_PCH), GCC 12 and 13 also report false array-bounds
# and string-overflow warnings from the inlined std::string code of builds optimised beyond -O1
# (the same sources without precompiled headers build silently). They are off there; CI's checked
# build (-O1, precompiled headers, warnings as errors) keeps them.
if(NV7_PCH AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 14
   AND CMAKE_BUILD_TYPE MATCHES "^(Release|RelWithDebInfo|MinSizeRel)$")
  target_compile_options(nv7_options INTERFACE -Wno-array-bounds -Wno-stringop-overflow
    -Wno-stringop-overread)
endif()

if(NV7_SANITIZE)
  target_compile_options(nv7_options INTERFACE -fsanitize=address,undefined
    -fno-sanitize-recover=all -fno-omit-frame-pointer)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # GCC's size-range tracking sees the sanitizers' checks as paths on which a vector shrunk by
    # a few bytes would be negative in size, and warns where the plain build does not.
    target_compile_options(nv7_options INTERFACE -Wno-stringop-overflow)
  endif()
  target_link_options(nv7_options INTERFACE -fsanitize=address,undefined)
endif()
if(NV7_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "NV7_FUZZ needs clang (CXX=clang++)")
  endif()
  target_compile_options(nv7_options INTERFACE -fsanitize=fuzzer-no-link,address,undefined
    -fno-sanitize-recover=all)
  target_link_options(nv7_options INTERFACE -fsanitize=address,undefined)
endif()

# Python chooses the batches of a batched build (tools/batch-sources).
if(NV7_UNITY)
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
endif()

# System libraries the platform layer uses.
find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
# Movies: FFmpeg probes, decodes, scales and resamples them (and encodes the demo movie).
pkg_check_modules(FFMPEG REQUIRED IMPORTED_TARGET libavformat libavcodec libavutil libswscale
  libswresample)
pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)
# The X window system's own library, the one SDL talks through: the program keeps its handlers of
# a broken connection (platform/display_connection_x11.cpp).
pkg_check_modules(X11 REQUIRED IMPORTED_TARGET x11)
set(NV7_PLATFORM_LIBRARIES Threads::Threads ${CMAKE_DL_LIBS} PkgConfig::SDL2 PkgConfig::FFMPEG
  PkgConfig::FREETYPE PkgConfig::X11)
set(NV7_PLATFORM_INCLUDES "")

# nv7_precompile_std(TARGET): the standard headers most of the sources include, parsed once for
# the target instead of once for each of its sources (<filesystem> alone, which the save file's
# and the platform's headers bring to most sources, is more than a second of each compile). Not
# <chrono>: it holds a literal that Big5 cannot spell.
function(nv7_precompile_std target)
  if(NV7_PCH)
    target_precompile_headers(${target} PRIVATE <algorithm> <array> <cmath> <cstdint> <cstdio>
      <cstdlib> <cstring> <functional> <limits> <memory> <optional> <span> <string>
      <string_view> <utility> <vector> <filesystem> <set> <map> <deque>)
  endif()
endfunction()

# nv7_batch_sources(TARGET): the target's sources compile in batches when NV7_UNITY is on. Two
# sources of one target may then share a compiler run: names private to a source (in an anonymous
# namespace, or static) must differ from those of the target's other sources.
function(nv7_batch_sources target)
  if(NV7_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${NV7_UNITY_BATCH})
  endif()
endfunction()

# nv7_group_sources(PREFIX sources...): when NV7_UNITY is on, the sources that may share a compiler
# run get a batch of their own (the UNITY_GROUP PREFIX_N) for the targets that batch by group
# (nv7_batch_by_group): tools/batch-sources puts two sources in one batch only when neither
# mentions a name the other keeps to itself. The batches are chosen again whenever a source or a
# header it includes changes.
# A source with compile definitions of its own compiles alone.
function(nv7_group_sources prefix)
  if(NOT NV7_UNITY OR NOT ARGN)
    return()
  endif()
  set(batches ${CMAKE_BINARY_DIR}/batches/${prefix}.txt)
  file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/batches)
  execute_process(COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/batch-sources
    ${NV7_UNITY_BATCH} ${batches} ${ARGN} RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "tools/batch-sources could not batch the ${prefix} sources")
  endif()
  file(STRINGS ${batches} entries)
  foreach(entry IN LISTS entries)
    string(REPLACE "|" ";" entry "${entry}")
    list(GET entry 0 source)
    list(GET entry 1 batch)
    get_source_file_property(definitions ${source} COMPILE_DEFINITIONS)
    if(NOT batch STREQUAL "" AND NOT definitions)
      set_source_files_properties(${source} PROPERTIES UNITY_GROUP ${prefix}_${batch})
    endif()
  endforeach()
  file(STRINGS ${batches}.files read)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${read}
    ${CMAKE_SOURCE_DIR}/tools/batch-sources)
endfunction()

# nv7_batch_by_group(TARGET): the target's sources that nv7_group_sources put in batches compile
# batch by batch; the others one by one.
function(nv7_batch_by_group target)
  if(NV7_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
  endif()
endfunction()

# nv7_add_edition_free(NAME sources...): sources that both editions share and that do not depend on
# the edition (cmake/EditionFreeSources.cmake), compiled once without NV7_EDITION; their objects
# join each edition's build. An undefined macro in `#if` is an error here, so that a test of
# NV7_EDITION cannot silently read as false.
function(nv7_add_edition_free name)
  add_library(${name} OBJECT ${ARGN})
  target_compile_options(${name} PRIVATE -Werror=undef)
  nv7_precompile_std(${name})
  nv7_batch_by_group(${name})
endfunction()

# nv7_add_core(NAME ENHANCED|BASE sources...): one edition's build of the game's subsystems. An
# archive, so that each program links only the objects it reaches: the settings program no more
# than its dialog, the games none of the voyage harness and data checks that tests and tools use.
# (Nothing in the cores registers itself at start-up, which an unreached object could not.)
function(nv7_add_core name edition)
  add_library(${name} STATIC ${ARGN} $<TARGET_OBJECTS:nv7_core_edition_free>)
  target_compile_definitions(${name} PUBLIC NV7_EDITION=NV7_${edition})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}/generated)
  target_link_libraries(${name} PUBLIC nv7_platform nv7_options nv7_big5_texts)
  nv7_precompile_std(${name})
  nv7_batch_by_group(${name})
endfunction()

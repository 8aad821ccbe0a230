# Compiler settings shared by every target of the project.

add_library(nv7_options INTERFACE)
target_compile_options(nv7_options INTERFACE -Wall -Wextra -Wshadow -Wnon-virtual-dtor
  -Wno-missing-field-initializers)
if(NV7_WERROR)
  target_compile_options(nv7_options INTERFACE -Werror)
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

if(NV7_SANITIZE)
  target_compile_options(nv7_options INTERFACE -fsanitize=address,undefined
    -fno-sanitize-recover=all -fno-omit-frame-pointer)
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

# System libraries the platform layer uses.
find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)
set(NV7_PLATFORM_LIBRARIES Threads::Threads ${CMAKE_DL_LIBS} PkgConfig::SDL2 PkgConfig::FREETYPE)
set(NV7_PLATFORM_INCLUDES "")

# nv7_add_core(NAME ENHANCED|BASE sources...): one edition's build of the game's subsystems.
function(nv7_add_core name edition)
  add_library(${name} OBJECT ${ARGN})
  target_compile_definitions(${name} PUBLIC NV7_EDITION=NV7_${edition})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}/generated)
  target_link_libraries(${name} PUBLIC nv7_platform nv7_options nv7_big5_texts)
endfunction()

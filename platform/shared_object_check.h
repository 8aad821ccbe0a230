#pragma once
// Whether a file is a complete shared object that this machine's loader can map, judged from its
// bytes alone, before the loader sees it. The system's loader trusts what a file says: a library
// cut short maps pages past the end of the file (the first touch of them stops the program with
// SIGBUS), and a damaged header or dynamic section sends it reading or writing wherever the
// damage points. This check refuses such a file first.
//
// What is checked: the ELF header names a shared object of this machine's class, byte order and
// kind; the program headers, the section headers and every section and segment they name lie
// inside the file, with sizes and offsets that do not overflow; the loadable segments come in
// address order without overlapping; there is one dynamic section, inside a loaded segment and
// ended by its null entry; every table and function the dynamic section names (strings,
// symbols, hash tables, relocations, versions, initialisers and finalisers) lies inside the
// loaded segments, with the sizes and entry sizes the loader reads them by; names in the dynamic
// section lie inside the string table; the hash tables' headers are what the loader asserts;
// every relocation writes inside a writable loaded segment.
//
// What cannot be judged from the bytes (code the library runs as it loads) is not: a library
// that passes may still fail as it runs (see platform/process.h for a trial in a child).

#include <cstdint>
#include <span>
#include <string>

namespace nv7::platform {

// Empty when the bytes pass; otherwise what is wrong, in a few words ("segment 3 (bytes
// 61776-68848) lies past the end of the file (65536 bytes)").
std::string SharedObjectProblem(std::span<const std::uint8_t> file);

}  // namespace nv7::platform

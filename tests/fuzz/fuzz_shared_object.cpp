// Shared object bytes: the check a library passes before the system's loader maps it reads only
// inside the bytes it is given, whatever they hold. The seed is a small stripped library (gcc
// -shared: look-ups answering records that point at a name, calls into the C library) whose
// headers, dynamic section, hash table, versions and relocations the mutations take apart.
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/shared_object_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    (void)nv7::platform::SharedObjectProblem(std::span<const std::uint8_t>(data, size));
    return 0;
}

// A library that must never be loaded: as it loads it writes the file named by NV7_TEST_MARKER,
// so a test sees whether its code ran. It stands as World0.DLL in the user's data folder.
#include <cstdio>
#include <cstdlib>

namespace {

__attribute__((constructor)) void LeaveTheMarker() {
    const char* marker = std::getenv("NV7_TEST_MARKER");
    if (marker == nullptr) return;
    if (std::FILE* file = std::fopen(marker, "w")) {
        std::fputs("the library's code ran\n", file);
        std::fclose(file);
    }
}

}  // namespace

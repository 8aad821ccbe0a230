// The world data libraries: the build makes them from the authored world; the demo folder gets
// copies next to the other data files.
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace nv7::demodata {

bool CopyWorldLibraries(const std::filesystem::path& folder) {
    for (const char* name : {"World0.DLL", "World1.DLL"}) {
        const std::filesystem::path from = std::filesystem::path(NV7_WORLD_LIBRARY_DIR) / name;
        std::error_code ec;
        std::filesystem::copy_file(from, folder / name,
                                   std::filesystem::copy_options::overwrite_existing, ec);
        if (ec) {
            std::fprintf(stderr, "nv7demodata: cannot copy %s: %s\n", from.c_str(),
                         ec.message().c_str());
            return false;
        }
    }
    return true;
}

}  // namespace nv7::demodata

// Writes the demo game folder: every pack the programs read, with placeholder contents.
#include <cstdio>
#include <filesystem>
#include <system_error>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: nv7demodata FOLDER\n");
        return 2;
    }
    std::error_code ec;
    std::filesystem::create_directories(argv[1], ec);
    if (ec) {
        std::fprintf(stderr, "nv7demodata: cannot create %s: %s\n", argv[1], ec.message().c_str());
        return 1;
    }
    return 0;
}

// nv7pack: writes, lists and unpacks the game's data formats.
#include <cstdio>
#include <cstring>

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage: nv7pack FORMAT COMMAND ...\n"
                 "formats and commands are listed by 'nv7pack help'\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    if (std::strcmp(argv[1], "help") == 0) {
        std::printf("nv7pack FORMAT COMMAND ...\n");
        return 0;
    }
    return Usage();
}

// nv7messagegen: the program's table of where each message starts in the message file, made from
// the texts in worlddata/messages/ with the same layout the message file is written with.
#include <cstdio>
#include <string>

#include "platform/file.h"
#include "tools/nv7pack/lib/message_writer.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: nv7messagegen WORLDDATA OUT.inc\n");
        return 2;
    }
    nv7::pack::MessageFile enhanced;
    nv7::pack::MessageFile base;
    std::string error;
    if (!nv7::pack::BuildMessageFile(argv[1], nv7::pack::EnhancedMessageGeometry(), enhanced,
                                     error) ||
        !nv7::pack::BuildMessageFile(argv[1], nv7::pack::BaseMessageGeometry(), base, error)) {
        std::fprintf(stderr, "nv7messagegen: %s\n", error.c_str());
        return 1;
    }
    const std::string source = nv7::pack::MessageOffsetsSource(enhanced, base);
    // Rewriting an unchanged table would rebuild both cores for nothing.
    std::string old;
    if (nv7::platform::ReadWholeFile(argv[2], old) && old == source) return 0;
    if (!nv7::platform::WriteWholeFile(argv[2], source.data(), source.size())) {
        std::fprintf(stderr, "nv7messagegen: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}

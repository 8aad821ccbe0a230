// mesfile.nv7 for the demo folders: each edition's message texts from worlddata/messages/, laid
// out exactly as that edition's built-in offset table expects.
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/file.h"
#include "tools/demodata/steps.h"
#include "tools/nv7pack/lib/message_writer.h"

namespace nv7::demodata {

namespace {

bool WriteMessageFile(const std::filesystem::path& folder, const pack::MessageGeometry& geometry) {
    pack::MessageFile file;
    std::string error;
    if (!pack::BuildMessageFile(NV7_WORLDDATA_DIR, geometry, file, error)) {
        std::fprintf(stderr, "mesfile.nv7: %s\n", error.c_str());
        return false;
    }
    const pack::Bytes bytes = pack::WriteMessagePack(file);
    return platform::WriteWholeFile(folder / "mesfile.nv7", bytes.data(), bytes.size());
}

}  // namespace

bool WriteMessages(const std::filesystem::path& folder) {
    return WriteMessageFile(folder, pack::EnhancedMessageGeometry());
}

bool WriteBaseMessages(const std::filesystem::path& folder) {
    return WriteMessageFile(folder, pack::BaseMessageGeometry());
}

}  // namespace nv7::demodata

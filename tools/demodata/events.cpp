// The heroes' event files and script packs for the demo folders, assembled from the stories in
// worlddata/events/: ev0.nv7-ev6.nv7 and sc0.nv7-sc6.nv7 (the base edition's ev0-ev3 and
// sc0-sc3 from worlddata/events/base/, in its own layout).
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/file.h"
#include "tools/nv7pack/lib/event_assembler.h"
#include "tools/nv7pack/lib/lw2_writer.h"

namespace nv7::demodata {
namespace {

bool WriteStories(const std::filesystem::path& folder, const std::filesystem::path& texts,
                  int heroes, pack::EventEdition edition) {
    pack::EventBuildOptions options;
    options.edition = edition;
    for (int hero = 0; hero < heroes; ++hero) {
        const std::filesystem::path text = texts / ("hero" + std::to_string(hero) + ".txt");
        const pack::EventBuild build = pack::AssembleEventFile(text, options);
        for (const std::string& error : build.errors)
            std::fprintf(stderr, "%s\n", error.c_str());
        if (!build.Ok()) return false;
        const std::string n = std::to_string(hero);
        if (!platform::WriteWholeFile(folder / ("ev" + n + ".nv7"), build.file.data(),
                                      build.file.size()) ||
            !pack::WriteLW2File(folder / ("sc" + n + ".nv7"), build.pack)) {
            std::fprintf(stderr, "ev%s.nv7, sc%s.nv7: cannot be written\n", n.c_str(), n.c_str());
            return false;
        }
    }
    return true;
}

}  // namespace

bool WriteEventFiles(const std::filesystem::path& folder) {
    return WriteStories(folder, std::filesystem::path(NV7_WORLDDATA_DIR) / "events", 7,
                        pack::EventEdition::Enhanced);
}

bool WriteBaseEventFiles(const std::filesystem::path& folder) {
    return WriteStories(folder, std::filesystem::path(NV7_WORLDDATA_DIR) / "events" / "base", 4,
                        pack::EventEdition::Base);
}

}  // namespace nv7::demodata

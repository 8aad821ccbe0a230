// Writes the demo game folder: every pack the programs read, with placeholder contents.
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "tools/demodata/steps.h"

namespace nv7::demodata {

bool WriteWorldMap(const std::filesystem::path& folder);
bool WriteMessages(const std::filesystem::path& folder);
bool WriteTitlePack(const std::filesystem::path& folder);
bool CopyWorldLibraries(const std::filesystem::path& folder);
bool WriteItemPictures(const std::filesystem::path& folder);
bool WriteZodiacIcons(const std::filesystem::path& folder);
bool WriteRuinsPictures(const std::filesystem::path& folder);
bool WriteBustPictures(const std::filesystem::path& folder);
bool WriteSoundPacks(const std::filesystem::path& folder);

// Add a step here and in a file of its own.
static const Step kSteps[] = {
    {"folder", [](const std::filesystem::path&) { return true; }},
    {"World.dat", WriteWorldMap},
    {"mesfile.nv7", WriteMessages},
    {"Title.nv7", WriteTitlePack},
    {"World0.DLL, World1.DLL", CopyWorldLibraries},
    {"Item56.nv7, Item32.nv7", WriteItemPictures},
    {"Zodiac.nv7", WriteZodiacIcons},
    {"Remains.nv7", WriteRuinsPictures},
    {"bustup.nv7", WriteBustPictures},
    {"SE.nv7, BGM.nv7", WriteSoundPacks},
};

}  // namespace nv7::demodata

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: nv7demodata FOLDER\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        std::fprintf(stderr, "nv7demodata: cannot create %s: %s\n", argv[1], ec.message().c_str());
        return 1;
    }
    for (const auto& step : nv7::demodata::kSteps) {
        if (!step.write(folder)) {
            std::fprintf(stderr, "nv7demodata: step '%s' failed\n", step.name);
            return 1;
        }
    }
    return 0;
}

// nv7world: looks at a game folder's world: draws its map, checks its rules.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "platform/folders.h"
#include "tools/nv7world/validate.h"
#include "tools/nv7world/world_picture.h"

namespace {

using nv7::world_tool::WorldUnderTest;

void LoadWorld(WorldUnderTest& world, const char* folder) {
    world.folder = folder;
    nv7::platform::SetGameFolder(world.folder);
    // Only the game folder counts here, never the user's own files.
    nv7::platform::SetUserDataFolder(world.folder / ".no-user-data");
    world.map.Load();
}

int Map(const std::vector<std::string_view>& args) {
    if (args.size() != 2) return 2;
    WorldUnderTest world;
    LoadWorld(world, std::string(args[0]).c_str());
    if (!world.map.IsLoaded()) {
        std::fprintf(stderr, "nv7world: no sound World.dat in %s\n", std::string(args[0]).c_str());
        return 1;
    }
    auto picture = nv7::world_tool::DrawWorldMap(world.map);
    nv7::world_tool::DrawWorldPlaces(picture);
    if (!nv7::world_tool::WritePng(std::string(args[1]), picture)) {
        std::fprintf(stderr, "nv7world: cannot write %s\n", std::string(args[1]).c_str());
        return 1;
    }
    return 0;
}

int Validate(const std::vector<std::string_view>& args) {
    if (args.size() != 1) return 2;
    WorldUnderTest world;
    LoadWorld(world, std::string(args[0]).c_str());
    int problemCount = 0;
    for (const auto& rule : nv7::world_tool::ValidationRules()) {
        std::vector<std::string> problems;
        rule.check(world, problems);
        for (const auto& problem : problems) {
            std::printf("%.*s: %s\n", static_cast<int>(rule.name.size()), rule.name.data(),
                        problem.c_str());
        }
        problemCount += static_cast<int>(problems.size());
    }
    std::printf("%d problems\n", problemCount);
    return problemCount == 0 ? 0 : 1;
}

struct Command {
    std::string_view name;
    std::string_view usage;
    int (*run)(const std::vector<std::string_view>& args);
};

const Command kCommands[] = {
    {"map", "nv7world map DIR OUT.png   draw the world of game folder DIR", Map},
    {"validate", "nv7world validate DIR     check the world of game folder DIR", Validate},
};

int Usage(std::FILE* out) {
    std::fprintf(out, "usage:\n");
    for (const auto& command : kCommands) {
        std::fprintf(out, "  %.*s\n", static_cast<int>(command.usage.size()), command.usage.data());
    }
    return out == stdout ? 0 : 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage(stderr);
    const std::string_view name = argv[1];
    if (name == "help" || name == "--help" || name == "-h") return Usage(stdout);
    const std::vector<std::string_view> args(argv + 2, argv + argc);
    for (const auto& command : kCommands) {
        if (command.name == name) {
            const int result = command.run(args);
            return result == 2 ? Usage(stderr) : result;
        }
    }
    std::fprintf(stderr, "nv7world: unknown command '%s'\n", argv[1]);
    return Usage(stderr);
}

#pragma once
// The parts of the demo game folder; each step writes its files into the folder and returns
// false (after saying why on stderr) when it could not.

#include <filesystem>

namespace nv7::demodata {

// Which game folders a step writes into: the enhanced edition's, the base edition's or both.
enum class Folders { kBoth, kEnhanced, kBase };

struct Step {
    const char* name;
    bool (*write)(const std::filesystem::path& folder);
    Folders folders = Folders::kBoth;
};

}  // namespace nv7::demodata

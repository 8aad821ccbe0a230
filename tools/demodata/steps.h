#pragma once
// The parts of the demo game folder; each step writes its files into the folder and returns
// false (after saying why on stderr) when it could not.

#include <filesystem>

namespace nv7::demodata {

struct Step {
    const char* name;
    bool (*write)(const std::filesystem::path& folder);
};

}  // namespace nv7::demodata

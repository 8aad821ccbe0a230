#pragma once
// The demo folder's packs in a test's game folder. Writing a pack compresses every picture in it,
// which under the sanitizers is the slowest part of many fixtures; each pack is therefore written
// once per test process and copied into every folder that asks for it after that.

#include <filesystem>

namespace nv7::test {

// Writes into `folder` what `write` writes there (one of the demo data's pack writers).
bool WriteDemoPack(bool (*write)(const std::filesystem::path&), const std::filesystem::path& folder);

}  // namespace nv7::test

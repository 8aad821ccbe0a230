// Tests never write into the user's own folders: before any test runs, the user data and
// configuration folders point into the build's test folder of the edition. The test processes
// share it, so a route cache one of them writes is read by the next.
#include <filesystem>

#include "platform/folders.h"
#include "support/test_paths.h"

namespace nv7::test {
namespace {

const bool kFoldersSet = [] {
    const std::filesystem::path root = nv7::test::TestUserDir();
    platform::SetUserDataFolder(root / "data");
    platform::SetUserConfigFolder(root / "config");
    return true;
}();

}  // namespace
}  // namespace nv7::test

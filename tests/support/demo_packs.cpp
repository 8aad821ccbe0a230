#include "support/demo_packs.h"

#include <stdlib.h>

#include <map>
#include <memory>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace nv7::test {
namespace {

// The packs written so far, each in a folder of its own below one folder of the process, which
// goes with the process.
class PackCache {
public:
    ~PackCache() {
        std::error_code ec;
        if (!root_.empty()) fs::remove_all(root_, ec);
    }

    // The folder holding what `write` writes, written on the first request; empty on failure.
    fs::path Written(bool (*write)(const fs::path&)) {
        const auto found = written_.find(write);
        if (found != written_.end()) return found->second;
        if (root_.empty()) {
            std::string pattern = (fs::temp_directory_path() / "nv7packs.XXXXXX").string();
            if (mkdtemp(pattern.data()) == nullptr) return {};
            root_ = pattern;
        }
        const fs::path folder = root_ / std::to_string(written_.size());
        std::error_code ec;
        fs::create_directories(folder, ec);
        if (ec || !write(folder)) {
            fs::remove_all(folder, ec);
            return {};
        }
        written_.emplace(write, folder);
        return folder;
    }

private:
    fs::path root_;
    std::map<bool (*)(const fs::path&), fs::path> written_;
};

}  // namespace

bool WriteDemoPack(bool (*write)(const fs::path&), const fs::path& folder) {
    static PackCache cache;
    const fs::path written = cache.Written(write);
    if (written.empty()) return false;
    std::error_code ec;
    fs::create_directories(folder, ec);
    fs::copy(written, folder,
             fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
    return !ec;
}

}  // namespace nv7::test

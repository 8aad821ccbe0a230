#include "ui/shell/command_line.h"

#include <string_view>

#include "edition/edition.h"
#include "platform/folders.h"

namespace nv7 {

CommandLine ParseCommandLine(int argc, const char* const* argv) {
    CommandLine options;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i] != nullptr ? argv[i] : "";
        if (arg == "--data-dir" && i + 1 < argc && argv[i + 1] != nullptr) {
            options.dataDir = argv[++i];
        } else if (arg.starts_with("--data-dir=")) {
            options.dataDir = std::string(arg.substr(11));
        } else {
            options.ok = false;
            options.error = "unknown option: " + std::string(arg);
        }
    }
    return options;
}

void ApplyCommandLine(const CommandLine& options) {
    platform::SetProgramName(edition::kProgramName);
    if (!options.dataDir.empty()) platform::SetGameFolder(options.dataDir);
}

}  // namespace nv7

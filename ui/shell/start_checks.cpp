#include "ui/shell/start_checks.h"

#include <cstdio>
#include <string>

#include "edition/edition.h"
#include "platform/folders.h"
#include "platform/message_box.h"
#include "ui/shell/main_window.h"
#include "world/data/dll_manager.h"

namespace nv7 {
namespace {

constexpr std::string_view kTitlePack = "Title.nv7";

// Files every game folder of both editions holds; the enhanced edition's also holds its two
// world data libraries.
constexpr std::string_view kGameFiles[] = {"mesfile.nv7", kTitlePack, "World.dat", "SE.nv7",
                                           "BGM.nv7"};

bool HoldsAnyGameFile() {
    for (const std::string_view name : kGameFiles) {
        if (platform::FindGameFile(name)) return true;
    }
    if constexpr (!edition::kIsBase) {
        for (const int world : {0, 1}) {
            if (platform::FindGameFile(WorldLibraryName(world))) return true;
        }
    }
    return false;
}

// The message box's text is Big5: a folder's name is added only when it is plain ASCII, which
// reads the same in both (standard error always has it).
void ShowFolderMessage(std::string big5, const std::string& folder) {
    bool plain = !folder.empty();
    for (const char c : folder)
        plain = plain && c >= 0x20 && c < 0x7F;
    if (plain) big5.append("\n").append(folder);
    platform::ShowMessageBox(big5, edition::kWindowTitle, platform::MessageBoxButtons::Ok,
                             platform::MessageBoxIcon::None);
}

}  // namespace

void ReportStartProblem(std::string_view text) {
    std::fprintf(stderr, "%.*s: %.*s\n", static_cast<int>(edition::kProgramName.size()),
                 edition::kProgramName.data(), static_cast<int>(text.size()), text.data());
}

bool CheckGameFolder() {
    const std::string folder = platform::GameFolder().string();
    std::string line("the game folder ");
    line.append(folder);
    if (const std::string problem = platform::GameFolderProblem(); !problem.empty()) {
        ReportStartProblem(line.append(" ").append(problem).append(
            "; give the game folder with --data-dir FOLDER"));
        ShowFolderMessage("找不到遊戲的資料夾。", folder);
        return false;
    }
    if (!HoldsAnyGameFile()) {
        ReportStartProblem(line.append(" holds none of the game's files (such as ")
                               .append(kTitlePack)
                               .append("); give the game folder with --data-dir FOLDER"));
        ShowFolderMessage("這個資料夾裡沒有遊戲的檔案。", folder);
        return false;
    }
    return true;
}

}  // namespace nv7

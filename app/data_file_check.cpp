/*
 * Runs each listed file through the check, reports every fault as it is found and gathers short
 * lines for one message box at the end. Whether a file needed for play is among the faulty ones
 * decides the box's closing words, its icon and the answer. The binder hangs this run on the
 * program's start hooks.
 */
#include "app/data_file_check.h"

#include <string>

#include "edition/edition.h"
#include "platform/audio/cd_audio.h"
#include "platform/folders.h"
#include "platform/message_box.h"
#include "ui/shell/program_main.h"
#include "ui/shell/start_checks.h"

namespace nv7 {
namespace {

using Need = DataFileNeed;

// Lines of the message box that name files; more are counted.
constexpr std::size_t kNamedInBox = 8;

std::string Consequence(Need need) {
    switch (need) {
        case Need::Play:
            return "the game cannot be played without it";
        case Need::Music:
            return "the game plays without music";
        case Need::Sound:
            return "the game plays without sound effects";
        case Need::Title:
            return "the title stays empty";
    }
    return {};
}

}  // namespace

bool CheckDataFiles(const std::vector<SDataFile>& files) {
    const std::string folder = platform::GameFolder().string();
    // Music from the game disc needs no music pack.
    const bool disc = platform::FindDiscFolder(edition::kCdLabel).has_value();
    std::vector<std::string> boxLines;
    bool goOn = true;
    for (const SDataFile& file : files) {
        if (file.need == Need::Music && disc) continue;
        const std::string problem = DataFileProblem(file);
        if (problem.empty()) continue;
        // The problem text does not tell a missing file from a damaged one, so the file is looked
        // up again; the folder's name goes after the problem in the first case and before it in
        // the second.
        const bool missing = !platform::FindGameFile(file.name);
        ReportStartProblem(
            file.name + (missing ? " " + problem + " " + folder : " in " + folder + " " + problem) +
            "; " + Consequence(file.need));
        boxLines.push_back(missing ? "沒有" + file.name + "。" : file.name + "已損壞。");
        // Once false this stays false, but the loop runs on so that the later faults are reported
        // too.
        goOn = goOn && file.need != Need::Play;
    }
    if (boxLines.empty()) return true;
    std::string text;
    for (std::size_t i = 0; i < boxLines.size() && i < kNamedInBox; ++i)
        text += boxLines[i] + "\n";
    // With 11 faulty files the box names 8 and counts the other 3.
    if (boxLines.size() > kNamedInBox)
        text += "另外還有" + std::to_string(boxLines.size() - kNamedInBox) + "個。\n";
    text += goOn ? "遊戲繼續執行。" : "沒有這些資料，遊戲無法進行。";
    platform::ShowMessageBox(
        text, edition::kWindowTitle, platform::MessageBoxButtons::Ok,
        goOn ? platform::MessageBoxIcon::Exclamation : platform::MessageBoxIcon::None);
    return goOn;
}

void BindDataFileCheck() {
    // The hooks already set are fetched and one is changed, so the others keep their values.
    SProgramHooks hooks = ProgramHooks();
    hooks.checkDataFiles = [] { return CheckDataFiles(EditionDataFiles()); };
    SetProgramHooks(hooks);
}

}  // namespace nv7

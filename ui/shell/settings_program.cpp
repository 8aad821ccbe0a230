#include "ui/shell/settings_program.h"

#include "core/settings.h"
#include "edition/edition.h"
#include "platform/file.h"
#include "platform/message_box.h"
#include "ui/shell/settings_dialog.h"
#include "world/save/save_game.h"

namespace nv7 {

bool StartSettingsProgramInstead(bool (*start)(std::string_view fileName)) {
    if (!SettingsKeyExists() || ReadEnvironmentFlag() != 0) return false;
    return start != nullptr && start(kSettingsProgramName);
}

std::string SettingsSavedText() {
    return "設定已經儲存。\n請再執行" + std::string(edition::kProgramName) + "開始遊戲。";
}

int RunSettingsProgram() {
    switch (RunSettingsDialogOnOwnDisplay()) {
        case kSettingsDialogSaved:
            platform::ShowMessageBox(SettingsSavedText(), edition::kWindowTitle,
                                     platform::MessageBoxButtons::Ok,
                                     platform::MessageBoxIcon::None);
            return 0;
        case kSettingsDialogNotSaved: {
            // The game's own words for a file it could not write: those of a full disk when
            // there was no room, else those of a read-only file.
            const bool noRoom = platform::ClassifyWriteError(SettingsWriteError()) ==
                                platform::WriteProblem::NoRoom;
            platform::ShowMessageBox(noRoom ? kNoRoomToSaveText : kSaveFailedText,
                                     edition::kWindowTitle, platform::MessageBoxButtons::Ok,
                                     platform::MessageBoxIcon::Exclamation);
            return kSettingsNotSavedStatus;
        }
        case kSettingsDialogNoDisplay:
            // Nothing could be shown (standard error says why): the settings were neither saved
            // nor cancelled.
            return kSettingsNotShownStatus;
        default:
            return 0;
    }
}

}  // namespace nv7

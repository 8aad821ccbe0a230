/*
 * When its checks pass, hands the settings program's name to the caller's start function.
 */
#include "engine/settings_program.h"

#include "engine/settings.h"

namespace nv7 {

bool StartSettingsProgramInstead(bool (*start)(std::string_view fileName)) {
    if (!SettingsKeyExists() || ReadEnvironmentFlag() != 0) return false;
    return start != nullptr && start(kSettingsProgramName);
}

}  // namespace nv7

#include "ui/shell/settings_program.h"

#include "core/settings.h"

namespace nv7 {

bool StartSettingsProgramInstead(bool (*start)(std::string_view fileName)) {
    if (!SettingsKeyExists() || ReadEnvironmentFlag() != 0) return false;
    return start != nullptr && start(kSettingsProgramName);
}

}  // namespace nv7

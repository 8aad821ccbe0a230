// The base edition's settings program: the settings dialog in a window of its own. The game
// starts it while its settings were never saved (and ends); it may also be run by hand at any
// time. Once the settings are saved it says to start the game again; when they could not be
// written, or there is no display to show them on, it says so and ends with status 1.
#include "core/settings.h"
#include "platform/stop.h"
#include "ui/shell/command_line.h"
#include "ui/shell/settings_program.h"
#include "ui/text/font.h"

int main(int argc, char** argv) {
    nv7::platform::InstallStopHandlers(nv7::kSettingsProgramName);
    const nv7::CommandLine options =
        nv7::ParseCommandLine(argc, argv, nv7::CommandLineOf::SettingsProgram);
    if (!options.ok)
        return nv7::RefuseCommandLine(options, nv7::kSettingsProgramName,
                                      nv7::kSettingsProgramUsage);
    nv7::ApplyCommandLine(options);
    nv7::LoadDefaultSettings();
    if (nv7::SettingsKeyExists()) nv7::ReadSettings();
    if (!nv7::CreateProgramFont()) return 1;
    const int status = nv7::RunSettingsProgram();
    nv7::ProgramFont().Delete();
    return status;
}

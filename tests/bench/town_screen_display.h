// The display a benchmark of the town screen draws on: the demo folder's pictures and default
// settings, frames captured instead of shown, the pointer off the screen, the screen effects and
// the program's font made; all of it undone at the end.
#pragma once

#include <filesystem>

#include "core/settings.h"
#include "platform/folders.h"
#include "platform/video_surface.h"
#include "ui/display/display_manager.h"
#include "ui/sprites/screen_effect.h"
#include "ui/text/font.h"

namespace nv7::bench {

class TownScreenDisplay {
public:
    explicit TownScreenDisplay(const std::filesystem::path& demo) {
        platform::SetGameFolder(demo);
        LoadDefaultSettings();
        CDisplayManager& display = GetDisplay();
        display.Initialize(&sink_, false, nullptr);
        display.SetPointerSource([] { return SPoint{-100, -100}; });
        ScreenEffect().Setup();
        ProgramFont().Create(kProgramFontCell);
    }
    ~TownScreenDisplay() {
        ScreenEffect().Teardown();
        GetDisplay().Release();
        LoadDefaultSettings();
    }
    TownScreenDisplay(const TownScreenDisplay&) = delete;
    TownScreenDisplay& operator=(const TownScreenDisplay&) = delete;

private:
    platform::CapturedFrameSink sink_;
};

}  // namespace nv7::bench

// One frame of the water jugs at the best quality (Gouraud, specular, alpha blending) on the
// software device: the three buckets easing toward new levels over the background, plates and
// buttons, composed whole and presented. The frame step it must keep within is 33 ms. Skipped
// without the demo folder.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "core/settings.h"
#include "minigames/water_game.h"
#include "platform/folders.h"
#include "platform/video_surface.h"
#include "ui/display/display_manager.h"
#include "ui/sprites/screen_effect.h"
#include "ui/text/font.h"
#include "world/save/system_data.h"

namespace nv7 {
namespace {

void BM_WaterGameFrame(benchmark::State& state) {
    if (!std::filesystem::exists(std::filesystem::path(NV7_DEMO_DATA_DIR) / "EvItem.nv7")) {
        state.SkipWithError("no demo folder");
        return;
    }
    platform::SetGameFolder(NV7_DEMO_DATA_DIR);
    LoadDefaultSettings();
    GetSystemData().SetDisplayMode(0);
    platform::CapturedFrameSink sink;
    CDisplayManager& display = GetDisplay();
    display.Initialize(&sink, false, nullptr);
    display.SetPointerSource([] { return SPoint{-100, -100}; });
    ScreenEffect().Setup();
    ProgramFont().Create(kProgramFontCell);
    {
        CWaterGameView view;
        if (!view.CreateGame()) {
            state.SkipWithError("the screen could not be made");
        } else {
            view.ActivateView();
            display.SetForceAllUpdate(true);
            int frame = 0;
            for (auto _ : state) {
                // Every bucket's level is on its way somewhere each frame.
                if (frame++ % 20 == 0)
                    for (int b = 0; b < kWaterBucketCount; ++b)
                        view.Bucket(b)->SetContent((frame * (b + 3)) % 100, 20);
                display.DisplayFrame();
            }
            display.SetForceAllUpdate(false);
            state.SetItemsProcessed(state.iterations());
        }
        view.Release();
    }
    ScreenEffect().Teardown();
    display.Release();
    LoadDefaultSettings();
}
BENCHMARK(BM_WaterGameFrame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace nv7

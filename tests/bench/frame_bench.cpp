// Composing and presenting a 640 x 480 frame: a full-screen background, a panel of keyed
// pictures and a stretched one, drawn whole every frame or only where three moving sprites
// changed the picture. The peer is one plain copy of a screenful of pixels, the least any
// whole frame costs.

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include "platform/video_surface.h"
#include "ui/display/display_manager.h"
#include "ui/sprites/flat_sprite.h"

namespace nv7 {
namespace {

// Fills pictures with computed 16-bit pixels, puts them on the shared display manager and times
// each frame. A scene first sets the display up with a sink of its own, then shows its sprites;
// every step moves three of them and asks for a frame. Both frame benchmarks run the same steps
// and differ only in the forced full update, a flag held by the shared display and so put back
// after use. The last benchmark is a bare memory copy.
class Picture : public CSurfaceSprite {
public:
    Picture(int width, int height, std::uint16_t seed, bool keyed) {
        Create({width, height});
        platform::LockedPixels view;
        if (!Lock(view)) return;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                view.Row(y)[x] = static_cast<std::uint16_t>(seed + x * 33 + y * 2049);
        if (keyed) {
            // A round picture: the corners are the key.
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x) {
                    // Doubled offsets from the centre keep the test in whole numbers. At 64 x 64
                    // the top left corner gives 4096 + 4096 = 8192, above 4096, and takes the key;
                    // the middle of the left edge gives exactly 4096 and stays.
                    const int dx = 2 * x - width, dy = 2 * y - height;
                    if (dx * dx + dy * dy > width * height) view.Row(y)[x] = 0xF81F;
                }
            SetColorKey(0xF81F);
        }
    }
};

struct Scene {
    explicit Scene(bool fullScreen) {
        GetDisplay().Initialize(&sink, fullScreen, nullptr);
        GetDisplay().SetPointerSource([] { return SPoint{320, 240}; });
        background = std::make_unique<Picture>(640, 480, 0x1234, false);
        background->Show({}, 1);
        for (int i = 0; i < 24; ++i) {
            auto icon = std::make_unique<Picture>(64, 64, static_cast<std::uint16_t>(i * 97), true);
            // Eight to a row, 72 pixels apart: icon 10 falls in column 2, row 1, and covers 184,
            // 172 to 248, 236.
            icon->Show(
                {40 + (i % 8) * 72, 100 + (i / 8) * 72, 104 + (i % 8) * 72, 164 + (i / 8) * 72},
                10);
            icons.push_back(std::move(icon));
        }
        stretched = std::make_unique<Picture>(100, 50, 0x4321, false);
        stretched->Show({20, 340, 620, 460}, 5);
        for (int i = 0; i < 3; ++i) {
            auto mover =
                std::make_unique<Picture>(32, 32, static_cast<std::uint16_t>(0x7777 + i), true);
            mover->Show({0, 40 * i, 32, 40 * i + 32}, 20);
            movers.push_back(std::move(mover));
        }
    }
    ~Scene() {
        // The sprites go before the display is released; left to the members' own destruction they
        // would outlive it.
        movers.clear();
        icons.clear();
        stretched.reset();
        background.reset();
        GetDisplay().SetPointerSource(nullptr);
        GetDisplay().Release();
    }
    void Step(int frame) {
        // The left edge wraps at 600, so a 32-pixel mover stays within the 640-pixel width. At
        // frame 190 the second one is at (570 + 50) % 600 = 20.
        for (std::size_t i = 0; i < movers.size(); ++i)
            movers[i]->MoveTo(
                {(frame * 3 + static_cast<int>(i) * 50) % 600, static_cast<int>(40 * i)});
        GetDisplay().DisplayFrame();
    }

    platform::CapturedFrameSink sink;
    std::unique_ptr<Picture> background, stretched;
    std::vector<std::unique_ptr<Picture>> icons, movers;
};

void BM_FrameWhole(benchmark::State& state) {
    Scene scene(state.range(0) != 0);
    GetDisplay().SetForceAllUpdate(true);
    int frame = 0;
    for (auto _ : state)
        scene.Step(frame++);
    GetDisplay().SetForceAllUpdate(false);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FrameWhole)->ArgName("fullScreen")->Arg(0)->Arg(1);

void BM_FrameDirty(benchmark::State& state) {
    Scene scene(state.range(0) != 0);
    int frame = 0;
    for (auto _ : state)
        scene.Step(frame++);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FrameDirty)->ArgName("fullScreen")->Arg(0)->Arg(1);

void BM_ScreenCopyPeer(benchmark::State& state) {
    std::vector<std::uint16_t> from(640 * 480, 0x1234), to(640 * 480);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size() * sizeof(std::uint16_t));
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ScreenCopyPeer);

}  // namespace
}  // namespace nv7

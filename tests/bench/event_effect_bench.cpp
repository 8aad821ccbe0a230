// One frame of each picture-change effect on 640 x 480, the curtain sweep and the wave: each
// run counts its frames and the time per frame is reported (goal: well under 2 ms, inside the
// 33 ms frame). Frames cost no waiting here; the sweep's frames include composing the screen,
// where its curtain is drawn.

#include <benchmark/benchmark.h>

#include "game/events/event_back_effect.h"
#include "platform/video_surface.h"
#include "ui/display/display_manager.h"
#include "ui/sprites/flat_sprite.h"

namespace nv7 {
namespace {

// Stands in for the effect's wait: each call to WaitFrames adds one to the count, whatever number
// of frames was asked for, and returns at once.
class CountedEffect : public CEventBackEffect {
public:
    long long frames = 0;
    // Off by default, so a wait costs only the count; when set, each wait also composes the screen
    // and that time is measured too.
    bool compose = false;
    bool WaitFrames(int) override {
        ++frames;
        if (compose) GetDisplay().ComposeFrame();
        return true;
    }
};

// The display is initialised before the surfaces are created and the target is shown.
struct Pictures {
    Pictures() {
        GetDisplay().Initialize(&sink, false, nullptr);
        target.Create({640, 480});
        picture.Create({640, 480});
        platform::LockedPixels a, b;
        target.Lock(a);
        picture.Lock(b);
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x) {
                // The largest values are 639 * 31 + 479 = 20288 here and 479 * 67 + 639 = 32732
                // below, so both fit in 16 bits and the casts cut nothing off.
                a.Row(y)[x] = static_cast<std::uint16_t>(x * 31 + y);
                b.Row(y)[x] = static_cast<std::uint16_t>(y * 67 + x);
            }
        target.Show({}, 1);
    }
    platform::CapturedFrameSink sink;
    CSurfaceSprite target;
    CSurface picture;
};

// Built on the first call and kept for the whole run; the benchmarks share one target, which is
// not repainted between iterations.
Pictures& Shared() {
    static Pictures pictures;
    return pictures;
}

// Rate and invert together give elapsed seconds divided by frames: 100 frames in 0.2 s report
// 0.002, which is 2 ms each. The frames must therefore be the sum over all iterations.
void Report(benchmark::State& state, long long frames) {
    state.counters["per_frame"] = benchmark::Counter(
        static_cast<double>(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_Transition(benchmark::State& state) {
    Pictures& p = Shared();
    const SEventTransition transition{static_cast<int>(state.range(0)),
                                      static_cast<int>(state.range(1)), 0};
    long long frames = 0;
    for (auto _ : state) {
        // A new effect each time starts its count at zero, so adding it to the total counts no
        // frame twice.
        CountedEffect effect;
        effect.SetTarget(&p.target);
        effect.SetPicture(&p.picture);
        effect.RunTransition(transition);
        frames += effect.frames;
    }
    Report(state, frames);
}
// Only kinds 5 and 6 are run with both variants.
BENCHMARK(BM_Transition)
    ->ArgNames({"kind", "variant"})
    ->Args({1, 0})
    ->Args({2, 0})
    ->Args({3, 0})
    ->Args({4, 0})
    ->Args({5, 0})
    ->Args({5, 1})
    ->Args({6, 0})
    ->Args({6, 1})
    ->Args({7, 0})
    ->Args({8, 0})
    ->Args({9, 0})
    ->Unit(benchmark::kMillisecond);

void BM_Sweep(benchmark::State& state) {
    Pictures& p = Shared();
    long long frames = 0;
    for (auto _ : state) {
        CountedEffect effect;
        effect.compose = true;
        effect.SetTarget(&p.target);
        effect.RunSweep({0, static_cast<int>(state.range(0)), 0, 0, 160}, 16);
        frames += effect.frames;
    }
    Report(state, frames);
}
BENCHMARK(BM_Sweep)->ArgName("kind")->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_Wave(benchmark::State& state) {
    Pictures& p = Shared();
    long long frames = 0;
    for (auto _ : state) {
        CountedEffect effect;
        effect.SetTarget(&p.target);
        effect.RunWave({24, 32, 16, 8, 1});
        frames += effect.frames;
    }
    Report(state, frames);
}
BENCHMARK(BM_Wave)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace nv7

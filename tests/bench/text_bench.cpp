// Text and fades against the frame they must fit in: one full page of the message box (three
// rows of 24 full-width characters in 8 x 16 letters with their shadows), with the glyphs still
// to be rendered (cold) and from the cache (warm); and one step of a fade over a 640 x 480
// picture. "frame_%" is the processor time of one as a percentage of a frame of 33 ms.

#include <benchmark/benchmark.h>

#include <ctime>
#include <string>

#include "platform/text_face.h"
#include "platform/video_surface.h"
#include "tools/nv7pack/lib/sample_content.h"
#include "ui/display/display_manager.h"
#include "ui/display/fade_effector.h"
#include "ui/sprites/flat_sprite.h"
#include "ui/text/font.h"
#include "ui/text/surface_text_area.h"

namespace nv7 {
namespace {

constexpr double kFrameSeconds = 0.033;

// Processor time of the loop, for the share of a frame.
class FrameShare {
public:
    FrameShare() : start_(std::clock()) {}
    void Report(benchmark::State& state) const {
        const double seconds = static_cast<double>(std::clock() - start_) / CLOCKS_PER_SEC;
        if (state.iterations() > 0)
            state.counters["frame_%"] =
                100.0 * seconds / static_cast<double>(state.iterations()) / kFrameSeconds;
    }

private:
    std::clock_t start_;
};

// 72 full-width letters of varied prose.
std::string PageText() {
    const pack::Bytes sample = pack::SampleBig5Text(4096, 11);
    std::string page;
    for (std::size_t i = 0; i + 1 < sample.size() && page.size() < 2 * 72; i += 2) {
        if (sample[i] < 0xA4) continue;  // punctuation and line breaks
        page += static_cast<char>(sample[i]);
        page += static_cast<char>(sample[i + 1]);
    }
    return page;
}

struct Page {
    Page() {
        GetDisplay().Initialize(&sink, false, nullptr);
        ProgramFont().Create(kProgramFontCell);
        box.Create({464, 128});
        text = PageText();
    }
    ~Page() { GetDisplay().Release(); }
    void Draw() {
        box.FillRect(nullptr, 0xFFFF);
        CSurfaceTextArea area(&box);
        area.SetTextColor(0);
        area.SetLineBreakRules(1);
        area.SetSpacing({0, 8});
        area.SetFontSize({8, 16});
        area.SetRect({48, 28, 432, 92});
        benchmark::DoNotOptimize(area.LayoutText(text.c_str()));
    }

    platform::CapturedFrameSink sink;
    CSurface box;
    std::string text;
};

void BM_MessagePage(benchmark::State& state) {
    if (!platform::TextFaceAvailable()) {
        state.SkipWithError("the typeface is not installed");
        return;
    }
    const bool cold = state.range(0) != 0;
    Page page;
    page.Draw();
    const FrameShare share;
    for (auto _ : state) {
        if (cold) {
            state.PauseTiming();
            platform::ClearGlyphCaches();
            state.ResumeTiming();
        }
        page.Draw();
    }
    share.Report(state);
}
BENCHMARK(BM_MessagePage)->ArgName("cold")->Arg(1)->Arg(0);

void BM_FadeStep(benchmark::State& state) {
    platform::CapturedFrameSink sink;
    GetDisplay().Initialize(&sink, false, nullptr);
    CSurfaceSprite screen;
    screen.Create({640, 480});
    platform::LockedPixels view;
    if (screen.Lock(view)) {
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x)
                view.Row(y)[x] = static_cast<std::uint16_t>(x * 97 + y * 2051);
    }
    CFadeEffector fade;
    fade.Capture(screen);
    int step = 0;
    const FrameShare share;
    for (auto _ : state) {
        step = step % 24 + 1;
        fade.ComputeStep(true, true, step, 25, static_cast<std::uint32_t>(step) * 33, 825);
        fade.Write(screen);
    }
    share.Report(state);
    GetDisplay().Release();
}
BENCHMARK(BM_FadeStep);

}  // namespace
}  // namespace nv7

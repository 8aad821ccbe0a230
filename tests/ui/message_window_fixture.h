#pragma once
// Windows on the headless display with the program font and the screen effects set up over the
// window packs of ui/box_packs_fixture.h, and samples of the frames shown while a window
// waits.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/random.h"
#include "support/golden_frame.h"
#include "ui/box_packs_fixture.h"
#include "ui/effects_fixture.h"

namespace nv7::test {

inline constexpr std::uint16_t kBlack565 = 0x0000;
inline constexpr std::uint16_t kBackground565 = 0x4208;  // dark grey
// The message box's place at the bottom centre.
inline constexpr SRect kMessageBox{88, 352, 552, 480};

// Pixels of the colour in a part of a captured frame.
inline int Count(const Picture565& p, const SRect& r, std::uint16_t colour) {
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            n += p.At(x, y) == colour ? 1 : 0;
    return n;
}

class MessageWindowTest : public EffectsTest {
protected:
    void SetUp() override {
        SKIP_WITHOUT_TYPEFACE();
        WriteInfoBox(folder.Game());
        WriteMainBox(folder.Game());
        EffectsTest::SetUp();
        SetGameState(GameState::Playing);
        // The marker's pauses are drawn at random: the same draws give the same pictures.
        SetRandomState(1);
        // Windows taken down leave the background; the pointer is not in the pictures.
        background = std::make_unique<ColourSprite>(640, 480, kBackground565);
        background->Show({}, 1);
        GetDisplay().GetMouse()->visible = 0;
    }
    void TearDown() override {
        if (!platform::TextFaceAvailable()) return;
        background.reset();
        EffectsTest::TearDown();
    }
    // Keeps the frame on screen at the first frame after each of the times.
    void SampleAt(std::vector<std::uint32_t> times) {
        samples.clear();
        sampler = std::make_unique<FrameScript>([this, times] {
            if (samples.size() < times.size() && Now() >= times[samples.size()])
                samples.push_back(CaptureFrame(sink));
        });
    }

    std::unique_ptr<ColourSprite> background;
    std::unique_ptr<FrameScript> sampler;
    std::vector<Picture565> samples;
};

}  // namespace nv7::test

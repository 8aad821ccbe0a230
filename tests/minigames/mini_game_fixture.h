#pragma once
// The mini-games' screens on the headless display with the window packs, the program font and
// an EvItem.nv7 of simple pictures: coins 11-13 and the patch 18 (discs on magenta),
// backgrounds 14, 16, 17, 26 and 29 (one colour each), the boat 15, the cup 27, the plate 28 and
// the stones 30-38 (coloured bricks with a magenta corner).

#include <gtest/gtest.h>

#include <vector>

#include "tools/nv7pack/lib/image_writer.h"
#include "tools/nv7pack/lib/lw2_writer.h"
#include "ui/message_window_fixture.h"

namespace nv7::test {

inline pack::Bytes MiniGamePicture(int w, int h, pack::Rgb colour, bool disc) {
    pack::IndexedImage image{w, h, {}, {{255, 0, 255}, colour}};
    image.pixels.assign(static_cast<std::size_t>(w * h), 1);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int dx = x - w / 2, dy = y - h / 2;
            const bool out = disc ? dx * dx + dy * dy >= (w / 2 - 2) * (w / 2 - 2) : x + y < 6;
            if (out) image.pixels[static_cast<std::size_t>(y * w + x)] = 0;
        }
    return pack::WriteBmp8(image);
}

class MiniGameTest : public MessageWindowTest {
protected:
    void SetUp() override {
        MessageWindowTest::SetUp();
        if (IsSkipped()) return;
        SetGameState(GameState::Playing);
        std::vector<pack::Bytes> items(39, MiniGamePicture(8, 8, {0, 0, 0}, false));
        items[11] = MiniGamePicture(48, 48, {230, 200, 40}, true);
        items[12] = MiniGamePicture(48, 48, {200, 200, 210}, true);
        items[13] = MiniGamePicture(48, 48, {180, 60, 40}, true);
        items[14] = MiniGamePicture(640, 480, {20, 90, 40}, false);
        items[15] = MiniGamePicture(96, 40, {140, 90, 40}, false);
        items[16] = MiniGamePicture(640, 480, {40, 80, 120}, false);
        items[17] = MiniGamePicture(640, 480, {70, 70, 110}, false);
        items[18] = MiniGamePicture(24, 24, {240, 240, 0}, true);
        items[26] = MiniGamePicture(640, 480, {60, 50, 40}, false);
        items[27] = MiniGamePicture(32, 48, {160, 120, 60}, false);
        items[28] = MiniGamePicture(96, 20, {30, 30, 60}, false);
        items[29] = MiniGamePicture(640, 480, {90, 80, 70}, false);
        for (int i = 0; i < 9; ++i) {
            const auto c = static_cast<std::uint8_t>(120 + 15 * i);
            items[static_cast<std::size_t>(30 + i)] = MiniGamePicture(80, 48, {c, 60, 200}, false);
        }
        ASSERT_TRUE(pack::WriteLW2File(folder.Game() / "EvItem.nv7", items));
    }

    // Clicks away talk windows and pauses (at an empty spot) while `answering` says so.
    template <class F>
    void ClickAwayWhile(F answering) {
        if (answering() && Now() >= nextClick_) {
            Click(Now() + 10, 630, 240);
            nextClick_ = Now() + 400;
        }
    }

private:
    std::uint32_t nextClick_ = 0;
};

}  // namespace nv7::test

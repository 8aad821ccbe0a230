#pragma once
// The screen effects set up on a running view manager (fake clock, scripted input, captured
// frames) over a game folder whose ScEffect.nv7 holds digit strips of plain coloured cells and
// the demo folder's balloon pieces.

#include <gtest/gtest.h>

#include <vector>

#include "platform/text_face.h"
#include "support/temp_folder.h"
#include "support/typeface.h"
#include "tools/nv7pack/lib/balloon_pieces.h"
#include "tools/nv7pack/lib/image_writer.h"
#include "tools/nv7pack/lib/lw2_writer.h"
#include "ui/display_fixture.h"
#include "ui/sprites/screen_effect.h"
#include "ui/text/font.h"
#include "ui/view_fixture.h"

namespace nv7::test {

// Digit d's cell in strip s is one colour, (s * 10 + d + 1) of this palette; the strip's
// top-left pixel is magenta, its transparent colour.
inline pack::Rgb DigitColour(int strip, int digit) {
    const int n = strip * 10 + digit + 1;
    return {static_cast<std::uint8_t>(n * 10), static_cast<std::uint8_t>(255 - n * 8),
            static_cast<std::uint8_t>(n * 4)};
}

inline std::uint16_t To565(pack::Rgb c) {
    return static_cast<std::uint16_t>(((c.r >> 3) << 11) | ((c.g >> 2) << 5) | (c.b >> 3));
}

inline pack::Bytes DigitStripFixture(int strip) {
    pack::IndexedImage image;
    image.width = 12;
    image.height = 120;
    image.palette.push_back({255, 0, 255});
    for (int d = 0; d < 10; ++d)
        image.palette.push_back(DigitColour(strip, d));
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 12; ++x)
            image.pixels.push_back(x == 0 && y == 0 ? 0 : static_cast<std::uint8_t>(y / 12 + 1));
    return pack::WriteBmp8(image);
}

class EffectsTest : public ViewTest {
protected:
    void SetUp() override {
        const std::vector<pack::Bytes> entries = {DigitStripFixture(0), DigitStripFixture(1),
                                                  pack::WriteBmp8(pack::BalloonPiecesPicture())};
        ASSERT_TRUE(pack::WriteLW2File(folder.Game() / "ScEffect.nv7", entries));
        ViewTest::SetUp();
        ProgramFont().Create(kProgramFontCell);
        ScreenEffect().Setup();
    }
    void TearDown() override {
        ScreenEffect().Teardown();
        ViewTest::TearDown();
    }

    std::uint16_t Shown(int x, int y) const { return sink.PixelAt(x, y); }

    TempFolder folder;
};

}  // namespace nv7::test

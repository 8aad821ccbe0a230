#pragma once
// The base edition's deck on small pictures: hero 0's flagship (the fixture's cabin layout) in
// a started display presenting into a captured frame, with a game folder holding DeckShip.nv7,
// deckscrn.nv7 and dkchara.nv7. Each picture is one colour of its entry (figure sheets get a
// second colour per frame row) so that a capture tells which picture lies where. The packs are
// written once for the suite.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "core/settings.h"
#include "platform/clock.h"
#include "platform/folders.h"
#include "support/temp_folder.h"
#include "tools/nv7pack/lib/image_writer.h"
#include "tools/nv7pack/lib/lw2_writer.h"
#include "ui/display/display_manager.h"
#include "ui/display_fixture.h"
#include "ui/shell/app_activation.h"
#include "ui/sprites/screen_effect.h"
#include "ui/text/font.h"
#include "ui/views/input_manager.h"
#include "ui/views/view.h"
#include "world/fleet/fleet_test_fixture.h"

namespace nv7::test {

// Palette indexes of the fixture's pictures.
enum : std::uint8_t { kDeckKey, kDeckRed, kDeckGreen, kDeckBlue, kDeckWhite, kDeckBlack };

inline pack::Bytes DeckPicture(int width, int height, std::uint8_t colour,
                               std::uint8_t band = kDeckKey, int bandTop = 0) {
    pack::IndexedImage image{
        width,
        height,
        {},
        {{255, 0, 255}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}, {0, 0, 0}}};
    image.pixels.assign(static_cast<std::size_t>(width * height), colour);
    if (band != kDeckKey)
        for (int y = bandTop; y < height; ++y)
            for (int x = 0; x < width; ++x)
                image.pixels[static_cast<std::size_t>(y * width + x)] = band;
    // The key colour at (0, 0), as the game's pictures have it.
    image.pixels[0] = kDeckKey;
    return pack::WriteBmp8(image);
}

class DeckTest : public FleetTest {
protected:
    static void SetUpTestSuite() {
        folder_ = std::make_unique<TempFolder>();
        std::vector<pack::Bytes> ships;
        // Red hull, its rows 448-463 blue: the band stretched over a taller window shows.
        for (int v = 0; v <= 8; ++v)
            ships.push_back(DeckPicture(640, 464, kDeckRed, kDeckBlue, 448));
        std::vector<pack::Bytes> screen;
        for (int n = 0; n <= 51; ++n) {
            if (n == 50)
                screen.push_back(DeckPicture(12, 192, kDeckWhite));
            else if (n >= 9 && n <= 46)
                // Tiles green, sails and parts white, gauges and the load mark blue.
                screen.push_back(DeckPicture(56, 56,
                                             n <= 29   ? kDeckGreen
                                             : n <= 40 ? kDeckWhite
                                                       : kDeckBlue));
            else
                screen.push_back(DeckPicture(16, 16, kDeckBlack));
        }
        std::vector<pack::Bytes> figures;
        for (int n = 0; n <= 494; ++n) {
            // Figures 0-3 in their poses: 8 frames, white; every other entry a tiny picture.
            if (n < 80 || n == 492)
                figures.push_back(DeckPicture(56, n == 492 ? 160 : 384, kDeckWhite));
            else
                figures.push_back(DeckPicture(4, 4, kDeckBlack));
        }
        const auto game = folder_->Game();
        std::filesystem::create_directories(game);
        ASSERT_TRUE(pack::WriteLW2File(game / "DeckShip.nv7", ships));
        ASSERT_TRUE(pack::WriteLW2File(game / "deckscrn.nv7", screen));
        ASSERT_TRUE(pack::WriteLW2File(game / "dkchara.nv7", figures));
    }
    static void TearDownTestSuite() { folder_.reset(); }

    void SetUp() override {
        // Frames and waits run on the fake clock, with the program active.
        platform::UseFakeClock(50000);
        AppActivation().Reset();
        AppActivation().SetTracking(true);
        previousFolder_ = platform::GameFolder();
        platform::SetGameFolder(folder_->Game());
        CDisplayManager& display = GetDisplay();
        display.Release();
        display.SetForceAllUpdate(false);
        ASSERT_TRUE(display.Initialize(&sink, false, nullptr));
        display.SetPointerSource([] { return SPoint{-100, -100}; });
        ScreenEffect().Setup();
        ProgramFont().Create(kProgramFontCell);
        surfaces_ = SurfaceList().Count();
    }
    void TearDown() override {
        InputManager().ClearState();
        AppActivation().SetTracking(false);
        platform::UseRealClock();
        ScreenEffect().Teardown();
        GetDisplay().SetPointerSource(nullptr);
        GetDisplay().Release();
        LoadDefaultSettings();
        platform::SetGameFolder(previousFolder_);
    }
    // What the screen shows after a whole-screen frame.
    std::uint16_t Shown(int x, int y) { return sink.PixelAt(x, y); }
    void Present() {
        GetDisplay().RequestFullRedraw();
        GetDisplay().DisplayFrame();
    }
    std::size_t SurfacesMade() const { return SurfaceList().Count() - surfaces_; }

    platform::CapturedFrameSink sink;

private:
    static inline std::unique_ptr<TempFolder> folder_;
    std::filesystem::path previousFolder_;
    std::size_t surfaces_ = 0;
};

}  // namespace nv7::test

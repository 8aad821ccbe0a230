/*
 * Starts the shared display manager afresh for each test and presents its frames into an in-memory
 * sink, whose 5-6-5 pixels the tests read back through Shown. Start may be called again from a
 * test body to change the mode or the screen state, since it releases the display first. TearDown
 * puts the shared display and the settings back for the next test.
 */
#pragma once
// A started display presenting into a captured frame, for tests that compose frames.

#include <gtest/gtest.h>

#include "core/settings.h"
#include "platform/video_surface.h"
#include "ui/display/display_manager.h"
#include "ui/sprites/flat_sprite.h"

namespace nv7::test {

inline constexpr std::uint16_t kRed565 = 0xF800;
inline constexpr std::uint16_t kGreen565 = 0x07E0;
inline constexpr std::uint16_t kBlue565 = 0x001F;
inline constexpr std::uint16_t kWhite565 = 0xFFFF;

class DisplayTest : public ::testing::Test {
protected:
    void Start(bool fullScreen, const SSpriteScreenState* state = nullptr) {
        CDisplayManager& display = GetDisplay();
        display.Release();
        display.SetForceAllUpdate(false);
        // Start copies the member into the settings, so a subclass must set it before calling
        // Start.
        Settings().surfaceOnVideo = surfaceOnVideo ? 1 : 0;
        ASSERT_TRUE(display.Initialize(&sink, fullScreen, state));
        display.SetPointerSource([this] { return pointer; });
    }
    void SetUp() override { Start(false); }
    void TearDown() override {
        // The pointer source holds this fixture's address, so it is dropped before the fixture is
        // destroyed.
        GetDisplay().SetPointerSource(nullptr);
        GetDisplay().Release();
        GetDisplay().SetForceAllUpdate(false);
        LoadDefaultSettings();
    }
    std::uint16_t Shown(int x, int y) const { return sink.PixelAt(x, y); }
    static CDisplayManager& Display() { return GetDisplay(); }

    platform::CapturedFrameSink sink;
    SPoint pointer{-100, -100};  // the cursor off screen unless a test moves it
    bool surfaceOnVideo = false;
};

// A plain picture of one colour.
class ColourSprite : public CSurfaceSprite {
public:
    ColourSprite(int width, int height, std::uint16_t colour) {
        Create({width, height});
        FillRect(nullptr, colour);
    }
};

}  // namespace nv7::test

// The event screen on a running display: the frame's four borders and the background inside
// them while a script talks; the screen taken down once the walk has ended.
#include <filesystem>

#include "game/event_fixture.h"
#include "platform/folders.h"
#include "platform/video_surface.h"
#include "support/test_paths.h"
#include "ui/display/display_manager.h"

namespace nv7::test {
namespace event_screen_test {

const std::filesystem::path kDemoFolder =
    edition::kIsBase ? nv7::test::BaseDemoDataDir() : nv7::test::DemoDataDir();

constexpr std::uint16_t Rgb565(int r, int g, int b) {
    return static_cast<std::uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}
// The demo frame's wood and hero 0's opening background.
constexpr std::uint16_t kWood = Rgb565(150, 100, 50);
constexpr std::uint16_t kOpeningBackground = Rgb565(16, 40, 80);

// Presents a frame whenever a person talks, and keeps what it showed.
class CapturingPresenter : public HeadlessPresenter {
public:
    explicit CapturingPresenter(platform::CapturedFrameSink& sink) : m_sink(sink) {}
    void TalkAt(int speaker, int placement, std::string_view format, MessageArgs args) override {
        HeadlessPresenter::TalkAt(speaker, placement, format, args);
        GetDisplay().DisplayFrame();
        for (const SPoint p : kProbes)
            seen.push_back(m_sink.PixelAt(p.x, p.y));
    }
    static constexpr SPoint kProbes[] = {{3, 240},   {636, 100}, {320, 3},  {320, 477},
                                         {320, 240}, {17, 17},   {622, 462}};
    std::vector<std::uint16_t> seen;

private:
    platform::CapturedFrameSink& m_sink;
};

class EventScreenTest : public EventTest {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(kDemoFolder / "ev0.nv7")) GTEST_SKIP() << "no demo folder";
        platform::SetGameFolder(kDemoFolder);
        GetDisplay().Release();
        ASSERT_TRUE(GetDisplay().Initialize(&sink_, false, nullptr));
    }
    void TearDown() override { GetDisplay().Release(); }
    platform::CapturedFrameSink sink_;
};

TEST_F(EventScreenTest, TheOpeningShowsItsBackgroundInsideTheFrame) {
    CapturingPresenter capture(sink_);
    ScopedWorldServices bound({&capture, &upCalls_, &context_, &event_});
    NewGame(0);
    const int town = GetHeroFleet()->GetTownByte();
    const CSpriteScreen* before = GetDisplay().GetTopScreen();
    capture.answers = {1};
    Walk(SEventOccasion::InTown(town), SSceneDesc::ForTown(town, kTownArrivalMode));
    ASSERT_EQ(capture.seen.size(), std::size(CapturingPresenter::kProbes));
    const std::vector<std::uint16_t> expected = {
        kWood, kWood, kWood, kWood, kOpeningBackground, kOpeningBackground, kOpeningBackground};
    EXPECT_EQ(capture.seen, expected);

    // The walk's end took the screen down and released its pictures.
    EXPECT_FALSE(event_.GetScreen().IsShown());
    EXPECT_EQ(event_.GetScreen().GetPicture(), nullptr);
    EXPECT_EQ(GetDisplay().GetTopScreen(), before);
}

}  // namespace event_screen_test
}  // namespace nv7::test

// The demo folder's effect and music packs hold a playable sound in every entry the programs
// play. Skipped where the demo folder has not been built (the sanitizer build).
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "core/lw2.h"
#include "platform/audio/audio_wave.h"
#include "support/test_paths.h"

namespace nv7 {
namespace {

TEST(SoundDemoData, EveryEffectAndTrackIsASound) {
    const std::filesystem::path demo = nv7::test::DemoDataDir();
    if (!std::filesystem::exists(demo / "SE.nv7")) GTEST_SKIP() << "no demo folder";
    const struct {
        const char* pack;
        int entries;  // effects 0-78; tracks 1-26 as entries 0-25
    } packs[] = {{"SE.nv7", 79}, {"BGM.nv7", 26}};
    for (const auto& p : packs) {
        LW2 pack;
        ASSERT_TRUE(pack.OpenPath(demo / p.pack)) << p.pack;
        EXPECT_EQ(pack.GetEntryCount(), p.entries) << p.pack;
        for (int i = 0; i < pack.GetEntryCount(); ++i) {
            platform::WaveData wave;
            EXPECT_TRUE(platform::DecodeWave(pack.ReadEntry(i), wave)) << p.pack << " " << i;
            EXPECT_GT(wave.Frames(), 0u);
        }
    }
}

}  // namespace
}  // namespace nv7

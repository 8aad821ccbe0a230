#pragma once
// A sound manager on the headless audio and a fake clock, in a game folder whose effect and music
// packs hold short tones at 1000 frames a second: effect n lasts half a second, music track n
// two seconds. The game disc, a folder named by the edition's label, is made on demand.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "edition/edition.h"
#include "platform/audio/audio.h"
#include "platform/clock.h"
#include "support/headless_platform.h"
#include "support/temp_folder.h"
#include "tools/nv7pack/lib/lw2_writer.h"
#include "tools/nv7pack/lib/wave_writer.h"
#include "ui/sound/sound_manager.h"
#include "world/save/system_data.h"

namespace nv7::test {

inline pack::Bytes ToneWav(double seconds) {
    pack::PcmSound sound;
    sound.rate = 1000;
    sound.bits = 8;
    pack::AppendTone(sound, 50, seconds, 8000);
    return pack::WriteWav(sound);
}

class SoundTest : public ::testing::Test {
protected:
    static constexpr double kEffectSeconds = 0.5;
    static constexpr double kTrackSeconds = 2.0;

    void SetUp() override {
        platform::UseFakeClock(1000);
        GetSystemData().SetDefaults();
    }
    void TearDown() override {
        sound.Stop();
        GetSystemData().SetDefaults();
        platform::UseRealClock();
    }

    void WritePack(const char* name, int count, double seconds) const {
        std::vector<pack::Bytes> entries(static_cast<std::size_t>(count), ToneWav(seconds));
        pack::LW2PackOptions options;
        options.raw = true;
        ASSERT_TRUE(pack::WriteLW2File(folder.Game() / name, entries, options));
    }
    void WritePacks() const {
        WritePack("SE.nv7", 79, kEffectSeconds);
        WritePack("BGM.nv7", 26, kTrackSeconds);
    }
    void WriteDisc(int tracks = 26) const {
        const pack::Bytes wav = ToneWav(kTrackSeconds);
        for (int track = 1; track <= tracks; ++track) {
            const std::string name = std::string(edition::kCdLabel) + "/track" +
                                     (track < 10 ? "0" : "") + std::to_string(track) + ".wav";
            folder.WriteGameFile(name, std::string(wav.begin(), wav.end()));
        }
    }

    // The music's voice: a disc track or the archive's piece, both on the CD line.
    static std::optional<platform::VoiceState> Music() {
        for (const platform::VoiceState& v : platform::MixerVoices()) {
            if (v.line == platform::MixerLine::CompactDisc) return v;
        }
        return std::nullopt;
    }
    static bool MusicPlaying() {
        const auto music = Music();
        return music && music->playing && !music->paused;
    }
    std::optional<platform::VoiceState> Channel(int channel) const {
        return platform::SoundState(sound.GetChannelSound(channel));
    }

    HeadlessPlatform headless;
    TempFolder folder;
    CSoundManager sound;
};

}  // namespace nv7::test

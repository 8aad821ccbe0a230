// Starting and ending sound: the result codes, the mixer lines saved, unmuted and put back, the
// first volumes taken from the lines, the start-up's messages and answers, and the program
// ending when sound does not start.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>

#include "core/settings.h"
#include "platform/audio/cd_audio.h"
#include "platform/message_box.h"
#include "platform/audio/mixer.h"
#include "platform/text_face.h"
#include "platform/window.h"
#include "support/test_paths.h"
#include "ui/shell/program_main.h"
#include "ui/sound_fixture.h"

namespace nv7 {
namespace {

using platform::MixerLine;

// The array holds one value and starts at zero, so a read that writes nothing gives 0.
std::uint32_t LineVolume(MixerLine line) {
    std::array<std::uint32_t, 1> value{};
    platform::ReadLineVolume(line, value);
    return value[0];
}

class SoundStartTest : public test::SoundTest {};

// Each case is a full start and stop on the same manager. The state left by one case, on disk or
// in the manager, must be gone before the next.
TEST_F(SoundStartTest, ResultCodes) {
    const struct {
        const char* what;
        bool cdFails, deviceFails, disc;
        int result;
    } cases[] = {
        {"all starts", false, false, true, CSoundManager::kStarted},
        {"no disc: music from the archive", false, false, false, CSoundManager::kStarted},
        {"no sound device", false, true, true, CSoundManager::kNoSoundDevice},
        {"no CD audio", true, false, true, CSoundManager::kNoCdAudio},
    };
    for (const auto& c : cases) {
        // The disc folder of the case before would still be there, and the case without a disc
        // would find it.
        std::filesystem::remove_all(folder.Game() / std::string(edition::kCdLabel));
        if (c.disc) WriteDisc(2);
        // Nothing in the loop takes a scripted failure back. The cases rely on it being gone by
        // the next start, as does the plain start after the loop.
        if (c.cdFails) platform::ScriptCdAudioFailure();
        if (c.deviceFails) platform::ScriptAudioDeviceFailure();
        EXPECT_EQ(sound.Start(0, edition::kCdLabel), c.result) << c.what;
        // A failed CD start also leaves no sound device, though the device itself was not told to
        // fail.
        EXPECT_EQ(sound.HasSoundDevice(), c.result == CSoundManager::kStarted) << c.what;
        // The disc is open even when the sound device fails, so a failed start can still hold
        // something that Stop has to close.
        EXPECT_EQ(sound.GetCdHandle() != platform::kNoDisc, c.disc && !c.cdFails) << c.what;
        sound.Stop();
        EXPECT_EQ(sound.GetCdHandle(), platform::kNoDisc);
        EXPECT_FALSE(platform::AudioDeviceOpen());
    }
    // A device that is there already answers at once.
    ASSERT_EQ(sound.Start(0, edition::kCdLabel), CSoundManager::kStarted);
    // The failure is scripted while the device is open. The second start still succeeds, so it
    // does not open the device again.
    platform::ScriptAudioDeviceFailure();
    EXPECT_EQ(sound.Start(0, edition::kCdLabel), CSoundManager::kStarted);
}

TEST_F(SoundStartTest, TheLinesAreSavedUnmutedAndPutBackAtTheEnd) {
    // The lines are set before Start because Start is what saves them; values written later would
    // not be the ones put back.
    platform::WriteLineVolume(MixerLine::CompactDisc, 30000);
    platform::WriteLineMute(MixerLine::CompactDisc, true);
    platform::WriteLineVolume(MixerLine::WaveOut, 65535);
    ASSERT_EQ(sound.Start(0, edition::kCdLabel), CSoundManager::kStarted);
    EXPECT_FALSE(platform::ReadLineMute(MixerLine::CompactDisc));
    // 30000 reads as 4578 of 10000: seven steps of it make 3.
    EXPECT_EQ(sound.ScaleByMusicLevel(7), 3);
    // 65535 is the full 10000, so all seven steps remain.
    EXPECT_EQ(sound.ScaleByEffectLevel(7), 7);
    EXPECT_EQ(sound.ScaleByMusicLevel(0), 0);
    // A negative level is held at 0.
    EXPECT_EQ(sound.ScaleByEffectLevel(-3), 0);
    EXPECT_EQ(CSoundManager::HasCdLine(), 1);
    EXPECT_EQ(CSoundManager::HasWaveLine(), 1);

    // The first run takes its volumes from the lines; later runs keep their own.
    GetSystemData().InitVolumesFromMixer(sound.ScaleByMusicLevel(7), sound.ScaleByEffectLevel(7));
    EXPECT_EQ(GetSystemData().GetMusicVolume(), 3);
    // Step 2 of 7 differs from the 7 just taken from the line, so the line's volume must change
    // when it is applied.
    GetSystemData().SetSoundVolume(2);
    sound.ApplyMusicVolume();
    sound.ApplyEffectVolume();
    EXPECT_EQ(LineVolume(MixerLine::WaveOut), 18724u);  // (65535 x 2 + 3) / 7
    // Muted while sound runs, so that Stop has to undo it: the line was not muted when it was
    // saved.
    platform::WriteLineMute(MixerLine::WaveOut, true);

    sound.Stop();
    // Back as found, as near as the scale of 0..10000 holds them.
    EXPECT_EQ(LineVolume(MixerLine::CompactDisc), 30002u);
    EXPECT_TRUE(platform::ReadLineMute(MixerLine::CompactDisc));
    EXPECT_EQ(LineVolume(MixerLine::WaveOut), 65535u);
    EXPECT_FALSE(platform::ReadLineMute(MixerLine::WaveOut));
}

TEST_F(SoundStartTest, WithoutAMixerTheSavedLevelsStayFull) {
    // An empty list leaves no mixer and so no line to read a level from.
    platform::ScriptMixerDevices({});
    ASSERT_EQ(sound.Start(0, edition::kCdLabel), CSoundManager::kStarted);
    EXPECT_EQ(sound.ScaleByMusicLevel(7), 7);
    EXPECT_EQ(CSoundManager::HasCdLine(), 0);
    sound.ApplyMusicVolume();  // nothing to set
    sound.Stop();
}

TEST_F(SoundStartTest, TheStartUpSaysWhatFailedAndAsksWhetherToGoOn) {
    using platform::MessageBoxAnswer;
    using platform::MessageBoxButtons;
    const struct {
        bool cdFails, deviceFails;
        // Scripted even where no box is expected: the first case has No waiting and must still go
        // on.
        MessageBoxAnswer answer;
        bool goesOn;
        const char* text;  // empty: no message
        MessageBoxButtons buttons;
    } cases[] = {
        {false, false, MessageBoxAnswer::No, true, "", MessageBoxButtons::Ok},
        {false, true, MessageBoxAnswer::Yes, true, "無法播放音效，要繼續嗎？",
         MessageBoxButtons::YesNo},
        {false, true, MessageBoxAnswer::No, false, "無法播放音效，要繼續嗎？",
         MessageBoxButtons::YesNo},
        {true, false, MessageBoxAnswer::Ok, false, "光碟機初始化失敗。", MessageBoxButtons::Ok},
    };
    // With a failed sound device the player's answer decides; with failed CD audio the box has
    // only Ok, and the program does not go on.
    for (const auto& c : cases) {
        // Clears the boxes of the case before, so the count of one below belongs to this case
        // alone.
        platform::ResetHeadlessMessageBoxes();
        platform::ScriptMessageBoxAnswer(c.answer);
        if (c.cdFails) platform::ScriptCdAudioFailure();
        if (c.deviceFails) platform::ScriptAudioDeviceFailure();
        EXPECT_EQ(StartProgramSound(), c.goesOn) << c.text;
        const auto& shown = platform::ShownMessageBoxes();
        if (std::string_view(c.text).empty()) {
            EXPECT_TRUE(shown.empty());
        } else {
            ASSERT_EQ(shown.size(), 1u) << c.text;
            EXPECT_EQ(shown[0].text, c.text);
            EXPECT_EQ(shown[0].caption, edition::kWindowTitle);
            EXPECT_EQ(shown[0].buttons, c.buttons);
            EXPECT_EQ(shown[0].icon, platform::MessageBoxIcon::Exclamation);
        }
        // A device left open would answer the next start at once, and its scripted failure would
        // never show.
        SoundManager().Stop();
    }
}

TEST_F(SoundStartTest, TheProgramEndsWhenSoundDoesNotStartAndPutsTheLinesBack) {
    if (!platform::TextFaceAvailable()) GTEST_SKIP() << "the program needs its typeface";
    // With both libraries in place no message about a missing one appears, so the single box
    // counted below is the one about sound.
    for (const char* library : {"World0.DLL", "World1.DLL"}) {
        std::filesystem::copy_file(std::filesystem::path(nv7::test::WorldLibraryDir()) / library,
                                   folder.Game() / library);
    }
    // Muted before the program runs, so a line left unmuted at the end would show that the saved
    // state was not put back.
    platform::WriteLineMute(MixerLine::WaveOut, true);
    platform::ScriptAudioDeviceFailure();
    platform::ScriptMessageBoxAnswer(platform::MessageBoxAnswer::No);
    // Should the program run all the same, the system's quit ends it.
    platform::ScriptWindowEvent({platform::ScriptedEventKind::Quit});
    EXPECT_NE(RunProgram(), 0);
    EXPECT_EQ(platform::ShownMessageBoxes().size(), 1u);
    EXPECT_FALSE(platform::MainWindowExists());
    // No window and no frame: the program ended before anything was drawn, not through the
    // scripted quit.
    EXPECT_EQ(platform::PresentedFrameCount(), 0);
    EXPECT_TRUE(platform::ReadLineMute(MixerLine::WaveOut));
    EXPECT_FALSE(platform::AudioDeviceOpen());
}

}  // namespace
}  // namespace nv7

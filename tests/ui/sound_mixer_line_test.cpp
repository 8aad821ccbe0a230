// Mixer volumes: the search for the speakers' lines, the caller's scales with their rounding,
// the louder channel, missing controls and the shared open of the mixer.
#include <gtest/gtest.h>

#include <array>

#include "platform/audio/mixer.h"
#include "support/headless_platform.h"
#include "ui/sound/mixer_line.h"

namespace nv7 {
namespace {

using platform::MixerDestinationInfo;
using platform::MixerDeviceInfo;
using platform::MixerLine;

// Reads the control on the platform side, past CMixerLine, so a test can tell what was really
// written from what the object's own scaling gives back.
std::uint32_t WaveVolume() {
    std::array<std::uint32_t, 1> value{};
    platform::ReadLineVolume(MixerLine::WaveOut, value);
    return value[0];
}

// A device whose speakers feed `target`; its wave line has a volume control only when `volume`.
MixerDeviceInfo Device(const char* name, const char* target, bool volume = true) {
    // The order of the two sources matters: the mute test reaches the wave line as sources[1]. The
    // `volume` flag goes to both sources, while both keep their mute control. It is `target`, not
    // `name`, that the search test sets against the preferred playback device.
    MixerDeviceInfo device;
    device.name = name;
    MixerDestinationInfo speakers;
    speakers.sources = {{MixerLine::CompactDisc, target, volume, true},
                        {MixerLine::WaveOut, target, volume, true}};
    device.destinations.push_back(speakers);
    return device;
}

TEST(SoundMixerLine, ScalesRoundToTheNearestValueAndClamp) {
    test::HeadlessPlatform headless;
    CMixerLine line(MixerLine::WaveOut);
    ASSERT_EQ(line.IsMixerOpen(), 1);
    line.SetRange(0, 7);
    // Writing rounds by adding half the scale's width: level 3 gives (65535 x 3 + 3) / 7 = 28086.
    // Reading adds half the control's maximum: (28086 x 7 + 32767) / 65535 = 3, where plain
    // division would give 2. Levels outside the scale, 8 and -3, end at its nearest end.
    const struct {
        int level;
        std::uint32_t control;
        int readBack;
    } cases[] = {{7, 65535, 7}, {0, 0, 0}, {8, 65535, 7}, {-3, 0, 0}, {3, 28086, 3}, {1, 9362, 1}};
    for (const auto& c : cases) {
        line.SetVolume(c.level);
        EXPECT_EQ(WaveVolume(), c.control) << c.level;
        EXPECT_EQ(line.GetVolume(), c.readBack) << c.level;
    }
    line.SetRange(0, 10000);
    // The exact quotient is about 4577.8, so this value tells rounding from cutting off, which
    // would give 4577.
    platform::WriteLineVolume(MixerLine::WaveOut, 30000);
    EXPECT_EQ(line.GetVolume(), 4578);  // (30000 x 10000 + 32767) / 65535
    line.SetRange(5, 5);                // an empty scale reads its one value and writes the least
    EXPECT_EQ(line.GetVolume(), 5);
    // The control still holds 30000 from the direct write above, so the 0 read next shows that
    // this call wrote and did not simply return.
    line.SetVolume(5);
    EXPECT_EQ(WaveVolume(), 0u);
}

TEST(SoundMixerLine, TheLouderChannelCounts) {
    test::HeadlessPlatform headless;
    // The two values are chosen so that only the louder one gives 6: channel 0 alone would read
    // (30000 x 10 + 32767) / 65535 = 5, and so would the average of 35000.
    platform::SetLineChannelVolume(MixerLine::CompactDisc, 0, 30000);
    platform::SetLineChannelVolume(MixerLine::CompactDisc, 1, 40000);
    CMixerLine line(MixerLine::CompactDisc);
    line.SetRange(0, 10);
    EXPECT_EQ(line.GetVolume(), 6);  // (40000 x 10 + 32767) / 65535
    // Writing sets both channels alike.
    line.SetVolume(10);
    EXPECT_EQ(platform::LineGains(MixerLine::CompactDisc), (std::array<float, 2>{1.0f, 1.0f}));
}

TEST(SoundMixerLine, MuteReadsAndWritesOnlyWithAMuteControl) {
    test::HeadlessPlatform headless;
    {
        // The block ends this object before the devices are replaced below, so that the next one
        // does not share its open mixer but searches the new list.
        CMixerLine line(MixerLine::CompactDisc);
        line.SetMute(1);
        EXPECT_EQ(line.GetMute(), 1);
        EXPECT_TRUE(platform::ReadLineMute(MixerLine::CompactDisc));
        line.SetMute(0);
        EXPECT_EQ(line.GetMute(), 0);
    }
    MixerDeviceInfo device = Device("card", "card");
    // Only the wave line loses its mute control and its volume control stays, which shows that the
    // two are looked up separately.
    device.destinations[0].sources[1].hasMute = false;
    platform::ScriptMixerDevices({device});
    CMixerLine line(MixerLine::WaveOut);
    EXPECT_TRUE(line.HasVolumeControl());
    EXPECT_FALSE(line.HasMuteControl());
    line.SetMute(1);
    // GetMute gives 0 without a control whatever the line's state, so the platform is asked as
    // well to show that nothing was muted.
    EXPECT_FALSE(platform::ReadLineMute(MixerLine::WaveOut));
    EXPECT_EQ(line.GetMute(), 0);
}

TEST(SoundMixerLine, ObjectsShareOneOpenMixer) {
    test::HeadlessPlatform headless;
    {
        CMixerLine first(MixerLine::CompactDisc);
        EXPECT_EQ(platform::OpenMixerDeviceCount(), 1);
        {
            CMixerLine second(MixerLine::WaveOut);
            EXPECT_EQ(platform::OpenMixerDeviceCount(), 1);
        }
        // The second object has gone, but the first still holds the mixer; only the end of the
        // last one closes it. The call needs no object, so it can also be made after the block.
        EXPECT_EQ(CMixerLine::IsMixerOpen(), 1);
    }
    EXPECT_EQ(platform::OpenMixerDeviceCount(), 0);
    EXPECT_EQ(CMixerLine::IsMixerOpen(), 0);
}

TEST(SoundMixerLine, TheSearchFindsTheSpeakersOfThePreferredDevice) {
    test::HeadlessPlatform headless;
    // Device 0 has no volume controls, so a line that has one came from device 1.
    MixerDeviceInfo inactive = Device("inactive", "USB");
    inactive.destinations[0].active = false;
    MixerDeviceInfo unplugged = Device("unplugged", "USB");
    unplugged.destinations[0].disconnected = true;
    MixerDeviceInfo closed = Device("closed", "USB");
    closed.opens = false;
    MixerDeviceInfo unreadable = Device("unreadable", "USB");
    unreadable.readable = false;
    struct Case {
        const char* what;
        std::vector<MixerDeviceInfo> devices;
        const char* preferred;
        bool open;
        bool volume;
    };
    // A device that will not open is skipped, but one whose capabilities cannot be read ends the
    // search even though a good device follows. Names are compared over the preferred name's
    // length: for "USB Audio" that is nine characters, so "USB Audio 2" fits and "USB" does not.
    const Case cases[] = {
        {"no preference: the first device",
         {Device("a", "a", false), Device("b", "b")},
         "",
         true,
         false},
        {"preferred by name",
         {Device("a", "a", false), Device("b", "USB Audio")},
         "USB Audio",
         true,
         true},
        {"a longer name matches over the preferred one's length",
         {Device("a", "a", false), Device("b", "USB Audio 2")},
         "USB Audio",
         true,
         true},
        {"a shorter name does not",
         {Device("a", "USB", false), Device("b", "USB Audio")},
         "USB Audio",
         true,
         true},
        {"an inactive destination is passed over", {inactive, Device("b", "USB")}, "", true, true},
        {"so is a disconnected one", {unplugged, Device("b", "USB")}, "", true, true},
        {"a device that will not open is passed over",
         {closed, Device("b", "USB")},
         "",
         true,
         true},
        {"unreadable capabilities end the search",
         {unreadable, Device("b", "USB")},
         "",
         false,
         false},
        {"no device", {}, "", false, false},
        {"no match", {Device("a", "a")}, "USB", false, false},
    };
    for (const Case& c : cases) {
        platform::ScriptMixerDevices(c.devices);
        platform::ScriptPreferredPlaybackDevice(c.preferred);
        // The line lives for one pass of the loop. Were it to outlast the pass, the next case
        // would share its mixer and never search the newly scripted devices.
        CMixerLine line(MixerLine::WaveOut);
        EXPECT_EQ(line.IsMixerOpen(), c.open ? 1 : 0) << c.what;
        EXPECT_EQ(line.HasVolumeControl(), c.volume) << c.what;
        if (!c.open) {
            // Every call does nothing and reads give 0.
            line.SetVolume(0);
            EXPECT_EQ(line.GetVolume(), 0) << c.what;
        }
    }
    // The loop writes 0 only through lines that found no mixer, so a control still at its maximum
    // shows that none of those writes got through.
    EXPECT_EQ(WaveVolume(), platform::kMixerControlMax);
}

TEST(SoundMixerLine, AFailedOpenStaysFailedUntilEveryObjectIsGone) {
    test::HeadlessPlatform headless;
    // With no devices the first object's search fails, and that failure is then shared just as an
    // open mixer would be.
    platform::ScriptMixerDevices({});
    {
        CMixerLine failed(MixerLine::WaveOut);
        // From here a mixer could be opened again, as `fresh` shows below. `later` still gets
        // none, because `failed` is alive and the search is not repeated before the count of
        // objects falls to zero.
        platform::ResetMixer();
        CMixerLine later(MixerLine::WaveOut);
        EXPECT_EQ(later.IsMixerOpen(), 0);
    }
    CMixerLine fresh(MixerLine::WaveOut);
    EXPECT_EQ(fresh.IsMixerOpen(), 1);
}

TEST(SoundMixerLine, DevicesAreListedAndChosenWhileNoLineIsSelected) {
    test::HeadlessPlatform headless;
    MixerDeviceInfo inactive = Device("inactive", "x");
    inactive.destinations[0].active = false;
    MixerDeviceInfo unreadable = Device("unreadable", "x");
    unreadable.readable = false;
    platform::ScriptMixerDevices({Device("a", "a"), inactive, unreadable, Device("b", "b")});
    EXPECT_TRUE(ListMixerNames().empty());  // no mixer open
    // An object made without a line opens the mixer but selects nothing, which is the state that
    // listing and choosing devices need.
    CMixerLine mixer;
    EXPECT_EQ(ListMixerNames(), (std::vector<std::string>{"a", "b"}));
    {
        CMixerLine line(MixerLine::WaveOut);
        EXPECT_EQ(SelectMixerDevice(2), 0);  // a line is selected
    }
    // The number counts readable devices, inactive ones included: "a" is 0, "inactive" 1, "b" 2,
    // and "unreadable" gets none. It is therefore not an index into ListMixerNames, where "b"
    // stands at 1.
    EXPECT_EQ(SelectMixerDevice(2), 1);  // the third readable device: "b"
    // Changing the device keeps the count at one, so the device used before has been closed.
    EXPECT_EQ(platform::OpenMixerDeviceCount(), 1);
    EXPECT_EQ(SelectMixerDevice(7), 0);
}

}  // namespace
}  // namespace nv7

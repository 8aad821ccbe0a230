#pragma once
// The mixer lines: the music (CD) line and the wave line of the program's own mixer. Each line
// has a volume per channel (0..kMixerControlMax) and a mute; the audio output multiplies every
// voice on a line by the line's gains. The desktop's volumes are never touched: the lines live
// inside the program, at full volume and unmuted when it starts.
//
// The engine finds the lines the way a sound card's mixer is searched: mixer devices, each with
// destinations (the speakers among them) whose sources are the lines. The program has one
// device with an active speakers destination holding both lines; tests describe other layouts
// (no device, a device that cannot be read or opened, a line without a mute control, a
// preferred playback device by name).

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace nv7::platform {

enum class MixerLine : std::uint8_t { CompactDisc, WaveOut };

inline constexpr std::uint32_t kMixerControlMin = 0;
inline constexpr std::uint32_t kMixerControlMax = 65535;
inline constexpr int kMixerMaxChannels = 2;

struct MixerSourceInfo {
    MixerLine line = MixerLine::WaveOut;
    std::string targetName;  // the playback device the source feeds
    bool hasVolume = true;
    bool hasMute = true;
};

struct MixerDestinationInfo {
    bool active = true;
    bool disconnected = false;
    bool isSource = false;
    bool speakers = true;
    int channels = kMixerMaxChannels;
    std::vector<MixerSourceInfo> sources;
};

struct MixerDeviceInfo {
    std::string name;
    bool readable = true;  // its capabilities can be read
    bool opens = true;
    std::vector<MixerDestinationInfo> destinations;
};

int MixerDeviceCount();
// False when device n does not exist or its capabilities cannot be read.
bool ReadMixerDevice(int device, MixerDeviceInfo& out);
// False when device n does not exist or cannot be opened. Each open is closed once.
bool OpenMixerDevice(int device);
void CloseMixerDevice(int device);
// The playback device the user prefers, by name; empty when none is set.
std::string PreferredPlaybackDevice();

// The line's volume of each of the first `values.size()` channels (at most kMixerMaxChannels).
void ReadLineVolume(MixerLine line, std::span<std::uint32_t> values);
// Sets every channel of the line to `value` (clamped to the control's range).
void WriteLineVolume(MixerLine line, std::uint32_t value);
bool ReadLineMute(MixerLine line);
void WriteLineMute(MixerLine line, bool muted);

// What the audio output multiplies a voice of the line by, per channel (left, right): the
// channel's volume over kMixerControlMax, 0 when muted. Safe from the audio thread.
std::array<float, kMixerMaxChannels> LineGains(MixerLine line);

// --- Control, for tests -------------------------------------------------------------------

// Replaces the devices the engine finds.
void ScriptMixerDevices(std::vector<MixerDeviceInfo> devices);
void ScriptPreferredPlaybackDevice(std::string_view name);
// One channel of a line, as the user might have left it with a balance.
void SetLineChannelVolume(MixerLine line, int channel, std::uint32_t value);
// The devices now open.
int OpenMixerDeviceCount();
// The program's own layout, both lines at full volume and unmuted, no preference, nothing open.
void ResetMixer();
// The program's one device.
MixerDeviceInfo ProgramMixerDevice();

}  // namespace nv7::platform

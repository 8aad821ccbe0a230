/*
 * Keeps the volume and mute of two mixer lines and a list of described mixer devices, all in one
 * static state. Writers store clamped volumes per channel, and LineGains turns them into the
 * factors the audio output applies. Only the line values are atomic; the device list, open counts
 * and preferred name are plain data that must not be changed while another thread uses them.
 * Opening and closing a device only moves its count and does not affect the lines.
 */
#include "platform/audio/mixer.h"

#include <algorithm>
#include <atomic>

namespace nv7::platform {
namespace {

// Line values are read by the audio thread while the program's thread writes them.
struct LineState {
    // Each channel is atomic by itself, not the pair, so a reader may see one channel's new value
    // beside the other's old one.
    std::array<std::atomic<std::uint32_t>, kMixerMaxChannels> volume{kMixerControlMax,
                                                                     kMixerControlMax};
    std::atomic<bool> muted{false};
};

struct MixerState {
    std::array<LineState, 2> lines;
    std::vector<MixerDeviceInfo> devices{ProgramMixerDevice()};
    // Runs parallel to `devices`, one count per index, so both must change size together.
    std::vector<int> openCounts = std::vector<int>(1, 0);
    std::string preferred;
};

MixerState& State() {
    static MixerState state;
    return state;
}

LineState& Line(MixerLine line) {
    return State().lines[line == MixerLine::CompactDisc ? 0 : 1];
}

bool ValidDevice(int device) {
    return device >= 0 && static_cast<std::size_t>(device) < State().devices.size();
}

}  // namespace

MixerDeviceInfo ProgramMixerDevice() {
    MixerDeviceInfo device;
    device.name = "nv7 mixer";
    MixerDestinationInfo speakers;
    speakers.sources = {{MixerLine::CompactDisc, device.name}, {MixerLine::WaveOut, device.name}};
    device.destinations.push_back(speakers);
    return device;
}

int MixerDeviceCount() {
    return static_cast<int>(State().devices.size());
}

// On failure `out` is left as it was.
bool ReadMixerDevice(int device, MixerDeviceInfo& out) {
    if (!ValidDevice(device) || !State().devices[static_cast<std::size_t>(device)].readable)
        return false;
    out = State().devices[static_cast<std::size_t>(device)];
    return true;
}

bool OpenMixerDevice(int device) {
    if (!ValidDevice(device) || !State().devices[static_cast<std::size_t>(device)].opens)
        return false;
    ++State().openCounts[static_cast<std::size_t>(device)];
    return true;
}

// A close without a matching open is ignored, so the count never drops below zero.
void CloseMixerDevice(int device) {
    if (!ValidDevice(device)) return;
    int& count = State().openCounts[static_cast<std::size_t>(device)];
    if (count > 0) --count;
}

std::string PreferredPlaybackDevice() {
    return State().preferred;
}

// Values beyond the line's channels are left untouched.
void ReadLineVolume(MixerLine line, std::span<std::uint32_t> values) {
    LineState& state = Line(line);
    for (std::size_t i = 0; i < values.size() && i < state.volume.size(); ++i)
        values[i] = state.volume[i].load();
}

void WriteLineVolume(MixerLine line, std::uint32_t value) {
    value = std::min(value, kMixerControlMax);
    for (auto& channel : Line(line).volume)
        channel.store(value);
}

bool ReadLineMute(MixerLine line) {
    return Line(line).muted.load();
}

void WriteLineMute(MixerLine line, bool muted) {
    Line(line).muted.store(muted);
}

// A volume of 32768 gives 32768 / 65535, about 0.5. Muting returns zeros but leaves the stored
// volumes alone, so unmuting brings the old level back.
std::array<float, kMixerMaxChannels> LineGains(MixerLine line) {
    LineState& state = Line(line);
    std::array<float, kMixerMaxChannels> gains{};
    if (state.muted.load()) return gains;
    for (std::size_t i = 0; i < gains.size(); ++i)
        gains[i] =
            static_cast<float>(state.volume[i].load()) / static_cast<float>(kMixerControlMax);
    return gains;
}

void ScriptMixerDevices(std::vector<MixerDeviceInfo> devices) {
    // The counts are sized before the move, which would leave `devices` without a dependable size.
    // Opens of the earlier devices are forgotten.
    State().openCounts.assign(devices.size(), 0);
    State().devices = std::move(devices);
}

void ScriptPreferredPlaybackDevice(std::string_view name) {
    State().preferred = std::string(name);
}

void SetLineChannelVolume(MixerLine line, int channel, std::uint32_t value) {
    if (channel < 0 || channel >= kMixerMaxChannels) return;
    Line(line).volume[static_cast<std::size_t>(channel)].store(std::min(value, kMixerControlMax));
}

// Counts devices, not opens: counts of 2, 0 and 1 give 2.
int OpenMixerDeviceCount() {
    int open = 0;
    for (int count : State().openCounts)
        open += count > 0 ? 1 : 0;
    return open;
}

void ResetMixer() {
    ScriptMixerDevices({ProgramMixerDevice()});
    State().preferred.clear();
    for (MixerLine line : {MixerLine::CompactDisc, MixerLine::WaveOut}) {
        WriteLineVolume(line, kMixerControlMax);
        WriteLineMute(line, false);
    }
}

}  // namespace nv7::platform

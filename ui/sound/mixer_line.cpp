/*
 * Keeps one mixer device open for all CMixerLine objects and converts between the caller's volume
 * scale and the control's. The shared state counts the living objects: the first one searches for
 * a device and opens it, the last one closes it. An object then looks for its line among the
 * sources of the chosen destination and records in its flags which controls that line has. Volume
 * and mute calls check those flags and the open device first, so an object whose open or selection
 * failed can still be used and simply does nothing.
 */
#include "ui/sound/mixer_line.h"

#include <algorithm>
#include <array>
#include <optional>

namespace nv7 {
namespace {

using platform::MixerDestinationInfo;
using platform::MixerDeviceInfo;
using platform::MixerSourceInfo;

// The preferred device's name is read into a buffer of this size.
constexpr std::size_t kPreferredNameLimit = 1024;

// One per program: the mixer every CMixerLine shares.
struct SharedMixer {
    // Living CMixerLine objects, including those whose open failed.
    int openCount = 0;
    // Objects that found at least one control on their line; while this is above 0,
    // SelectMixerDevice refuses to change the device.
    int selectedLines = 0;
    int deviceCount = 0;
    int device = -1;  // the open device, -1 when closed
    MixerDeviceInfo caps;
    // The destination whose sources SelectLine searches and whose channel count GetVolume uses.
    MixerDestinationInfo destination;
    std::optional<MixerSourceInfo> selected;  // the most recently selected source line
};

SharedMixer& Shared() {
    static SharedMixer mixer;
    return mixer;
}

// How the steps of the open report a failure to the open itself.
struct MixerOpenFailure {};

bool IsPlaybackDestination(const MixerDestinationInfo& d) {
    return d.active && !d.disconnected && !d.isSource && d.speakers;
}

// The device and destination chosen by the open's search; throws when a device's capabilities
// cannot be read or none is chosen.
std::pair<int, MixerDestinationInfo> ChooseDevice(const std::string& preferred) {
    const int count = platform::MixerDeviceCount();
    for (int n = 0; n < count; ++n) {
        MixerDeviceInfo info;
        // Unreadable capabilities end the whole search, while a device that merely will not open
        // is passed over.
        if (!platform::ReadMixerDevice(n, info)) throw MixerOpenFailure{};
        if (!platform::OpenMixerDevice(n)) continue;
        std::optional<MixerDestinationInfo> chosen;
        for (const MixerDestinationInfo& d : info.destinations) {
            if (!IsPlaybackDestination(d)) continue;
            // An empty preference matches the first source.
            const bool match = std::any_of(d.sources.begin(), d.sources.end(), [&](const auto& s) {
                // The preference has to be a prefix of the source's target name: "Speak" matches
                // "Speakers", but not the other way round. A preference cut to the buffer's size
                // can therefore still match the full name.
                return s.targetName.compare(0, preferred.size(), preferred) == 0 &&
                       s.targetName.size() >= preferred.size();
            });
            if (match) {
                chosen = d;
                break;
            }
        }
        // The device was opened only as a test. It is closed whether or not it matched, and
        // OpenSharedMixer opens the chosen one again.
        platform::CloseMixerDevice(n);
        if (chosen) return {n, *chosen};
    }
    throw MixerOpenFailure{};
}

// Opens the shared mixer for one more object; false when it is not open.
bool OpenSharedMixer() {
    SharedMixer& m = Shared();
    // Only the first object tries to open a device. Later ones get true without a look at the
    // device, which is why SelectLine asks IsMixerOpen itself.
    if (m.openCount++ > 0) return true;
    if (m.device >= 0) {  // chosen by SelectMixerDevice while no object held the mixer
        platform::CloseMixerDevice(m.device);
        m.device = -1;
    }
    try {
        m.deviceCount = platform::MixerDeviceCount();
        if (m.deviceCount <= 0) throw MixerOpenFailure{};
        std::string preferred = platform::PreferredPlaybackDevice();
        if (preferred.size() >= kPreferredNameLimit) preferred.resize(kPreferredNameLimit - 1);
        auto [device, destination] = ChooseDevice(preferred);
        MixerDeviceInfo caps;
        if (!platform::ReadMixerDevice(device, caps)) throw MixerOpenFailure{};
        if (!platform::OpenMixerDevice(device)) throw MixerOpenFailure{};
        // Stored only after the last step that can throw, so a failed open leaves the device at -1
        // and IsMixerOpen answers 0.
        m.caps = std::move(caps);
        m.destination = std::move(destination);
        m.device = device;
        return true;
    } catch (const MixerOpenFailure&) {
        // The count stays raised: later objects see no open mixer until every object is gone.
        return false;
    }
}

void CloseSharedMixer() {
    SharedMixer& m = Shared();
    if (m.openCount > 0) --m.openCount;
    if (m.openCount == 0 && m.device >= 0) {
        platform::CloseMixerDevice(m.device);
        m.device = -1;
        m.selected.reset();
    }
}

}  // namespace

CMixerLine::CMixerLine(platform::MixerLine type) {
    if (OpenSharedMixer()) SelectLine(type);
}

CMixerLine::CMixerLine() {
    OpenSharedMixer();
}

CMixerLine::~CMixerLine() {
    // The flags are nonzero exactly when SelectLine counted this object, so the count drops once
    // for each raise.
    if (flags_ != 0) {
        --Shared().selectedLines;
        flags_ = 0;
    }
    CloseSharedMixer();
}

int CMixerLine::IsMixerOpen() {
    return Shared().deviceCount > 0 && Shared().device >= 0 ? 1 : 0;
}

void CMixerLine::SelectLine(platform::MixerLine type) {
    SharedMixer& m = Shared();
    if (!IsMixerOpen() || m.destination.sources.empty()) return;
    // The first source of the wanted type wins. Without one the flags stay 0 and the object is not
    // counted as holding a line.
    for (const MixerSourceInfo& source : m.destination.sources) {
        if (source.line != type) continue;
        m.selected = source;
        line_ = type;
        if (source.hasVolume) flags_ |= kHasVolume;
        if (source.hasMute) flags_ |= kHasMute;
        if (flags_ != 0) ++m.selectedLines;
        return;
    }
}

void CMixerLine::SetRange(int minimum, int maximum) {
    minimum_ = minimum;
    maximum_ = maximum;
}

int CMixerLine::GetVolume() const {
    if (!HasVolumeControl() || !IsMixerOpen()) return 0;
    // A control of several channels reads one value per channel of the destination; the louder
    // channel counts.
    const int channels = std::clamp(Shared().destination.channels, 1, platform::kMixerMaxChannels);
    // Starts at zero, so a channel the read leaves untouched cannot raise the maximum.
    std::array<std::uint32_t, platform::kMixerMaxChannels> values{};
    platform::ReadLineVolume(line_, std::span(values.data(), static_cast<std::size_t>(channels)));
    const std::uint64_t v = *std::max_element(values.begin(), values.begin() + channels);
    const std::uint64_t span = platform::kMixerControlMax - platform::kMixerControlMin;
    const std::int64_t scale = static_cast<std::int64_t>(maximum_) - minimum_;
    if (scale <= 0) return minimum_;
    // Adding half the span rounds to the nearest step. On a scale of 0 to 100 a control value of
    // 32768 gives (3276800 + 32767) / 65535 = 50. The product is taken in 64 bits because a wide
    // scale would overflow 32.
    const std::uint64_t level =
        (v - platform::kMixerControlMin) * static_cast<std::uint64_t>(scale) + span / 2;
    return static_cast<int>(minimum_ + static_cast<std::int64_t>(level / span));
}

void CMixerLine::SetVolume(int level) {
    if (!HasVolumeControl() || !IsMixerOpen()) return;
    const std::int64_t scale = static_cast<std::int64_t>(maximum_) - minimum_;
    std::uint32_t value = platform::kMixerControlMin;
    // An empty or reversed scale skips the division and writes the control's minimum. Otherwise
    // the rounding mirrors GetVolume: level 50 of 0 to 100 gives (3276750 + 50) / 100 = 32768,
    // which reads back as 50.
    if (scale > 0) {
        const std::int64_t at = std::clamp<std::int64_t>(level, minimum_, maximum_) - minimum_;
        const std::uint64_t span = platform::kMixerControlMax - platform::kMixerControlMin;
        value = platform::kMixerControlMin +
                static_cast<std::uint32_t>((span * static_cast<std::uint64_t>(at) +
                                            static_cast<std::uint64_t>(scale) / 2) /
                                           static_cast<std::uint64_t>(scale));
    }
    platform::WriteLineVolume(line_, value);
}

int CMixerLine::GetMute() const {
    if (!HasMuteControl() || !IsMixerOpen()) return 0;
    return platform::ReadLineMute(line_) ? 1 : 0;
}

void CMixerLine::SetMute(int on) {
    if (!HasMuteControl() || !IsMixerOpen()) return;
    platform::WriteLineMute(line_, on != 0);
}

std::vector<std::string> ListMixerNames() {
    std::vector<std::string> names;
    if (!CMixerLine::IsMixerOpen()) return names;
    const int count = platform::MixerDeviceCount();
    for (int n = 0; n < count; ++n) {
        MixerDeviceInfo info;
        if (!platform::ReadMixerDevice(n, info)) continue;
        // Devices without a playback destination are left out, so a position in this list can
        // differ from the n of SelectMixerDevice, which counts them.
        if (std::any_of(info.destinations.begin(), info.destinations.end(), IsPlaybackDestination))
            names.push_back(info.name);
    }
    return names;
}

int SelectMixerDevice(int n) {
    SharedMixer& m = Shared();
    // A selected line belongs to the device now open, so the device must not change under the
    // object holding it.
    if (m.selectedLines > 0) return 0;
    // The old device is closed before n is looked up; when n is out of range or the new device
    // will not open, the mixer stays closed.
    if (m.device >= 0) {
        platform::CloseMixerDevice(m.device);
        m.device = -1;
    }
    const int count = platform::MixerDeviceCount();
    for (int device = 0, readable = 0; device < count; ++device) {
        MixerDeviceInfo info;
        if (!platform::ReadMixerDevice(device, info)) continue;
        // Counts readable devices only: if device 1 of 0, 1 and 2 cannot be read, n = 1 means
        // device 2. A negative n matches none.
        if (readable++ != n) continue;
        if (!platform::OpenMixerDevice(device)) return 0;
        const auto d =
            std::find_if(info.destinations.begin(), info.destinations.end(), IsPlaybackDestination);
        // A device without a playback destination is still accepted, with a default destination in
        // place of a real one. The copy has to come before info is moved from, since d points into
        // it.
        m.destination = d != info.destinations.end() ? *d : MixerDestinationInfo{};
        m.caps = std::move(info);
        m.deviceCount = count;
        m.device = device;
        return 1;
    }
    return 0;
}

}  // namespace nv7

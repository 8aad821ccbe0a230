#pragma once
// Mixer volumes. The game sets music and effect loudness on the mixer's lines rather than on the
// sounds: the CD line carries the music volume, the wave line the effect volume. A CMixerLine is
// a short-lived object that opens the shared mixer, selects one source line of its speakers
// destination and reads or writes the line's volume and mute on a scale the caller chooses.
//
// The shared mixer opens with the first object and closes with the last. Opening it looks
// through the mixer devices for one whose active speakers destination has a source feeding the
// user's preferred playback device (any source when there is no preference). Nothing here shows
// a message: every failure makes the open, the selection or the control do nothing, and reads
// give 0.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/mixer.h"

namespace nv7 {

class CMixerLine {
public:
    // Opens the shared mixer and, when that succeeds, selects the source line of that type.
    explicit CMixerLine(platform::MixerLine type);
    // Only opens the shared mixer.
    CMixerLine();
    ~CMixerLine();
    CMixerLine(const CMixerLine&) = delete;
    CMixerLine& operator=(const CMixerLine&) = delete;

    // 1 when there are mixer devices and the shared mixer is open.
    static int IsMixerOpen();
    // Whether this object found the line's volume and mute controls.
    bool HasVolumeControl() const { return (flags_ & kHasVolume) != 0; }
    bool HasMuteControl() const { return (flags_ & kHasMute) != 0; }

    // The caller's scale; until set, the control's own (0..65535).
    void SetRange(int minimum, int maximum);
    // The louder channel's level on the caller's scale, to the nearest value; 0 without a volume
    // control.
    int GetVolume() const;
    // Clamps `level` to the scale and sets every channel to it.
    void SetVolume(int level);
    // 1 when muted; 0 without a mute control.
    int GetMute() const;
    void SetMute(int on);

private:
    static constexpr std::uint32_t kHasVolume = 1;
    static constexpr std::uint32_t kHasMute = 2;

    void SelectLine(platform::MixerLine type);

    std::uint32_t flags_ = 0;
    platform::MixerLine line_ = platform::MixerLine::WaveOut;
    int minimum_ = static_cast<int>(platform::kMixerControlMin);
    int maximum_ = static_cast<int>(platform::kMixerControlMax);
};

// The names of the mixer devices that have an active, connected speakers destination; empty when
// no mixer is open.
std::vector<std::string> ListMixerNames();
// While no line is selected, the shared mixer becomes the n-th device (counting those whose
// capabilities can be read); 1 when it opened.
int SelectMixerDevice(int n);

}  // namespace nv7

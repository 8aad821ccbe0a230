#pragma once
// Inside the platform layer: the one mixer of the program and what drives it. With a sound device
// (the real implementation) the device's callback renders the mixer on the audio thread, and the
// program's thread holds the device's lock while it touches the mixer. Without one (the headless
// implementation, or a machine whose device would not open) the mixer is advanced on the clock
// (platform/clock.h) each time it is touched, so voices end, loop and fade in time, silently.

#include <cstdint>
#include <memory>

#include "platform/audio/audio_mixer.h"

namespace nv7::platform::detail {

// The rate the mixer runs at; the device converts to its own.
inline constexpr int kMixerRate = 44100;

class AudioDeviceBackend {
public:
    virtual ~AudioDeviceBackend() = default;
    // Opens the device with a callback that renders `mixer`; false when there is none.
    virtual bool Open(AudioMixer& mixer) = 0;
    virtual void Close() = 0;
    virtual void Lock() = 0;
    virtual void Unlock() = 0;
};

std::unique_ptr<AudioDeviceBackend> MakeSdlAudioBackend();

// The CD service closes its disc and forgets a scripted failure (with the headless reset).
void ResetCdAudio();

class AudioOutput {
public:
    static AudioOutput& Get();
    ~AudioOutput();

    // A user of the output (the sound service, the CD service). True when a device plays the
    // mixer (headless: always, silently); false leaves the mixer on the clock.
    bool Acquire();
    // The last user gone closes the device and empties the mixer.
    void Release();

    // The mixer, caught up with the clock or locked against the audio thread while it lives.
    class Access {
    public:
        explicit Access(AudioOutput& output);
        ~Access();
        Access(const Access&) = delete;
        Access& operator=(const Access&) = delete;
        AudioMixer& operator*() const { return output_.mixer_; }
        AudioMixer* operator->() const { return &output_.mixer_; }

    private:
        AudioOutput& output_;
        bool locked_ = false;
    };
    Access Mixer() { return Access(*this); }

    void SetHeadless(bool headless);
    bool IsHeadless() const { return headless_; }
    // No users, no device, an empty mixer.
    void Reset();

private:
    AudioOutput();
    void CatchUp();
    void CloseDevice();

    AudioMixer mixer_{kMixerRate};
    std::unique_ptr<AudioDeviceBackend> backend_;
    bool headless_ = false;
    bool deviceOpen_ = false;
    bool deviceRenders_ = false;  // the real device's callback runs the mixer
    int users_ = 0;
    std::uint32_t lastTick_ = 0;
    std::uint64_t pendingMilliFrames_ = 0;  // rate x milliseconds not yet turned into frames
};

}  // namespace nv7::platform::detail

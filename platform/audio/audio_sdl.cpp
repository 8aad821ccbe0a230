// The real sound device: an SDL audio device of 16-bit stereo at the mixer's rate (SDL converts
// to what the hardware takes), whose callback renders the mixer through the mixer lines' gains.
// It runs under SDL's dummy driver too, where the callback keeps time without a sound card.
#include <SDL.h>

#include <cstdio>
#include <span>

#include "platform/audio/audio_output.h"

namespace nv7::platform::detail {
namespace {

class SdlAudioBackend final : public AudioDeviceBackend {
public:
    ~SdlAudioBackend() override { Close(); }

    bool Open(AudioMixer& mixer) override {
        if (device_ != 0) return true;
        if (SDL_WasInit(SDL_INIT_AUDIO) == 0 && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            std::fprintf(stderr, "SDL audio: %s\n", SDL_GetError());
            return false;
        }
        SDL_AudioSpec want{};
        want.freq = kMixerRate;
        want.format = AUDIO_S16SYS;
        want.channels = 2;
        want.samples = 1024;
        want.callback = Callback;
        want.userdata = &mixer;
        SDL_AudioSpec have{};
        device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        if (device_ == 0) {
            std::fprintf(stderr, "SDL audio device: %s\n", SDL_GetError());
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        SDL_PauseAudioDevice(device_, 0);
        return true;
    }

    void Close() override {
        if (device_ == 0) return;
        SDL_CloseAudioDevice(device_);
        device_ = 0;
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    void Lock() override {
        if (device_ != 0) SDL_LockAudioDevice(device_);
    }
    void Unlock() override {
        if (device_ != 0) SDL_UnlockAudioDevice(device_);
    }

private:
    // On the audio thread, with the device locked.
    static void SDLCALL Callback(void* userdata, Uint8* stream, int length) {
        auto& mixer = *static_cast<AudioMixer*>(userdata);
        for (MixerLine line : {MixerLine::CompactDisc, MixerLine::WaveOut})
            mixer.SetLineGains(line, LineGains(line));
        mixer.Render(std::span(reinterpret_cast<std::int16_t*>(stream),
                               static_cast<std::size_t>(length) / sizeof(std::int16_t)));
    }

    SDL_AudioDeviceID device_ = 0;
};

}  // namespace

std::unique_ptr<AudioDeviceBackend> MakeSdlAudioBackend() {
    return std::make_unique<SdlAudioBackend>();
}

}  // namespace nv7::platform::detail

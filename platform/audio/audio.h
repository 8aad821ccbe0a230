#pragma once
// Sounds played from memory: the engine hands over the bytes of a WAV entry (platform/
// audio_wave.h says which) and gets a sound it can play once or looping, at a level in 1/100 dB,
// stop at once or fade out, pause, and follow with another sound. The sounds of the wave line
// are the sound effects; music from the music archive plays on the CD line, so that the music
// volume governs it as it governs a disc.
//
// Two implementations are chosen at run time: the real one (an SDL audio device; it also runs
// under SDL's dummy driver) and a headless one for tests, which is silent but plays every voice
// on the clock (platform/clock.h), so a fake clock decides when sounds end, loop and fade.

#include <cstdint>
#include <span>
#include <vector>

#include "platform/audio/audio_mixer.h"
#include "platform/audio/mixer.h"

namespace nv7::platform {

using SoundHandle = std::uint32_t;  // 0 is no sound

// Starts the sound device; false when the system has none that opens.
bool OpenAudioDevice();
// Frees every sound and ends the device.
void CloseAudioDevice();
bool AudioDeviceOpen();

// A sound made from a copy of `wave`, stopped, at full level; 0 when the device is not open, the
// bytes are not a sound the mixer plays, or every voice is taken. `tag` is reported while it
// plays.
SoundHandle OpenSound(std::span<const std::uint8_t> wave, MixerLine line = MixerLine::WaveOut,
                      int tag = 0);
void CloseSound(SoundHandle sound);
// Plays from the start.
void PlaySound(SoundHandle sound, bool loop);
// Nonzero while playing, fading out or paused.
bool IsSoundPlaying(SoundHandle sound);
void SetSoundLevel(SoundHandle sound, int level);
// The level now (falling while it fades); kLevelSilent for no sound.
int SoundLevel(SoundHandle sound);
// 0 stops at once; a positive value fades the sound out, its level falling by that many
// 1/100 dB a second, and it ends by itself at kLevelSilent.
void StopSound(SoundHandle sound, int fadePerSecond);
void PauseSound(SoundHandle sound, bool paused);
// `wave` follows the sound now playing when it ends (its pass, when it loops); false when the
// bytes are not a sound. A stopped sound starts it at once.
bool ChainSound(SoundHandle sound, std::span<const std::uint8_t> wave, bool loop, int tag);
// The voice's report; nothing for no sound.
std::optional<VoiceState> SoundState(SoundHandle sound);
// The fade rate that brings a sound at full level to silence in `milliseconds`.
int FadeRateForDuration(std::uint32_t milliseconds);

// --- Choosing the implementation (the real one is the default) ----------------------------

// Switching closes every sound and device of the other implementation.
void UseHeadlessAudio();
void UseRealAudio();
bool IsHeadlessAudio();

// --- Headless control, for tests -----------------------------------------------------------

// The next device to open fails, as on a system without sound.
void ScriptAudioDeviceFailure();
// Every voice of the mixer (the CD's track included).
std::vector<VoiceState> MixerVoices();
// No device, no sounds, no disc, no scripted failure.
void ResetHeadlessAudio();

}  // namespace nv7::platform

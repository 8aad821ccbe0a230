#pragma once
// The sound manager: music and sound effects.
//
// Music is a track of the game disc (platform/audio/cd_audio.h) or, when the disc is not there, entry
// track - 1 of the music archive BGM.nv7, which the music operations treat as they treat a disc
// track: it is stopped, paused, queued and restarted with them and reports its position. Sound
// effects are the entries of SE.nv7 (entry = effect id), played on eight channels. Loudness is
// not set on the sounds: the music volume of the system data drives the mixer's CD line and the
// effect volume its wave line (ui/sound/mixer_line.h); the levels the lines had at the start are
// saved and restored at the end. Music and effects honour the system data's on/off switches.
//
// Track 27 means no music and effect 79 a free channel. A missing pack or entry plays nothing and
// says nothing.

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/audio/audio.h"
#include "platform/audio/mixer.h"

namespace nv7 {

// Effects that loop when played in mode 2: ids 58 and above except 71 and 76 (base edition: 59
// and above).
bool IsLoopedEffect(int id);

class CSoundManager {
public:
    static constexpr int kNoTrack = 27;
    static constexpr int kNoEffect = 79;
    static constexpr int kChannelCount = 8;
    // The fade with which looping effects are let go, in 1/100 dB a second.
    static constexpr int kLoopFade = 6553;
    // A sound whose level has fallen this far has faded out; its channel may be taken.
    static constexpr int kFadedOutLevel = -5000;
    // How long a hard stop waits for a fading sound to end.
    static constexpr std::uint32_t kStopWaitLimit = 1000;

    // Start's results.
    static constexpr int kStarted = 0;
    static constexpr int kNoSoundDevice =
        1;  // effects unavailable; the caller asks whether to go on
    static constexpr int kNoCdAudio = 2;

    // Saves the CD and wave lines' levels and mute states and unmutes them, starts CD audio and
    // opens the disc of that label, and starts the sound device.
    int Start(int flags, std::string_view discLabel);
    // Ends CD audio and the sound device and puts the lines back as Start found them.
    void Stop();

    // --- Music (tracks 1 up) ---
    // Plays `track` in place of the current music. Nothing (0) when `restart` is 0 and it is
    // the current track; with music off it becomes the current track but nothing plays. 1 when
    // it started.
    int PlayMusic(int track, int restart, int loop);
    // With no music playing, plays `track` looping (0). 1 when it is already the queued track.
    // Else it becomes the current and queued track and follows the one playing, looping when
    // `flag` is nonzero; the result says whether it could be queued.
    int QueueMusic(int track, int flag);
    // Stops the music, fading over `flag` milliseconds when it is positive; the current and
    // queued tracks become none. Returns 27.
    int StopMusic(int flag);
    // Nesting: the music pauses on the first pause and resumes when every pause was undone.
    int PauseMusic();
    int ResumeMusic();
    // 1 while music plays (not while paused).
    int IsCdPlaying() const;
    // While music plays: its track and position in minutes, seconds and 1/75 s frames (any
    // pointer may be null); 1 when read, else 0.
    int GetPlayingTrack(int* track, int* minutes, int* seconds, int* frames) const;
    // The CD line on the scale 0..7 := the system data's music volume.
    void ApplyMusicVolume();
    // n x the CD line's saved level / 10000; 0 for n <= 0.
    int ScaleByMusicLevel(int n) const;

    // --- Effects ---
    // Mode 1 loops, mode 2 loops the effects IsLoopedEffect names, any other mode plays once.
    // `forceNew` takes a fresh channel and loads the effect again.
    void PlayEffect(int id, int mode, int forceNew);
    // Stops the channel holding `id`, fading at `fade` 1/100 dB a second when positive.
    void StopEffect(int id, int fade);
    void StopAllEffects();
    void FadeOutLoopingEffects();
    // Lets the playing looping effects fade out, remembering them; resuming plays exactly those
    // again, looping.
    void SuspendLoopingEffects();
    void ResumeSuspendedEffects();
    int IsEffectPlaying(int id) const;
    // The wave line on the scale 0..7 := the system data's effect volume.
    void ApplyEffectVolume();
    int ScaleByEffectLevel(int n) const;

    // Whether the mixer has the line.
    static int HasCdLine();
    static int HasWaveLine();

    // --- What it holds (for the options and for tests) ---
    int GetCdHandle() const { return cd_; }
    bool HasSoundDevice() const { return device_; }
    int GetCurrentTrack() const { return current_; }
    int GetQueuedTrack() const { return queued_; }
    int GetPauseCount() const { return pauseCount_; }
    platform::SoundHandle GetArchiveMusic() const { return archiveMusic_; }
    int GetChannelEffect(int channel) const;
    platform::SoundHandle GetChannelSound(int channel) const;
    bool IsChannelLooping(int channel) const;
    bool IsChannelSuspended(int channel) const;

private:
    struct Channel {
        platform::SoundHandle sound = 0;
        int effect = kNoEffect;
        bool started = false;
        bool loop = false;
        bool suspended = false;
        bool fading = false;
    };
    struct SavedLine {
        int volume = 10000;  // on the scale 0..10000
        int mute = 0;
    };

    static void SaveLine(platform::MixerLine line, SavedLine& saved);
    static void RestoreLine(platform::MixerLine line, const SavedLine& saved);
    static void SetLineVolume(platform::MixerLine line, int volume);
    static int ScaleByLevel(int n, const SavedLine& saved);
    bool UsesDisc() const;
    int PlayArchiveMusic(int track, int loop);
    Channel* ChannelHolding(int id);
    const Channel* ChannelHolding(int id) const;
    Channel* ChooseChannel(int id, bool forceNew);
    void StopChannel(Channel& channel, int fade);
    void CloseChannel(Channel& channel);
    const Channel* At(int channel) const;

    int cd_ = -1;
    bool device_ = false;
    platform::SoundHandle archiveMusic_ = 0;
    int current_ = kNoTrack;
    int queued_ = kNoTrack;
    int pauseCount_ = 0;
    std::array<Channel, kChannelCount> channels_{};
    SavedLine savedCd_;
    SavedLine savedWave_;
};

// The program's one sound manager.
CSoundManager& SoundManager();

// The start-up's sound step: starts the sound manager with the edition's disc label and says
// what failed. False when the program must end: the user declined to go on without effects, or
// CD audio or sound did not start at all.
bool StartProgramSound();

}  // namespace nv7

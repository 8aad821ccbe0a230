/*
 * Plays music and up to eight sound effects at once, and sets loudness on two mixer lines instead
 * of on the sounds. Playing, queuing, pausing and asking for the position go to the disc while cd_
 * holds one, otherwise to the single archive sound in archiveMusic_. An effect first gets a place
 * in channels_ from ChooseChannel, and its bytes are read from the pack only when that channel
 * does not already hold them. Start has to come first: it opens the device that archive music and
 * effects need, and saves the line levels that Stop puts back and the scaling functions read.
 */
#include "ui/sound/sound_manager.h"

#include <algorithm>
#include <vector>

#include "core/lw2.h"
#include "edition/edition.h"
#include "platform/audio/cd_audio.h"
#include "platform/clock.h"
#include "platform/message_box.h"
#include "ui/sound/mixer_line.h"
#include "world/save/system_data.h"

namespace nv7 {
namespace {

using platform::MixerLine;

constexpr std::string_view kMusicPack = "BGM.nv7";
constexpr std::string_view kEffectPack = "SE.nv7";
// The saved levels are kept on this scale, the system data's volumes on 0..7.
constexpr int kSavedScale = 10000;
constexpr int kVolumeScale = 7;

// A loaded sound plays from its start at full level.
void PlayLoaded(platform::SoundHandle sound, bool loop) {
    // Zero means no sound, so the result of a failed open can be passed in unchecked.
    if (sound == 0) return;
    // A channel's sound can be reused after a fade has lowered it, so the level is raised again
    // before playing.
    platform::SetSoundLevel(sound, platform::kLevelFull);
    platform::PlaySound(sound, loop);
}

}  // namespace

bool IsLoopedEffect(int id) {
    // The two rules differ in three ids: 58 plays once in the base edition and loops elsewhere,
    // while 71 and 76 loop in the base edition and play once elsewhere.
    if constexpr (edition::kIsBase) return id >= 59;
    return id >= 58 && id != 71 && id != 76;
}

// --- Start and end ------------------------------------------------------------------------

void CSoundManager::SaveLine(MixerLine line, SavedLine& saved) {
    CMixerLine mixer(line);
    // A line that does not open leaves `saved` as it was; with the defaults of 10000 and unmuted,
    // ScaleByLevel then returns n unchanged.
    if (!mixer.IsMixerOpen()) return;
    mixer.SetRange(0, kSavedScale);
    saved.volume = mixer.GetVolume();
    saved.mute = mixer.GetMute();
    // Unmuting comes after the mute state is read, or RestoreLine would have only the unmuted
    // state to put back.
    mixer.SetMute(0);
}

void CSoundManager::RestoreLine(MixerLine line, const SavedLine& saved) {
    CMixerLine mixer(line);
    if (!mixer.IsMixerOpen()) return;
    // This is a newly opened mixer line, so it needs the scale SaveLine used before the saved
    // number means the same level.
    mixer.SetRange(0, kSavedScale);
    mixer.SetVolume(saved.volume);
    mixer.SetMute(saved.mute);
}

int CSoundManager::Start(int /*flags*/, std::string_view discLabel) {
    // Both lines are saved before the first early return, so Stop has levels to restore even when
    // Start answers kNoCdAudio.
    SaveLine(MixerLine::CompactDisc, savedCd_);
    SaveLine(MixerLine::WaveOut, savedWave_);
    if (!platform::CdAudioInitialize()) return kNoCdAudio;
    // A missing disc is no failure: cd_ is then kNoDisc and the music comes from the archive.
    cd_ = platform::CdAudioOpen(discLabel);
    if (device_) return kStarted;
    device_ = platform::OpenAudioDevice();
    return device_ ? kStarted : kNoSoundDevice;
}

void CSoundManager::Stop() {
    platform::CdAudioClose(cd_);
    platform::CdAudioTerminate();
    cd_ = platform::kNoDisc;
    // The channels are closed while the device is still open; once it has freed its sounds, their
    // handles would be stale.
    for (Channel& channel : channels_)
        CloseChannel(channel);
    // Ending the device frees the music sound with the rest.
    if (device_) platform::CloseAudioDevice();
    device_ = false;
    archiveMusic_ = 0;
    current_ = queued_ = kNoTrack;
    // Nothing is left to resume: a later start begins unpaused.
    pauseCount_ = 0;
    RestoreLine(MixerLine::CompactDisc, savedCd_);
    RestoreLine(MixerLine::WaveOut, savedWave_);
}

// --- Music ---------------------------------------------------------------------------------

bool CSoundManager::UsesDisc() const {
    return cd_ != platform::kNoDisc;
}

int CSoundManager::PlayArchiveMusic(int track, int loop) {
    // The previous piece goes even when the new one cannot be read.
    platform::CloseSound(archiveMusic_);
    archiveMusic_ = 0;
    if (!device_ || track < 1) return 0;
    LW2 pack(kMusicPack);
    if (!pack.IsOpen()) return 0;
    // Tracks count from 1 and entries from 0, so track 1 is entry 0.
    const std::vector<std::uint8_t> bytes = pack.ReadEntry(track - 1);
    if (bytes.empty()) return 0;
    // Opened on the CD line, the piece follows the music volume just as a disc track does. The
    // track number goes along as the sound's tag, from which GetPlayingTrack later gets its
    // position.
    archiveMusic_ = platform::OpenSound(bytes, MixerLine::CompactDisc, track);
    PlayLoaded(archiveMusic_, loop != 0);
    return archiveMusic_ != 0 ? 1 : 0;
}

int CSoundManager::PlayMusic(int track, int restart, int loop) {
    ApplyMusicVolume();
    // With music switched off the track still becomes current below, so asking for it again after
    // switching music on needs a nonzero `restart` to be heard.
    if (restart == 0 && track == current_) return 0;
    StopMusic(0);
    // Must follow StopMusic, which sets current_ to kNoTrack.
    current_ = track;
    if (!GetSystemData().IsMusicOn()) return 0;
    if (UsesDisc()) return platform::CdAudioPlayTrack(cd_, track, loop != 0) ? 1 : 0;
    return PlayArchiveMusic(track, loop);
}

int CSoundManager::QueueMusic(int track, int flag) {
    if (!IsCdPlaying()) {
        PlayMusic(track, 0, 1);
        return 0;
    }
    if (track == queued_) return 1;
    // The new track counts as current while the earlier one is still sounding, so PlayMusic for it
    // with `restart` 0 leaves the queue alone.
    current_ = queued_ = track;
    if (UsesDisc()) return platform::CdAudioNextPlayTrack(cd_, track, flag != 0) ? 1 : 0;
    if (track < 1) return 0;
    LW2 pack(kMusicPack);
    const std::vector<std::uint8_t> bytes = pack.ReadEntry(track - 1);
    // The next piece is chained to the sound already playing and archiveMusic_ keeps its handle,
    // through which later pauses and stops go.
    return platform::ChainSound(archiveMusic_, bytes, flag != 0, track) ? 1 : 0;
}

int CSoundManager::StopMusic(int flag) {
    // Zero and negative values stop at once. The disc takes the fade as a duration but the archive
    // sound as a rate, hence the conversion below.
    const std::uint32_t fade = flag > 0 ? static_cast<std::uint32_t>(flag) : 0;
    platform::CdAudioStop(cd_, fade);
    // The archive's piece is kept (a fade plays on) until the next piece replaces it.
    if (archiveMusic_ != 0)
        platform::StopSound(archiveMusic_, fade > 0 ? platform::FadeRateForDuration(fade) : 0);
    current_ = queued_ = kNoTrack;
    return kNoTrack;
}

int CSoundManager::PauseMusic() {
    // Only the step from 0 to 1 pauses. After two pauses the count is 2; the first resume lowers
    // it to 1 and does nothing, the second reaches 0 and lets the music go on.
    if (++pauseCount_ != 1) return 0;
    if (UsesDisc()) return platform::CdAudioPause(cd_) ? 1 : 0;
    if (archiveMusic_ == 0) return 0;
    platform::PauseSound(archiveMusic_, true);
    return 1;
}

int CSoundManager::ResumeMusic() {
    // A resume without a pause must not leave the count below zero, or the next pause would
    // not pause.
    if (pauseCount_ == 0 || --pauseCount_ != 0) return 0;
    if (UsesDisc()) return platform::CdAudioResume(cd_) ? 1 : 0;
    if (archiveMusic_ == 0) return 0;
    platform::PauseSound(archiveMusic_, false);
    return 1;
}

int CSoundManager::IsCdPlaying() const {
    if (UsesDisc()) return platform::CdAudioIsPlaying(cd_) ? 1 : 0;
    const auto state = platform::SoundState(archiveMusic_);
    return state && state->playing && !state->paused ? 1 : 0;
}

int CSoundManager::GetPlayingTrack(int* track, int* minutes, int* seconds, int* frames) const {
    // On a result of 0 none of the caller's variables is written.
    if (!IsCdPlaying()) return 0;
    platform::CdPlayPosition position;
    if (UsesDisc()) {
        if (!platform::CdAudioGetPlayingPos(cd_, position)) return 0;
    } else {
        const auto state = platform::SoundState(archiveMusic_);
        if (!state) return 0;
        // The archive sound's position is turned into the form a disc reports, so both sources
        // share the code below.
        position = platform::CdPositionAt(state->tag, state->position, state->rate);
    }
    // The packed position carries the track number in its low byte.
    if (track != nullptr) *track = static_cast<int>(position.Packed() & 0xFF);
    if (minutes != nullptr) *minutes = position.minutes;
    if (seconds != nullptr) *seconds = position.seconds;
    if (frames != nullptr) *frames = position.frames;
    return 1;
}

// --- Volumes -------------------------------------------------------------------------------

void CSoundManager::SetLineVolume(MixerLine line, int volume) {
    CMixerLine mixer(line);
    if (!mixer.IsMixerOpen()) return;
    // On this scale the system data's volumes can be passed on without conversion.
    mixer.SetRange(0, kVolumeScale);
    mixer.SetVolume(volume);
}

int CSoundManager::ScaleByLevel(int n, const SavedLine& saved) {
    if (n <= 0) return 0;
    // The product is formed in 64 bits, since n x 10000 passes the int range once n exceeds about
    // 214,000. With a saved level of 7500, n = 500 gives 375.
    return static_cast<int>(static_cast<std::int64_t>(n) * saved.volume / kSavedScale);
}

void CSoundManager::ApplyMusicVolume() {
    SetLineVolume(MixerLine::CompactDisc, GetSystemData().GetMusicVolume());
}

void CSoundManager::ApplyEffectVolume() {
    SetLineVolume(MixerLine::WaveOut, GetSystemData().GetSoundVolume());
}

int CSoundManager::ScaleByMusicLevel(int n) const {
    return ScaleByLevel(n, savedCd_);
}

int CSoundManager::ScaleByEffectLevel(int n) const {
    return ScaleByLevel(n, savedWave_);
}

int CSoundManager::HasCdLine() {
    CMixerLine mixer(MixerLine::CompactDisc);
    // A line may open and still have no volume control; only one with both counts.
    return mixer.IsMixerOpen() && mixer.HasVolumeControl() ? 1 : 0;
}

int CSoundManager::HasWaveLine() {
    CMixerLine mixer(MixerLine::WaveOut);
    return mixer.IsMixerOpen() && mixer.HasVolumeControl() ? 1 : 0;
}

// --- Effects -------------------------------------------------------------------------------

CSoundManager::Channel* CSoundManager::ChannelHolding(int id) {
    for (Channel& channel : channels_) {
        if (channel.effect == id) return &channel;
    }
    return nullptr;
}

const CSoundManager::Channel* CSoundManager::ChannelHolding(int id) const {
    // The cast is harmless because the search changes nothing, and the result becomes const again
    // on return.
    return const_cast<CSoundManager*>(this)->ChannelHolding(id);
}

void CSoundManager::CloseChannel(Channel& channel) {
    if (channel.sound == 0) return;
    platform::CloseSound(channel.sound);
    // The remaining flags are left alone; PlayEffect resets the whole channel when it takes it.
    channel.effect = kNoEffect;
    channel.sound = 0;
}

// The first stop of a started sound passes the fade on and clears `started`, so a later call
// reaches the second half. That half acts only when a hard stop (fade 0) meets a sound still
// fading. For example, StopAllEffects soon after FadeOutLoopingEffects cuts the fade short and
// waits for the sound to end.
void CSoundManager::StopChannel(Channel& channel, int fade) {
    if (channel.sound == 0) return;
    if (channel.started) {
        platform::StopSound(channel.sound, fade);
        channel.started = false;
        channel.fading = fade > 0;
        return;
    }
    // A second fade request ends here, so a fade under way is not begun again.
    if (fade != 0 || !channel.fading || !platform::IsSoundPlaying(channel.sound)) return;
    platform::StopSound(channel.sound, 0);
    channel.fading = false;
    const std::uint32_t start = platform::TickCount();
    // The wait has a limit so that a sound that keeps reporting itself as playing cannot hang the
    // program.
    while (platform::IsSoundPlaying(channel.sound) &&
           platform::TickCount() - start < kStopWaitLimit)
        platform::Sleep(1);
}

// Looks in order for the channel already holding the effect (skipped with forceNew), an idle
// channel, and a busy one that has faded out. A channel found by its id comes back with its sound
// still open, the others come back closed; PlayEffect tells from this whether it must load.
CSoundManager::Channel* CSoundManager::ChooseChannel(int id, bool forceNew) {
    Channel* channel = forceNew ? nullptr : ChannelHolding(id);
    if (channel != nullptr) return channel;
    for (Channel& c : channels_) {
        if (!platform::IsSoundPlaying(c.sound)) {
            // An idle channel may still hold the finished sound of an earlier effect. Sounds stay
            // loaded until their channel is needed, which lets a repeated effect start without
            // reading the pack.
            CloseChannel(c);
            return &c;
        }
    }
    // Every channel is busy: one whose sound has faded out may be taken.
    Channel* holder = ChannelHolding(id);
    // A holder can exist here only with forceNew, since otherwise it was returned at the top.
    if (holder != nullptr && platform::SoundLevel(holder->sound) <= kFadedOutLevel) return holder;
    for (Channel& c : channels_) {
        if (c.effect != kNoEffect && platform::SoundLevel(c.sound) <= kFadedOutLevel) {
            CloseChannel(c);
            return &c;
        }
    }
    return nullptr;
}

void CSoundManager::PlayEffect(int id, int mode, int forceNew) {
    if (!GetSystemData().IsSoundOn() || !device_ || id < 0) return;
    Channel* channel = ChooseChannel(id, forceNew != 0);
    if (channel == nullptr) return;  // dropped: all eight are busy
    const bool loop = mode == 1 || (mode == 2 && IsLoopedEffect(id));
    // The handle is carried over the reset, which clears `suspended` and `fading` left from the
    // channel's last use.
    const platform::SoundHandle held = channel->sound;
    *channel = Channel{};
    channel->sound = held;
    channel->started = true;
    channel->loop = loop;
    channel->effect = id;
    if (forceNew == 0 && channel->sound != 0) {
        PlayLoaded(channel->sound, loop);  // the same effect, already loaded
        return;
    }
    LW2 pack(kEffectPack);
    // Effect ids are entry numbers as they stand, unlike music tracks, which lie one above their
    // entry.
    if (pack.GetEntrySize(id) == 0) return;
    const std::vector<std::uint8_t> bytes = pack.ReadEntry(id);
    if (bytes.empty()) return;
    // Only forceNew can bring an open sound this far; it is closed once the new bytes have been
    // read.
    platform::CloseSound(channel->sound);
    channel->sound = platform::OpenSound(bytes, MixerLine::WaveOut);
    PlayLoaded(channel->sound, loop);
}

void CSoundManager::StopEffect(int id, int fade) {
    if (Channel* channel = ChannelHolding(id)) StopChannel(*channel, fade);
}

void CSoundManager::StopAllEffects() {
    for (Channel& channel : channels_) {
        if (channel.effect != kNoEffect && platform::IsSoundPlaying(channel.sound))
            StopChannel(channel, 0);
    }
}

void CSoundManager::FadeOutLoopingEffects() {
    for (Channel& channel : channels_) {
        if (channel.effect != kNoEffect && channel.loop && platform::IsSoundPlaying(channel.sound))
            StopChannel(channel, kLoopFade);
    }
}

void CSoundManager::SuspendLoopingEffects() {
    for (Channel& channel : channels_) {
        if (channel.effect != kNoEffect && channel.loop &&
            platform::IsSoundPlaying(channel.sound)) {
            channel.suspended = true;
            StopChannel(channel, kLoopFade);
        } else {
            // The flag is rewritten on every channel, so resuming brings back only what the latest
            // suspend found playing.
            channel.suspended = false;
        }
    }
}

void CSoundManager::ResumeSuspendedEffects() {
    for (const Channel& channel : channels_) {
        // Mode 1 keeps the loop whatever the id. Without forceNew the channel is found again by
        // its effect and its loaded sound restarts from the beginning; taking the channel also
        // clears `suspended`, so a second resume does not restart it.
        if (channel.suspended) PlayEffect(channel.effect, 1, 0);
    }
}

int CSoundManager::IsEffectPlaying(int id) const {
    for (const Channel& channel : channels_) {
        // forceNew can put one effect on several channels, so all are checked, not just the first
        // that holds the id.
        if (channel.effect == id && platform::IsSoundPlaying(channel.sound)) return 1;
    }
    return 0;
}

const CSoundManager::Channel* CSoundManager::At(int channel) const {
    // Outside 0..7 there is no channel, and the getters below then answer as for a free one.
    if (channel < 0 || channel >= kChannelCount) return nullptr;
    return &channels_[static_cast<std::size_t>(channel)];
}

int CSoundManager::GetChannelEffect(int channel) const {
    const Channel* c = At(channel);
    return c != nullptr ? c->effect : kNoEffect;
}

platform::SoundHandle CSoundManager::GetChannelSound(int channel) const {
    const Channel* c = At(channel);
    return c != nullptr ? c->sound : 0;
}

bool CSoundManager::IsChannelLooping(int channel) const {
    const Channel* c = At(channel);
    return c != nullptr && c->loop;
}

bool CSoundManager::IsChannelSuspended(int channel) const {
    const Channel* c = At(channel);
    return c != nullptr && c->suspended;
}

// --- The program's manager -----------------------------------------------------------------

CSoundManager& SoundManager() {
    // Created on the first call. The class has no destructor of its own, so Stop must be called
    // for the mixer lines to get their levels back.
    static CSoundManager manager;
    return manager;
}

bool StartProgramSound() {
    using platform::MessageBoxAnswer;
    using platform::MessageBoxButtons;
    using platform::MessageBoxIcon;
    const auto tell = [](std::string_view text, MessageBoxButtons buttons) {
        return platform::ShowMessageBox(text, edition::kWindowTitle, buttons,
                                        MessageBoxIcon::Exclamation);
    };
    switch (SoundManager().Start(0, edition::kCdLabel)) {
        case CSoundManager::kStarted:
            return true;
        case CSoundManager::kNoSoundDevice:
            // Without the device, effects and archive music stay silent but a disc can still play,
            // so going on is left to the user.
            return tell("無法播放音效，要繼續嗎？", MessageBoxButtons::YesNo) ==
                   MessageBoxAnswer::Yes;
        case CSoundManager::kNoCdAudio:
            tell("光碟機初始化失敗。", MessageBoxButtons::Ok);
            return false;
        default:
            tell("聲音的初始化失敗。", MessageBoxButtons::Ok);
            return false;
    }
}

}  // namespace nv7

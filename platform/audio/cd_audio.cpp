/*
 * Plays the WAV files of a folder as disc tracks, through a single voice on the output's mixer.
 * The calls build on each other: initialise, open a disc, then play, queue, pause or stop. One
 * static state carries the started flag, the disc folder and the voice id between them. A track
 * file is found by name, read into memory, decoded and handed to the mixer as shared samples.
 * Whether it plays and how far it has got is asked of the mixer each time and not kept here.
 */
#include "platform/audio/cd_audio.h"

#include <strings.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/audio/audio_output.h"
#include "platform/file.h"
#include "platform/folders.h"

namespace fs = std::filesystem;

namespace nv7::platform {
namespace {

using detail::AudioOutput;

// Each opened disc gets this same value, so a handle kept from a closed disc is accepted again
// once another is open.
constexpr int kDiscHandle = 1;
// A track file is read no further than the mixer takes sound data from it, and some headers.
constexpr std::size_t kMaxTrackFileBytes = kMaxWaveDataBytes + (std::size_t{1} << 20);

// A voice of 0 stands for no voice, and `disc` is empty while none is open.
struct CdState {
    bool started = false;
    bool failNextStart = false;
    std::optional<fs::path> disc;
    AudioMixer::VoiceId voice = 0;
};

CdState& State() {
    static CdState state;
    return state;
}

bool IsDisc(int disc) {
    return State().started && State().disc && disc == kDiscHandle;
}

// A parent that is missing or cannot be listed sets `ec` and ends the loop with nothing found. If
// two folders differ only in letter case, the one the directory lists first wins.
std::optional<fs::path> FindFolderNamed(const fs::path& parent, std::string_view name) {
    std::error_code ec;
    for (fs::directory_iterator it(parent, ec), end; !ec && it != end; it.increment(ec)) {
        if (strcasecmp(it->path().filename().c_str(), std::string(name).c_str()) == 0 &&
            it->is_directory(ec))
            return it->path();
    }
    return std::nullopt;
}

// Where the system mounts removable media by their label.
std::vector<fs::path> MediaRoots() {
    std::vector<fs::path> roots;
    const char* user = std::getenv("USER");
    // Appending a name that starts with a slash would replace the whole path, so a USER value with
    // a slash is not used.
    if (user != nullptr && user[0] != '\0' &&
        std::string_view(user).find('/') == std::string::npos) {
        roots.push_back(fs::path("/media") / user);
        roots.push_back(fs::path("/run/media") / user);
    }
    roots.emplace_back("/media");
    return roots;
}

// Tries the names in order and moves on when a file is missing, empty, unreadable or not
// decodable. Track 2 gives "track02.wav", "track02.cdda.wav", then "02.wav"; the 0 to 99 limit
// keeps the number at two digits.
std::shared_ptr<const WaveData> LoadTrack(int track) {
    if (!State().disc || track < 0 || track > 99) return nullptr;
    char number[8];
    std::snprintf(number, sizeof number, "%02d", track);
    const std::string names[] = {std::string("track") + number + ".wav",
                                 std::string("track") + number + ".cdda.wav",
                                 std::string(number) + ".wav"};
    for (const std::string& name : names) {
        const auto path = FindFileIn(*State().disc, name);
        if (!path) continue;
        File file;
        if (!file.Open(*path, File::Mode::Read)) continue;
        const std::int64_t size = file.Size();
        if (size <= 0) continue;
        std::vector<std::uint8_t> bytes(
            std::min<std::size_t>(static_cast<std::size_t>(size), kMaxTrackFileBytes));
        if (!file.Read(bytes.data(), bytes.size())) continue;
        auto data = std::make_shared<WaveData>();
        if (DecodeWave(bytes, *data)) return data;
    }
    return nullptr;
}

// Clearing the id makes a second call do nothing.
void RemoveVoice() {
    if (State().voice != 0) AudioOutput::Get().Mixer()->RemoveVoice(State().voice);
    State().voice = 0;
}

std::optional<VoiceState> TrackState() {
    if (State().voice == 0) return std::nullopt;
    return AudioOutput::Get().Mixer()->State(State().voice);
}

}  // namespace

namespace detail {
void ResetCdAudio() {
    State() = CdState{};
}
}  // namespace detail

std::optional<fs::path> FindDiscFolder(std::string_view label) {
    // The label has to be one folder name. A NUL inside it would end the comparison early in
    // FindFolderNamed, so that "AB", NUL, "C" would match a folder "AB".
    if (label.empty() || label == "." || label == ".." ||
        label.find_first_of("/\\") != std::string_view::npos ||
        label.find('\0') != std::string_view::npos)
        return std::nullopt;
    if (auto found = FindFolderNamed(GameFolder(), label)) return found;
    for (const fs::path& root : MediaRoots()) {
        if (auto found = FindFolderNamed(root, label)) return found;
    }
    return std::nullopt;
}

// A repeated call succeeds without a second Acquire, which matches the single Release in
// CdAudioTerminate.
bool CdAudioInitialize() {
    CdState& s = State();
    if (s.started) return true;
    if (s.failNextStart) {
        s.failNextStart = false;
        return false;
    }
    // Without a device the tracks keep their time on the clock, silently.
    AudioOutput::Get().Acquire();
    s.started = true;
    return true;
}

void CdAudioTerminate() {
    if (!State().started) return;
    // Closing has to come before `started` is cleared, because IsDisc refuses the handle
    // afterwards and the voice would stay in the mixer.
    CdAudioClose(kDiscHandle);
    State().started = false;
    AudioOutput::Get().Release();
}

int CdAudioOpen(std::string_view label) {
    if (!State().started) return kNoDisc;
    // The old disc is closed before the search, so it is gone even when the new label is not
    // found.
    CdAudioClose(kDiscHandle);
    State().disc = FindDiscFolder(label);
    return State().disc ? kDiscHandle : kNoDisc;
}

void CdAudioClose(int disc) {
    if (!IsDisc(disc)) return;
    RemoveVoice();
    State().disc.reset();
}

bool CdAudioPlayTrack(int disc, int track, bool loop) {
    if (!IsDisc(disc)) return false;
    RemoveVoice();
    auto data = LoadTrack(track);
    if (!data) return false;
    auto mixer = AudioOutput::Get().Mixer();
    // The track number goes along as the voice's tag, from which CdAudioGetPlayingPos later reads
    // it.
    State().voice = mixer->AddVoice(std::move(data), MixerLine::CompactDisc, track);
    if (State().voice == 0) return false;
    mixer->Play(State().voice, loop);
    return true;
}

// When the next track cannot be loaded the current one plays on, unlike CdAudioPlayTrack, which
// removes the voice before loading.
bool CdAudioNextPlayTrack(int disc, int track, bool loop) {
    if (!IsDisc(disc)) return false;
    const auto state = TrackState();
    if (!state || !state->playing) return CdAudioPlayTrack(disc, track, loop);
    auto data = LoadTrack(track);
    if (!data) return false;
    AudioOutput::Get().Mixer()->Chain(State().voice, std::move(data), loop, track);
    return true;
}

bool CdAudioStop(int disc, std::uint32_t fadeMilliseconds) {
    if (!IsDisc(disc)) return false;
    if (State().voice == 0) return true;
    const int rate = fadeMilliseconds == 0 ? 0 : FadeRateForDuration(fadeMilliseconds);
    // The voice is stopped but not removed, since a fade still needs it; its id stays until the
    // next play or close.
    AudioOutput::Get().Mixer()->Stop(State().voice, rate);
    return true;
}

bool CdAudioPause(int disc) {
    if (!IsDisc(disc) || State().voice == 0) return false;
    AudioOutput::Get().Mixer()->SetPaused(State().voice, true);
    return true;
}

bool CdAudioResume(int disc) {
    if (!IsDisc(disc) || State().voice == 0) return false;
    AudioOutput::Get().Mixer()->SetPaused(State().voice, false);
    return true;
}

bool CdAudioIsPlaying(int disc) {
    if (!IsDisc(disc)) return false;
    const auto state = TrackState();
    return state && state->playing && !state->paused;
}

// At 44100 frames a second, 3329550 frames are 75500 ms: 1 minute, 15 seconds and 500 * 75 / 1000
// = 37 frames. Minutes stop at 255, the most that fits the byte Packed gives them.
CdPlayPosition CdPositionAt(int track, std::uint64_t frames, int rate) {
    CdPlayPosition position;
    position.track = track;
    if (rate <= 0) return position;
    const std::uint64_t ms = frames * 1000 / static_cast<std::uint64_t>(rate);
    position.minutes = static_cast<int>(std::min<std::uint64_t>(ms / 60000, 255));
    position.seconds = static_cast<int>(ms / 1000 % 60);
    position.frames = static_cast<int>(ms % 1000 * kCdFramesPerSecond / 1000);
    return position;
}

bool CdAudioGetPlayingPos(int disc, CdPlayPosition& position) {
    if (!IsDisc(disc)) return false;
    const auto state = TrackState();
    if (!state || !state->playing) return false;
    position = CdPositionAt(state->tag, state->position, state->rate);
    return true;
}

void ScriptCdAudioFailure() {
    State().failNextStart = true;
}

}  // namespace nv7::platform

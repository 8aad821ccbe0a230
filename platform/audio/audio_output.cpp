/*
 * Shares one mixer among counted users and decides whether a device's callback or the clock moves
 * it. deviceRenders_ makes that choice: when set, Access locks the backend, and otherwise it first
 * advances the mixer by the time gone since lastTick_.
 */
#include "platform/audio/audio_output.h"

#include "platform/clock.h"

namespace nv7::platform::detail {

AudioOutput& AudioOutput::Get() {
    static AudioOutput output;
    return output;
}

AudioOutput::AudioOutput() : lastTick_(TickCount()) {}

AudioOutput::~AudioOutput() {
    CloseDevice();
}

bool AudioOutput::Acquire() {
    // The user counts even if the device then fails to open, so a false result still needs its
    // Release; a later Acquire tries the device again.
    if (users_++ == 0) {
        lastTick_ = TickCount();
        pendingMilliFrames_ = 0;
    }
    if (deviceOpen_) return true;
    if (headless_) {
        deviceOpen_ = true;
        return true;
    }
    // Clock time up to now must be applied before the callback takes over, as CatchUp does not run
    // while it renders.
    CatchUp();
    if (!backend_) backend_ = MakeSdlAudioBackend();
    if (!backend_->Open(mixer_)) return false;
    deviceOpen_ = true;
    deviceRenders_ = true;
    return true;
}

void AudioOutput::Release() {
    if (users_ == 0) return;
    if (--users_ > 0) return;
    // The device closes first, so no callback is reading the voices when they are cleared without
    // the lock.
    CloseDevice();
    mixer_.RemoveAll();
}

void AudioOutput::CloseDevice() {
    if (deviceRenders_ && backend_) backend_->Close();
    deviceRenders_ = false;
    deviceOpen_ = false;
    // Time the device has already rendered must not be advanced again on the clock.
    lastTick_ = TickCount();
    pendingMilliFrames_ = 0;
}

void AudioOutput::CatchUp() {
    const std::uint32_t now = TickCount();
    const std::uint32_t elapsed = now - lastTick_;  // the tick count may wrap
    lastTick_ = now;
    // The remainder is kept between calls: 1 ms gives 44100, which is 44 frames with 100 left
    // over, so ten such calls make 441 frames rather than 440.
    pendingMilliFrames_ += static_cast<std::uint64_t>(elapsed) * kMixerRate;
    const std::uint64_t frames = pendingMilliFrames_ / 1000;
    pendingMilliFrames_ %= 1000;
    if (frames > 0) mixer_.Advance(frames);
}

AudioOutput::Access::Access(AudioOutput& output) : output_(output) {
    if (output_.deviceRenders_) {
        output_.backend_->Lock();
        locked_ = true;
    } else {
        output_.CatchUp();
    }
}

AudioOutput::Access::~Access() {
    if (locked_) output_.backend_->Unlock();
}

void AudioOutput::SetHeadless(bool headless) {
    if (headless == headless_) return;
    CloseDevice();
    mixer_.RemoveAll();
    // Earlier users no longer count and must call Acquire again; a late Release from one finds 0
    // and does nothing.
    users_ = 0;
    headless_ = headless;
}

void AudioOutput::Reset() {
    CloseDevice();
    mixer_.RemoveAll();
    users_ = 0;
}

}  // namespace nv7::platform::detail

#pragma once
// Puts the window, the message boxes, the audio and the mixer lines on their headless
// implementations for one test, with fresh scripts, and leaves them so afterwards.

#include "platform/audio/audio.h"
#include "platform/message_box.h"
#include "platform/audio/mixer.h"
#include "platform/window.h"

namespace nv7::test {

class HeadlessPlatform {
public:
    HeadlessPlatform() { Reset(); }
    ~HeadlessPlatform() { Reset(); }
    HeadlessPlatform(const HeadlessPlatform&) = delete;
    HeadlessPlatform& operator=(const HeadlessPlatform&) = delete;

private:
    static void Reset() {
        platform::UseHeadlessWindow();
        platform::ResetHeadlessWindow();
        platform::UseHeadlessMessageBoxes();
        platform::ResetHeadlessMessageBoxes();
        platform::UseHeadlessAudio();
        platform::ResetMixer();
    }
};

}  // namespace nv7::test

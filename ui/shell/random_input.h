#pragma once
// A player who does anything at random, for the soak test: clicks anywhere (and often on the
// views shown), drags, the right button, the game's keys, the wheel, a controller's stick and
// buttons, now and then the window's menu keys or its close box, and any answer to a message box.
// Everything it does comes from its own generator and seed, never from the game's: the same seed
// with the same screens gives the same input, and a recorded session of it replays without it.

#include <cstdint>
#include <span>
#include <vector>

#include "core/rect.h"
#include "ui/shell/session_file.h"

namespace nv7 {

class CRandomInput {
public:
    explicit CRandomInput(std::uint32_t seed);

    // Before the input opens: a controller is attached from the start or not.
    std::vector<SSessionEvent> Start();
    // What the player does in `frame`; `targets` are the screen rectangles of the views shown.
    std::vector<SSessionEvent> Frame(std::uint32_t frame, std::span<const SRect> targets);
    platform::MessageBoxAnswer Answer(platform::MessageBoxButtons buttons);

private:
    std::uint32_t Next();
    int Below(int n);
    // True with a chance of `perMillion` in a million.
    bool Chance(int perMillion);

    void Release(std::uint32_t frame, std::vector<SSessionEvent>& out);
    void Move(std::uint32_t frame, std::span<const SRect> targets, std::vector<SSessionEvent>& out);

    std::uint64_t state_;
    int x_ = 320;
    int y_ = 240;
    // Frames until what is held is let go; 0: not held.
    int keyHeld_ = 0;
    platform::Key key_ = platform::Key::Space;
    bool shiftHeld_ = false;
    int buttonHeld_ = 0;
    int button_ = 0;
    bool controller_ = false;
    int padHeld_ = 0;
    int padButton_ = 0;
};

}  // namespace nv7

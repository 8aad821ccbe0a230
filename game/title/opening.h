#pragma once
// The opening the program plays once before the title menu: the maker's logo movie, two logo
// pictures, the opening animation and the title picture with its blinking prompt, over and over
// until the player presses a button or key at the title, or the program ends.

#include "ui/sprites/flat_sprite.h"

namespace nv7 {

// The pictures of the opening and the game's end in Title.nv7.
inline constexpr int kTitleQuitPicture = 1;
inline constexpr int kTitleSecondLogo = 2;
inline constexpr int kTitleFirstLogo = 3;
inline constexpr int kTitlePicture = 4;
inline constexpr int kTitlePrompt = 5;

// The prompt of the title: a picture that shows itself for 16 frames and hides for 16.
class CHitAnyKey final : public CSurfaceSprite {
public:
    static constexpr int kBlinkFrames = 16;

    void Update() override;

private:
    int frame_ = 0;
};

void PlayOpeningSequence();

// The maker's logo movie; with `skippable` a button or key ends it.
void PlayLogoMovie(bool skippable);

}  // namespace nv7

/*
 * Shows full-screen pictures and films between two fades: the screen is darkened, the sprites are
 * put up or taken down unseen, and the fade back reveals the result. CPictureScreen pushes a
 * sprite screen for a scope and pops it at the end, so sprites must be taken down before that
 * scope closes. The three public functions share ShowTitleEntry, TakeDown and WaitTrigger, and
 * PlayEnding can go on into ShowTitlePicture.
 */
#include "game/title/title_pictures.h"

#include <memory>

#include "game/title/title_shows.h"
#include "ui/display/display_manager.h"
#include "ui/display/nv7_mouse.h"
#include "ui/sound/sound_manager.h"
#include "ui/sprites/flat_sprite.h"
#include "ui/sprites/screen_effect.h"
#include "ui/views/view.h"

namespace nv7 {
namespace {

constexpr const char* kTitlePack = "Title.nv7";
constexpr int kQuitPicture = 1;
constexpr int kGameOverPicture = 6;
constexpr int kGameOverBackdrop = 7;
constexpr int kFadeSteps = 25;
constexpr int kWaitFrames = 90;
constexpr std::uint32_t kPictureLayer = 1;
// Above every other sprite of the screen.
constexpr std::uint32_t kTopLayer = static_cast<std::uint32_t>(-3);
constexpr int kGameOverEffect = 57;
constexpr int kEndingAnimation = 10;

// A sprite screen of its own for the time of a picture, black behind the pictures.
class CPictureScreen {
public:
    CPictureScreen() {
        const SSpriteScreenState state{0, 1, 0};
        // Success is remembered so that the destructor pops only a screen this object pushed.
        pushed_ = GetDisplay().PushSpriteScreen(&state) != 0;
    }
    ~CPictureScreen() {
        if (pushed_) GetDisplay().PopSpriteScreen();
    }
    // A copy would pop the same screen a second time.
    CPictureScreen(const CPictureScreen&) = delete;
    CPictureScreen& operator=(const CPictureScreen&) = delete;

private:
    bool pushed_ = false;
};

// A picture of Title.nv7 shown at the rectangle (none: centred at its own size).
std::unique_ptr<CSurfaceSprite> ShowTitleEntry(int entry, const SRect* at, std::uint32_t layer,
                                               bool blackTransparent) {
    auto sprite = std::make_unique<CSurfaceSprite>();
    // A failed load returns the sprite unshown rather than null, so callers go on with their fades
    // and wait as usual.
    if (!sprite->LoadPackImage(kTitlePack, entry, false)) return sprite;
    if (blackTransparent) sprite->SetColorKey(0);
    CDisplayManager& display = GetDisplay();
    SRect rect{0, 0, display.GetWidth(), display.GetHeight()};
    if (at != nullptr) {
        rect = *at;
    } else {
        // A 200 x 100 picture on a 640 x 480 display gets left 220, top 190, right 420 and bottom
        // 290.
        rect.left = (display.GetWidth() - sprite->GetWidth()) / 2;
        rect.top = (display.GetHeight() - sprite->GetHeight()) / 2;
        rect.right = rect.left + sprite->GetWidth();
        rect.bottom = rect.top + sprite->GetHeight();
    }
    sprite->Show(rect, layer);
    return sprite;
}

void TakeDown(std::unique_ptr<CSurfaceSprite>& sprite) {
    if (!sprite) return;
    sprite->Hide();
    sprite->Release();
    sprite.reset();
}

// True when the player clicked, confirmed or cancelled within the frames.
bool WaitTrigger(int frames) {
    // The mask goes in as the triggers to wait for and is read back afterwards; zero means the
    // frames ran out with no trigger.
    std::uint32_t mask = 15;
    WaitForTrigger(frames, &mask);
    return mask != 0;
}

SRect WholeScreen() {
    return {0, 0, GetDisplay().GetWidth(), GetDisplay().GetHeight()};
}

}  // namespace

void ShowTitlePicture() {
    CScreenEffect& effect = ScreenEffect();
    const CPictureScreen screen;
    effect.FadeToColour(true, kFadeSteps);
    const SRect whole = WholeScreen();
    auto picture = ShowTitleEntry(kQuitPicture, &whole, kPictureLayer, false);
    effect.FadeFromColour(true, kFadeSteps);
    const bool triggered = WaitTrigger(kWaitFrames);
    // A trigger skips this fade, and with it the matching zero-step fade back after the picture is
    // gone. The two belong together: one without the other would leave the screen dark or lift a
    // fade that was not made.
    if (!triggered) effect.FadeToColour(true, kFadeSteps);
    TakeDown(picture);
    if (!triggered) effect.FadeFromColour(true, 0);
}

void ShowGameOver() {
    SoundManager().StopMusic(0);
    SoundManager().PlayEffect(kGameOverEffect, 2, 1);
    CScreenEffect& effect = ScreenEffect();
    effect.FadeToColour(true, kFadeSteps);
    const CPictureScreen screen;
    const SRect whole = WholeScreen();
    auto backdrop = ShowTitleEntry(kGameOverBackdrop, &whole, kPictureLayer, false);
    // Black is keyed out and the layer is the top one, so the backdrop shows around the words.
    auto words = ShowTitleEntry(kGameOverPicture, nullptr, kTopLayer, true);
    effect.FadeFromColour(true, kFadeSteps);
    WaitTrigger(kWaitFrames);
    effect.FadeToColour(true, kFadeSteps);
    TakeDown(words);
    TakeDown(backdrop);
    effect.FadeFromColour(true, 0);
}

void PlayEnding(int hero, int thenTitle) {
    CScreenEffect& effect = ScreenEffect();
    effect.FadeToColour(true, kFadeSteps);
    {
        const CPictureScreen screen;
        CNv7Mouse* mouse = GetDisplay().GetMouse();
        // The earlier cursor state is kept, so a cursor that was already hidden stays hidden
        // afterwards.
        const int cursorShown = mouse != nullptr ? mouse->visible : 0;
        if (mouse != nullptr) mouse->visible = 0;
        SoundManager().StopAllEffects();
        SoundManager().StopMusic(0);
        // The film plays over black; when it cannot be opened the ending goes on without it.
        if (TitleFilms* films = GetTitleFilms();
            films != nullptr && films->PlayFullScreenAnimation(kEndingAnimation + hero)) {
            effect.FadeFromColour(true, 0);
            // The wait holds the end of the film only when no quit picture follows.
            if (!thenTitle) WaitTrigger(kWaitFrames);
        } else {
            effect.FadeFromColour(true, 0);
        }
        if (mouse != nullptr) mouse->visible = cursorShown;
    }
    if (thenTitle) ShowTitlePicture();
}

}  // namespace nv7

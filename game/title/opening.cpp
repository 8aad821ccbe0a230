/*
 * Runs the opening as a loop on its own sprite screen: logos, animation, title picture, and round
 * again when the title's wait runs out. Pictures are swapped while the screen is faded out, so the
 * player does not see the change. The loop asks Running between its parts, so that closing the
 * window or quitting ends it early, and each way out passes the code that shows the cursor and
 * pops the screen.
 */
#include "game/title/opening.h"

#include <cstdint>

#include "core/game_state.h"
#include "game/title/title_shows.h"
#include "ui/display/display_manager.h"
#include "ui/shell/main_window.h"
#include "ui/sound/movie_player.h"
#include "ui/sprites/screen_effect.h"
#include "ui/views/view.h"

namespace nv7 {
namespace {

constexpr const char* kTitlePack = "Title.nv7";
constexpr std::uint32_t kPictureLayer = 1;
constexpr std::uint32_t kPromptLayer = 101;
constexpr SPoint kPromptAt{221, 370};
constexpr int kFadeSteps = CScreenEffect::kDefaultFadeSteps;
constexpr int kFirstLogoFrames = 30;
constexpr int kSecondLogoFrames = 60;
constexpr int kTitleFrames = 900;
constexpr int kOpeningAnimation = 9;
// A left or right click, confirm or cancel.
constexpr std::uint32_t kAnyTrigger = 15;
const SRect kWholeScreen{};

bool Running() {
    return MainWindow().IsAlive() && !IsQuitting();
}

void SetCursorVisible(bool on) {
    if (CNv7Mouse* mouse = GetDisplay().GetMouse()) mouse->visible = on ? 1 : 0;
}

void FadeOut() {
    ScreenEffect().FadeToColour(true, kFadeSteps);
}
void FadeIn() {
    ScreenEffect().FadeFromColour(true, kFadeSteps);
}

// The logo movie and the two logo pictures. A trigger that ends the first picture's wait may end
// the second's as well; after a first wait that ran out, the second runs its whole time.
void PlayLogos() {
    PlayLogoMovie(false);
    FadeOut();
    CSurfaceSprite logo;
    logo.LoadPackImage(kTitlePack, kTitleFirstLogo, false);
    logo.Show(kWholeScreen, kPictureLayer);
    FadeIn();
    // WaitForTrigger reads the accepted triggers from this variable and writes its result back, so
    // the second wait below accepts only what the first one left.
    std::uint32_t trigger = kAnyTrigger;
    WaitForTrigger(kFirstLogoFrames, &trigger);
    FadeOut();
    CSurfaceSprite second;
    second.LoadPackImage(kTitlePack, kTitleSecondLogo, false);
    logo.Hide();
    second.Show(kWholeScreen, kPictureLayer);
    FadeIn();
    WaitForTrigger(kSecondLogoFrames, &trigger);
    FadeOut();
    second.Hide();
    // With no steps the fade is lifted at once, so that what comes next is not left under it.
    ScreenEffect().FadeFromColour(true, 0);
}

// The title picture with its prompt; true when the player ended it.
bool ShowTitle() {
    CSurfaceSprite title;
    title.LoadPackImage(kTitlePack, kTitlePicture, false);
    title.Show(kWholeScreen, kPictureLayer);
    CHitAnyKey prompt;
    if (prompt.LoadPackImage(kTitlePack, kTitlePrompt, false)) {
        // Black pixels of the prompt become transparent, so the title shows between its letters.
        // Without the prompt's picture the title still waits as usual.
        prompt.SetColorKey(prompt.ColorToPixel(0));
        prompt.Show({kPromptAt.x, kPromptAt.y, kPromptAt.x + prompt.GetWidth(),
                     kPromptAt.y + prompt.GetHeight()},
                    kPromptLayer);
    }
    std::uint32_t trigger = kAnyTrigger;
    WaitForTrigger(kTitleFrames, &trigger);
    prompt.Hide();
    title.Hide();
    // The wait leaves 0 when its 900 frames run out, which sends the caller round the opening
    // again.
    return trigger != 0;
}

}  // namespace

// Counts calls, not time: the sixteenth call flips the visibility and starts the count again.
void CHitAnyKey::Update() {
    if (++frame_ < kBlinkFrames) return;
    frame_ = 0;
    SetVisible(IsVisible() != 0 ? 0 : 1);
    Invalidate();
}

void PlayLogoMovie(bool skippable) {
    PlayMovie("Data\\vant", skippable);
}

void PlayOpeningSequence() {
    CDisplayManager& display = GetDisplay();
    const SSpriteScreenState state{0, 1, 0};
    display.PushSpriteScreen(&state);
    while (Running()) {
        SetCursorVisible(false);
        PlayLogos();
        // The animation is left out when no films are set or when the program ended during the
        // logos.
        if (TitleFilms* films = GetTitleFilms(); films != nullptr && Running())
            films->PlayFullScreenAnimation(kOpeningAnimation);
        SetCursorVisible(true);
        if (!Running()) break;
        if (ShowTitle()) {
            FadeOut();
            ScreenEffect().FadeFromColour(true, 0);
            break;
        }
    }
    SetCursorVisible(true);
    display.PopSpriteScreen();
}

}  // namespace nv7

#include "base_edition/title/ending_sequence.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>

#include "core/bitmap.h"
#include "core/game_state.h"
#include "core/lw2.h"
#include "game/events/event_back_effect.h"
#include "game/events/event_still.h"
#include "game/title/title_pictures.h"
#include "ui/display/display_manager.h"
#include "ui/display/sprite_screen.h"
#include "ui/sound/sound_manager.h"
#include "ui/sprites/flat_sprite.h"
#include "ui/sprites/screen_effect.h"
#include "ui/views/view.h"

namespace nv7::base {
namespace {

constexpr const char* kTitlePack = "Title.nv7";
constexpr int kFadeSteps = 25;
constexpr int kFirstPicture = 4;
constexpr int kLastPicture = 15;
constexpr int kClosingPicture = 16;
// Frames each picture 4-15 stays on the stage after its wipe.
constexpr std::array<int, 12> kPictureFrames = {182, 196, 252, 252, 196, 196,
                                                196, 210, 196, 189, 189, 182};

struct SGroup {
    int firstPicture;
    int background;    // event picture
    int startSeconds;  // on the music track
};
constexpr std::array<SGroup, 3> kGroups = {{{4, 8, 0}, {8, 97, 49}, {12, 107, 91}}};
constexpr int kPicturesPerGroup = 4;
// A background changes this long before its group's first picture.
constexpr int kLeadSeconds = 2;
constexpr int kEndSeconds = 127;

constexpr int kOpeningFrames = 126;
constexpr int kEmptyStageFrames = 15;
constexpr int kBlackFrames = 45;
constexpr int kClosingFrames = 105;

// The timeline: frames a second, and how far a wait for the music may run past its target
// before the ending goes on without it.
constexpr int kFramesPerSecond = 30;
constexpr int kMarginFrames = 60;

constexpr SEventTransition kWipe{2, 0, 1};
constexpr std::uint32_t kBackgroundLayer = 1;
constexpr std::uint32_t kStageLayer = 101;

class CEndingSequence {
public:
    CEndingSequence() {
        const SSpriteScreenState state{0, 1, 0};
        pushed_ = GetDisplay().PushSpriteScreen(&state) != 0;
    }
    // Every way out hides and releases the three sprites and pops the screen.
    ~CEndingSequence() {
        for (CSurfaceSprite* sprite : {&background_, &stage_, &picture_}) {
            sprite->Hide();
            sprite->Release();
        }
        if (pushed_) GetDisplay().PopSpriteScreen();
    }
    CEndingSequence(const CEndingSequence&) = delete;
    CEndingSequence& operator=(const CEndingSequence&) = delete;

    // The three sprites and the first picture's colour key; false when a surface cannot be made.
    bool Create();
    void Run();

private:
    void DrawTitlePicture(CSurface& into, int entry);
    void Wipe(CSurfaceSprite& target);
    void WaitFrames(int frames);
    void WaitForMusic(int seconds);

    CSurfaceSprite background_;
    CSurfaceSprite stage_;
    CSurfaceSprite picture_;
    std::uint32_t key_ = 0;
    // Frames since the music started (the waits and the wipes), against which the waits for the
    // music are bounded.
    int timeline_ = 0;
    bool pushed_ = false;
};

bool CEndingSequence::Create() {
    CDisplayManager& display = GetDisplay();
    const SSize screen{display.GetWidth(), display.GetHeight()};
    const SRect whole{0, 0, screen.cx, screen.cy};
    if (!background_.Create(screen) || !stage_.Create(screen) || !picture_.Create(screen))
        return false;
    background_.FillRect(nullptr, 0);
    background_.Show(whole, kBackgroundLayer);
    stage_.Show(whole, kStageLayer);
    // Whatever colour picture 4 has at its corner is the transparent colour of every picture.
    DrawTitlePicture(picture_, kFirstPicture);
    const std::uint32_t corner = picture_.MatchColor({0, 0}, -1);
    key_ = corner != 0xFFFFFFFF ? corner : 0;
    picture_.ClearColorKey();
    stage_.FillRect(nullptr, key_);
    stage_.SetColorKey(stage_.MatchColor({0, 0}, -1));
    return true;
}

void CEndingSequence::DrawTitlePicture(CSurface& into, int entry) {
    LW2 pack(kTitlePack);
    CBitmap bitmap;
    // A picture missing from the pack leaves the stage empty for its time.
    if (!pack.IsOpen() || !bitmap.LoadBmpBytes(pack.ReadEntry(entry)) ||
        !into.DrawBitmap(&bitmap, nullptr, nullptr))
        into.FillRect(nullptr, key_);
}

void CEndingSequence::Wipe(CSurfaceSprite& target) {
    CEventBackEffect effect;
    effect.SetTarget(&target);
    effect.SetPicture(&picture_);
    effect.RunTransition(kWipe);
    target.Invalidate();
    timeline_ += TransitionBaseFrames(kWipe.kind) << kWipe.speedShift;
}

void CEndingSequence::WaitFrames(int frames) {
    for (int i = 0; i < frames && !IsQuitting(); ++i) {
        ViewManager().StepFrame();
        ++timeline_;
    }
}

void CEndingSequence::WaitForMusic(int seconds) {
    // The music's own position decides, but never for longer than the timeline allows: a track
    // shorter than the ending, music that ended or a position that went back would otherwise
    // hold the ending for ever.
    const int ceiling = std::max(0, seconds * kFramesPerSecond - timeline_) + kMarginFrames;
    for (int i = 0; i < ceiling && !IsQuitting() && GetCdPlaySeconds() < seconds; ++i) {
        ViewManager().StepFrame();
        ++timeline_;
    }
}

void CEndingSequence::Run() {
    CScreenEffect& effect = ScreenEffect();
    DrawEventPicture(background_, kGroups[0].background);
    background_.Invalidate();
    effect.FadeFromColour(true, kFadeSteps);
    SoundManager().PlayMusic(kEndingTrack, 1, 0);
    timeline_ = 0;
    WaitFrames(kOpeningFrames);
    for (std::size_t g = 0; g < kGroups.size() && !IsQuitting(); ++g) {
        for (int p = kGroups[g].firstPicture;
             p < kGroups[g].firstPicture + kPicturesPerGroup && !IsQuitting(); ++p) {
            DrawTitlePicture(picture_, p);
            Wipe(stage_);
            WaitFrames(kPictureFrames[static_cast<std::size_t>(p - kFirstPicture)]);
            // The last picture stays until the closing picture replaces it.
            if (p == kLastPicture) continue;
            picture_.FillRect(nullptr, key_);
            Wipe(stage_);
            WaitFrames(kEmptyStageFrames);
        }
        if (g + 1 < kGroups.size() && !IsQuitting()) {
            const SGroup& next = kGroups[g + 1];
            DrawEventPicture(picture_, next.background);
            WaitForMusic(next.startSeconds - kLeadSeconds);
            Wipe(background_);
            WaitForMusic(next.startSeconds);
        }
    }
    WaitForMusic(kEndSeconds);

    effect.FadeToColour(true, kFadeSteps);
    WaitFrames(kBlackFrames);
    background_.FillRect(nullptr, 0);
    background_.Invalidate();
    DrawTitlePicture(stage_, kClosingPicture);
    stage_.Invalidate();
    effect.FadeFromColour(true, kFadeSteps);
    WaitFrames(kClosingFrames);
    effect.FadeToColour(true, kFadeSteps);
    background_.Hide();
    stage_.Hide();
    picture_.Hide();
    effect.FadeFromColour(true, 0);
}

}  // namespace

int GetCdPlaySeconds() {
    if (IsQuitting()) return INT_MAX;
    int minutes = 0;
    int seconds = 0;
    if (!SoundManager().GetPlayingTrack(nullptr, &minutes, &seconds, nullptr)) return INT_MAX;
    return minutes * 60 + seconds;
}

void PlayEndingSequence() {
    ScreenEffect().FadeToColour(true, kFadeSteps);
    {
        CEndingSequence sequence;
        SoundManager().StopAllEffects();
        SoundManager().StopMusic(0);
        // Input does not shorten the ending: nothing is dispatched while it runs.
        SuspendDispatch suspend;
        if (sequence.Create())
            sequence.Run();
        else
            ScreenEffect().FadeFromColour(true, 0);
    }
    if (IsQuitting()) return;
    ShowTitlePicture();
}

}  // namespace nv7::base

/*
 * Gives each combat sprite its own clock: Create, Start or Show resets a counter, and the
 * per-frame Update or OnFrame counts it up to move or hide what is on screen. Waiting is done in
 * one place, PassCombatFrames, which steps the view manager with input held off; the effect's Play
 * and the banner block their caller through it. A picture that fails to load is not reported,
 * since Create and Start answer 1 either way and the later steps cope with the empty surface.
 * Release can follow from the owner or from the destructor.
 */
#include "combat/combat_sprites.h"

#include <algorithm>
#include <array>
#include <vector>

#include "core/random.h"
#include "ui/sprites/balloon.h"
#include "ui/sprites/screen_effect.h"
#include "ui/text/message_codes.h"
#include "ui/text/surface_text_area.h"
#include "ui/views/input_manager.h"
#include "ui/views/view.h"
#include "world/presenter.h"
#include "world/world_services.h"

namespace nv7 {

namespace {

constexpr std::uint32_t kMagentaKey = 0xFF00FF;
constexpr SSize kDamageSize{38, 14};
constexpr int kDamageFrames = 15;
constexpr int kWinMarkerWait = 20;
constexpr int kWinMarkerFlight = 30;

// Input dispatch is held off while a sprite plays out, and given back as it was.
class SuspendedInput {
public:
    // The old state is read before it is overwritten, so a caller that had already suspended input
    // finds it still suspended afterwards. Copying is deleted because a second destructor would
    // restore the state twice.
    SuspendedInput() : previous_(ViewManager().IsSuspended()) { ViewManager().SetSuspended(1); }
    ~SuspendedInput() { ViewManager().SetSuspended(previous_); }
    SuspendedInput(const SuspendedInput&) = delete;
    SuspendedInput& operator=(const SuspendedInput&) = delete;

private:
    int previous_;
};

// A surface of the size cleared to magenta and transparent in it.
int MakeKeyedSurface(CSurface& surface, SSize size) {
    // Answers 0 with nothing filled or keyed when the surface cannot be created; users of the
    // sprite test IsCreated before they draw into it.
    if (!surface.Create(size)) return 0;
    const std::uint32_t key = surface.ColorToPixel(kMagentaKey);
    surface.FillRect(nullptr, key);
    surface.SetColorKey(key);
    return 1;
}

SRect RectAt(SPoint at, SSize size) {
    return {at.x, at.y, at.x + size.cx, at.y + size.cy};
}

}  // namespace

int LoadCombatPicture(CSurface& surface, int entry, bool mirror) {
    return surface.LoadIndexedImage(kCombatPack, entry, entry, mirror);
}

void KeyTopLeft(CSurface& surface) {
    // The value 0xFFFFFFFF stands for no pixel read; the surface then keeps whatever key it had.
    const std::uint32_t pixel = surface.MatchColor({0, 0}, -1);
    if (pixel != 0xFFFFFFFFu) surface.SetColorKey(pixel);
}

void PassCombatFrames(int frames) {
    SuspendedInput suspend;
    // Quitting is tested before each step, so a wait begun while the program quits returns at
    // once, as does a count of zero or less.
    for (int i = 0; i < frames && !IsQuitting(); ++i)
        ViewManager().StepFrame();
}

bool CombatGoesOn() {
    return GetGameState() == GameState::Playing;
}

bool CombatHurried() {
    const CInputManager& input = InputManager();
    return input.leftButton != 0 || input.GetButtons(false) != 0;
}

void PlayCombatEffect(int effect) {
    GetPresenter().PlayEffect(effect, 2, 1);
}

// --- CWinMarkerSprite -------------------------------------------------------------------------

CWinMarkerSprite::~CWinMarkerSprite() {
    Release();
}

int CWinMarkerSprite::Create(bool playerSide, SPoint start, SPoint target) {
    start_ = start;
    target_ = target;
    tick_ = 0;
    if (LoadCombatPicture(*this, playerSide ? kCombatOwnMarkerEntry : kCombatEnemyMarkerEntry))
        KeyTopLeft(*this);
    // A marker without a picture has no width or height; the lower bound of 1 keeps the rectangle
    // from being empty.
    CModelFlatSprite::Show(RectAt(start, {std::max(GetWidth(), 1), std::max(GetHeight(), 1)}),
                           kCombatMarkLayer);
    return 1;
}

void CWinMarkerSprite::Update() {
    // Rests for 20 ticks, then flies for 30: tick 21 asks for step 1 of 30 and tick 50 for step
    // 30, the target itself. The min keeps the step from passing the end, and once the position
    // equals the target the counter no longer runs.
    if (GetPosition() == target_) return;
    if (++tick_ <= kWinMarkerWait) return;
    MoveTo(LerpPoint(start_, target_, std::min(tick_ - kWinMarkerWait, kWinMarkerFlight),
                     kWinMarkerFlight));
}

void CWinMarkerSprite::Release() {
    Hide();
    CSurface::Release();
}

// --- CEffectAnimeSprite -----------------------------------------------------------------------

CEffectAnimeSprite::~CEffectAnimeSprite() {
    Release();
}

int CEffectAnimeSprite::Start(int picture, SPoint position, std::uint32_t layer) {
    // Any value but 0 picks the second sheet, so the entry loaded is 8 or 9.
    picture_ = picture != 0 ? 1 : 0;
    ResetAnimation();
    Show(RectAt(position, kFrameSize), layer);
    sheet_ = std::make_unique<CSurface>();
    if (!LoadCombatPicture(*sheet_, kCombatEffectEntry + picture_)) {
        ReleaseSheet();
        return 1;
    }
    KeyTopLeft(*sheet_);
    // Frames are cells of 128 x 88 stacked downwards; a taller sheet plays its first 23.
    const int frames = std::min(sheet_->GetHeight() / kFrameSize.cy, kMaxFrames);
    // Needs one whole cell in both directions: a sheet 200 high gives 200 / 88 = 2 frames, one 80
    // high gives none. Giving up still answers 1.
    if (frames <= 0 || sheet_->GetWidth() < kFrameSize.cx) {
        ReleaseSheet();
        return 1;
    }
    // Counts every whole cell of the sheet, without the cap of 23 that holds for the played
    // sequence.
    sheetFrames_ = sheet_->GetHeight() / kFrameSize.cy;
    ticksPerFrame_ = 2;
    sequenceLength_ = frames;
    // The frames play in sheet order, 0, 1, 2 and so on.
    std::vector<int> order(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i)
        order[static_cast<std::size_t>(i)] = i;
    SetFrames(order);
    SetSourceRect({0, 0, kFrameSize.cx, kFrameSize.cy});
    ShowEntry();
    return 1;
}

void CEffectAnimeSprite::Play() {
    // The factor 2 must match ticksPerFrame_ set in Start: 23 frames take 46 steps. Without a
    // sheet the count is 0 and no time passes.
    PassCombatFrames(2 * GetFrameCount());
}

void CEffectAnimeSprite::Release() {
    ReleaseSheet();
}

// --- CCombatMesSprite -------------------------------------------------------------------------

CCombatMesSprite::~CCombatMesSprite() {
    Release();
}

// The strip and its words are two sprites at the same place, so the words can be wiped and
// rewritten without reloading the strip. Both start hidden and wait for Show.
int CCombatMesSprite::Create(SPoint position, bool mirrored) {
    mirrored_ = mirrored ? 1 : 0;
    if (LoadCombatPicture(*this, kCombatStripEntry, mirrored)) KeyTopLeft(*this);
    const SSize size{std::max(GetWidth(), 1), std::max(GetHeight(), 1)};
    CModelFlatSprite::Show(RectAt(position, size), kCombatMarkLayer);
    text_ = std::make_unique<CSurfaceSprite>();
    MakeKeyedSurface(*text_, size);
    text_->Show(RectAt(position, size), kCombatMarkLayer);
    SetVisible(0);
    text_->SetVisible(0);
    return 1;
}

// Restarts the clock, so a new message replaces one still showing and gets its full time. If the
// text surface could not be created, the strip appears without words for the same time.
void CCombatMesSprite::Show(const char* text, int frames) {
    tick_ = 0;
    duration_ = frames;
    SetVisible(1);
    if (!text_) return;
    text_->SetVisible(1);
    if (!text_->IsCreated()) return;
    // Filling with the key colour wipes the previous message and makes the area transparent again.
    text_->FillRect(nullptr, text_->ColorToPixel(kMagentaKey));
    std::array<char, 1024> expanded{};
    ExpandMessageCodes(expanded.data(), expanded.size(), text, nullptr);
    CSurfaceTextArea area(text_.get());
    area.SetRect({32, 13, 320, 67});
    area.HomePen();
    area.SetFontSize({8, 16});
    area.SetSpacing({0, 2});
    area.SetTextColor(0x000000);
    area.BeginDraw();
    area.LayoutText(expanded.data());
    area.EndDraw();
    text_->Invalidate();
}

void CCombatMesSprite::Update() {
    // A hidden strip does not count. With 30 frames the strip goes on the thirtieth update; with 0
    // or 1 it goes on the first.
    if (!IsShown() || !IsVisible()) return;
    if (++tick_ < duration_) return;
    SetVisible(0);
    if (text_) text_->SetVisible(0);
}

void CCombatMesSprite::Release() {
    // The words are taken off the screen before their surface and sprite are freed. The pointer is
    // then empty, so a second Release skips this part.
    if (text_) {
        text_->Hide();
        text_->CSurface::Release();
        text_.reset();
    }
    Hide();
    CSurface::Release();
}

// --- CDamageAnimeSprite -----------------------------------------------------------------------

CDamageAnimeSprite::~CDamageAnimeSprite() {
    Release();
}

int CDamageAnimeSprite::Create() {
    MakeKeyedSurface(*this, kDamageSize);
    // Placed at the corner only as a start; Show moves the number to the struck side before it
    // becomes visible.
    CModelFlatSprite::Show(RectAt({0, 0}, kDamageSize), kCombatMarkLayer);
    SetVisible(0);
    return 1;
}

void CDamageAnimeSprite::Show(bool firstStruck, int value) {
    if (IsCreated()) {
        FillRect(nullptr, ColorToPixel(kMagentaKey));
        // Sixteen characters hold any 32-bit number with its sign and end mark.
        std::array<char, 16> digits{};
        FormatInto(digits, "%d", value);
        ScreenEffect().DrawDigits(this, digits.data(), 0, nullptr);
    }
    tick_ = 0;
    MoveTo(firstStruck ? SPoint{216, 216} : SPoint{248, 216});
    SetVisible(1);
    Invalidate();
}

void CDamageAnimeSprite::Update() {
    if (!IsShown() || !IsVisible()) return;
    // Two pixels up a frame with a sideways jitter, gone after the fifteenth.
    const SPoint at{screenRect_.left, screenRect_.top};
    // Each move starts from the current place, so the jitter adds up: a draw of 0, 1 or 2 shifts
    // it by -2, 0 or 2 pixels. Over 15 updates the number climbs 30 pixels, from 216 to 186.
    MoveTo({at.x + 2 * Random(3) - 2, at.y - 2});
    if (++tick_ >= kDamageFrames) SetVisible(0);
}

void CDamageAnimeSprite::Release() {
    Hide();
    CSurface::Release();
}

// --- CCombatCrewSylphid -----------------------------------------------------------------------

CCombatCrewSylphid::~CCombatCrewSylphid() {
    HideBalloon();
}

// Resets the clock and starts the frame callback before the balloon is put up. The speaker is
// handed on for expanding the codes in the text.
void CCombatCrewSylphid::ShowBalloon(int frames, const char* text, const CPerson* speaker,
                                     const SRect& rect, int side) {
    tick_ = 0;
    duration_ = frames;
    Start();
    std::array<char, 1024> expanded{};
    ExpandMessageCodes(expanded.data(), expanded.size(), text, speaker);
    ShowSpeechBalloon(expanded.data(), rect, side, 0, nullptr, kCombatBalloonLayer);
}

void CCombatCrewSylphid::HideBalloon() {
    HideSpeechBalloon();
    Stop();
}

// Takes the balloon down when its time is up but does not stop the callback; that is left to
// HideBalloon, which the destructor also calls.
void CCombatCrewSylphid::OnFrame() {
    ++tick_;
    CMesBalloon& balloon = ScreenEffect().GetSpeechBalloon();
    if (tick_ >= duration_ && balloon.IsShown() && balloon.IsDrawable()) HideSpeechBalloon();
}

// --- The dropping banner ----------------------------------------------------------------------

void ShowDroppingBanner(int width, std::uint32_t layer) {
    // The banner is a local sprite, which works because the glide below returns only after hiding
    // and releasing it.
    CSurfaceSprite banner;
    if (LoadCombatPicture(banner, kCombatBannerEntry)) KeyTopLeft(banner);
    const int w = banner.GetWidth();
    const int h = banner.GetHeight();
    const int x = (width - w) / 2;
    // It starts just above the screen and ends below its 480 lines: a banner of 320 x 80 on a
    // width of 640 stays at x 160 and goes from y -80 through 200 to 560.
    PlayGlidingBanner(banner, {w, h}, {x, -h}, {x, (480 - h) / 2}, {x, 480 + h}, layer);
}

void PlayGlidingBanner(CSurfaceSprite& banner, SSize size, SPoint top, SPoint middle, SPoint bottom,
                       std::uint32_t layer) {
    banner.Show(RectAt(top, {std::max(size.cx, 1), std::max(size.cy, 1)}), layer);
    // Sixteen steps over a divisor of 15 include both ends, step 0 at the top and step 15 at the
    // middle. The second loop begins at the middle again, so the banner stands there for 18 frames
    // in all.
    for (int step = 0; step < 16; ++step) {
        banner.MoveTo(LerpPoint(top, middle, step, 15));
        PassCombatFrames(1);
    }
    PassCombatFrames(16);
    for (int step = 0; step < 16; ++step) {
        banner.MoveTo(LerpPoint(middle, bottom, step, 15));
        PassCombatFrames(1);
    }
    banner.Hide();
    banner.CSurface::Release();
}

}  // namespace nv7

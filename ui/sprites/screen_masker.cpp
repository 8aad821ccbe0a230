#include "ui/sprites/screen_masker.h"

#include "core/game_state.h"
#include "platform/clock.h"
#include "ui/display/display_manager.h"
#include "ui/display/fade_effector.h"
#include "ui/views/view.h"

namespace nv7 {
namespace {

// The whole screen, as a sprite's all-zero rectangle means it.
constexpr SRect kWholeScreen{};

}  // namespace

CScreenMasker::~CScreenMasker() {
    CScreenMasker::DestroySprite();
}

int CScreenMasker::CreateSprite() {
    CDisplayManager& display = GetDisplay();
    sprite_ = std::make_unique<CSurfaceSprite>();
    return sprite_->Create({display.GetWidth(), display.GetHeight()});
}

void CScreenMasker::DestroySprite() {
    if (!sprite_) return;
    sprite_->Hide();
    sprite_->Release();
    sprite_.reset();
}

void CScreenMasker::ShowCapturedPicture() {
    const SSpriteScreenState state{0, 1, color_};
    GetDisplay().PushSpriteScreen(&state);
    if (sprite_) sprite_->Show(kWholeScreen, kMaskLayer);
}

void CScreenMasker::RemoveCapturedPicture() {
    if (sprite_) sprite_->Hide();
    GetDisplay().PopSpriteScreen();
}

void CScreenMasker::Show() {
    if (shown_) return;
    shown_ = 1;
    CDisplayManager& display = GetDisplay();
    CreateSprite();
    // The effect works on the picture the player sees now.
    if (sprite_) display.CaptureScreen(sprite_.get(), true, nullptr);
    ShowCapturedPicture();
    ShowEffect();
    RemoveCapturedPicture();
    // The mask stays on whatever screen is on top, covering it.
    if (sprite_) {
        sprite_->FillRect(nullptr, sprite_->ColorToPixel(color_));
        sprite_->Show(kWholeScreen, kMaskLayer);
    }
    display.RequestFullRedraw();
    display.DisplayFrame();
}

void CScreenMasker::Hide() {
    if (!shown_) return;
    shown_ = 0;
    CDisplayManager& display = GetDisplay();
    if (sprite_) {
        sprite_->Hide();
        // The picture that is to appear, composed without the mask.
        display.ComposeFrame();
        display.CaptureScreen(sprite_.get(), false, nullptr);
    }
    ShowCapturedPicture();
    HideEffect();
    RemoveCapturedPicture();
    DestroySprite();
    display.RequestFullRedraw();
    display.DisplayFrame();
}

CSimpleScreenMasker::CSimpleScreenMasker(int steps, bool black)
    : CScreenMasker(black ? 0 : 0xFFFFFF), steps_(steps), black_(black ? 1 : 0) {}

CSimpleScreenMasker::~CSimpleScreenMasker() = default;

void CSimpleScreenMasker::SetBlack(bool black) {
    black_ = black ? 1 : 0;
    SetColor(black ? 0 : 0xFFFFFF);
}

void CSimpleScreenMasker::ShowEffect() {
    Fade(true);
}

void CSimpleScreenMasker::HideEffect() {
    Fade(false);
}

void CSimpleScreenMasker::Fade(bool towards) {
    const int n = steps_;
    if (n < 2 || !sprite_) return;
    CFadeEffector fade;
    if (!fade.Capture(*sprite_)) return;
    const std::uint32_t total = static_cast<std::uint32_t>(n) * kStepMilliseconds;
    const std::uint32_t start = platform::TickCount();
    for (int i = 1; i < n && !IsQuitting(); ++i) {
        // Unsigned difference: right across a wrap of the tick count.
        const std::uint32_t elapsed = platform::TickCount() - start;
        // A slow machine ends on time with fewer pictures.
        if (elapsed > total) break;
        if (towards)
            fade.ComputeStep(black_ != 0, true, i, n, elapsed, total);
        else
            fade.ComputeStep(black_ != 0, false, n - i, n, total - elapsed, total);
        fade.Write(*sprite_);
        sprite_->Invalidate();
        ViewManager().StepFrame();
    }
}

}  // namespace nv7

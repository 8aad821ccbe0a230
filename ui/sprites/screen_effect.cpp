/*
 * Holds the shared effect sprites, their pictures and the current screen mask in one object, built
 * on the first ScreenEffect() call. Setup makes the surfaces and loads the pictures; one that
 * cannot be read leaves a null slot, which the getters hand on, so callers must check for it.
 * Masks go through a single pointer: SetMask lifts the old mask before showing the new one, and
 * the fades drive the built-in masker through that same path. Teardown lifts what is still up and
 * releases the rest.
 */
#include "ui/sprites/screen_effect.h"

#include "edition/edition.h"
#include "ui/display/surface.h"

namespace nv7 {
namespace {

// infobox.nv7: the button pieces from entry 7, in the palette of entry 0.
constexpr const char* kInfoBoxPack = "infobox.nv7";
constexpr int kFirstBoxPiece = 7;
constexpr int kInfoBoxPalette = 0;
// mainbox.nv7: the click-wait marker's frames 5 to 8, in the palette of entry 5.
constexpr const char* kMainBoxPack = "mainbox.nv7";
constexpr int kFirstWaitFrame = 5;
constexpr int kWaitFrames = 4;
constexpr int kWaitFramePalette = 5;
// ScEffect.nv7: the digit strips are its BMP entries 0 and 1.
constexpr const char* kEffectPack = "ScEffect.nv7";

// The raw pixel at the picture's top-left becomes its transparent colour.
void KeyByTopLeft(CSurface& surface) {
    surface.SetColorKey(surface.MatchColor({0, 0}, -1));
}

// All four frames or nothing: one unreadable frame gives up the whole strip, so no animation step
// is blank.
std::unique_ptr<CSurface> LoadWaitMarkerStrip() {
    auto strip = std::make_unique<CSurface>();
    if (!strip->Create(CScreenEffect::kWaitMarkerStripSize)) return nullptr;
    const int frame = CScreenEffect::kWaitMarkerStripSize.cx;
    for (int i = 0; i < kWaitFrames; ++i) {
        CSurface picture;
        if (!picture.LoadIndexedImage(kMainBoxPack, kFirstWaitFrame + i, kWaitFramePalette, false))
            return nullptr;
        // Frames are squares as wide as the strip, stacked downwards: frame 2 fills rows 2 x width
        // to 3 x width.
        const SRect dest{0, i * frame, frame, (i + 1) * frame};
        strip->CopySurface(&picture, &dest, nullptr);
    }
    // Done after the copies, because the key is taken from frame 0's corner and then applies to
    // all the frames.
    KeyByTopLeft(*strip);
    return strip;
}

}  // namespace

CScreenEffect::CScreenEffect() : masker_(kDefaultFadeSteps, true) {}

CScreenEffect::~CScreenEffect() = default;

CScreenEffect& ScreenEffect() {
    static CScreenEffect effect;
    return effect;
}

int CScreenEffect::Setup() {
    // These results are not checked; whatever fails is simply absent, and Setup still returns 1.
    tip_.CreateSurface();
    speech_.CreateSurfaces();
    smoke_.CreateSprites();
    LoadPictures();
    caption_ = std::make_unique<CCaptionSurfaceSprite>();
    caption_->CreateSurface();
    setUp_ = 1;
    return 1;
}

void CScreenEffect::LoadPictures() {
    // Three pieces for each style the edition has. With one style, slots 0 to 2 take entries 7 to
    // 9 and later slots stay null, so entries beyond the pieces are not read as button faces.
    const int pieces = 3 * edition::kButtonPieceStyles;
    for (int i = 0; i < kBoxPieces; ++i) {
        auto& piece = boxPieces_[static_cast<std::size_t>(i)];
        piece.reset();
        if (i >= pieces) continue;
        piece = std::make_unique<CSurface>();
        if (!piece->LoadIndexedImage(kInfoBoxPack, kFirstBoxPiece + i, kInfoBoxPalette, false))
            piece.reset();
    }
    waitMarker_ = LoadWaitMarkerStrip();
    for (int s = 0; s < kDigitStrips; ++s) {
        auto& strip = digits_[static_cast<std::size_t>(s)];
        strip = std::make_unique<CSurface>();
        if (strip->LoadPackImage(kEffectPack, s, false))
            KeyByTopLeft(*strip);
        else
            strip.reset();
    }
}

void CScreenEffect::ReleasePictures() {
    for (auto& strip : digits_)
        strip.reset();
    waitMarker_.reset();
    for (auto& piece : boxPieces_)
        piece.reset();
}

void CScreenEffect::Teardown() {
    // Null before Setup and after Teardown, so a repeated Teardown passes over it. The strip is
    // hidden before its surface is released.
    if (caption_) {
        caption_->Hide();
        caption_->Release();
        caption_.reset();
    }
    ReleasePictures();
    focus_.Hide();
    hover_.Hide();
    smoke_.ReleaseSprites();
    tip_.ReleaseSurface();
    speech_.ReleaseSurfaces();
    // The current mask may be masker_ itself, so it is lifted before that sprite is destroyed.
    ClearMask();
    masker_.DestroySprite();
    setUp_ = 0;
}

// The masker is not owned and must stay alive until it is replaced or cleared. Null just lifts the
// current one.
void CScreenEffect::SetMask(CScreenMasker* masker) {
    ClearMask();
    mask_ = masker;
    if (mask_) mask_->Show();
}

void CScreenEffect::ClearMask() {
    if (!mask_) return;
    CScreenMasker* lifted = mask_;
    // Forgotten before Hide runs, so that a call back into ClearMask from there would find no mask
    // and return.
    mask_ = nullptr;
    lifted->Hide();
}

void CScreenEffect::FlashMask(CScreenMasker* masker) {
    SetMask(masker);
    ClearMask();
}

void CScreenEffect::FadeToColour(bool black, int steps) {
    masker_.SetBlack(black);
    // A negative count keeps the steps set by the previous fade.
    if (steps >= 0) masker_.SetSteps(steps);
    SetMask(&masker_);
}

void CScreenEffect::FadeFromColour(bool black, int steps) {
    masker_.SetBlack(black);
    if (steps >= 0) masker_.SetSteps(steps);
    // Lifts whichever mask is current. The colour and steps go to masker_, so they shape this fade
    // only if masker_ is the one up; with no mask up they are just stored.
    ClearMask();
}

// Returns 1 even when nothing can be drawn, so the result does not tell whether the strip was
// there.
int CScreenEffect::DrawDigits(CSurface* surface, const char* text, int strip,
                              const SPoint* position) {
    CSurface* digits = GetDigitStrip(strip);
    if (!surface || !text || !digits) return 1;
    SPoint at = position ? *position : SPoint{};
    // The pen advances for skipped characters too, so a space or sign leaves one empty cell and
    // the digits after it keep their columns.
    for (const char* p = text; *p; ++p, at.x += kDigitCell) {
        if (*p < '0' || *p > '9') continue;
        // The strip stacks 0 to 9 downwards: '3' is copied from rows 3 x cell to 4 x cell.
        const int row = (*p - '0') * kDigitCell;
        const SRect source{0, row, kDigitCell, row + kDigitCell};
        const SRect dest{at.x, at.y, at.x + kDigitCell, at.y + kDigitCell};
        surface->CopySurface(digits, &dest, &source);
    }
    return 1;
}

// An index out of range gives null, just as a piece that failed to load does.
CSurface* CScreenEffect::GetBoxPiece(int index) const {
    return index >= 0 && index < kBoxPieces ? boxPieces_[static_cast<std::size_t>(index)].get()
                                            : nullptr;
}

CSurface* CScreenEffect::GetDigitStrip(int strip) const {
    return strip >= 0 && strip < kDigitStrips ? digits_[static_cast<std::size_t>(strip)].get()
                                              : nullptr;
}

}  // namespace nv7

#pragma once
// The screen-effect layer: the one object that owns what every screen shares on top of its own
// pictures: the tip and speech balloons, the focus and hover frames, the rising lines, the
// caption strip, the pictures of the button pieces, the click-wait marker and two digit strips,
// and the full-screen mask with which screens fade to black or white and back.
//
// Its surfaces are made by Setup at the start of each display pass and let go by Teardown at
// its end. A picture whose pack or entry is missing stays empty and is simply not drawn.

#include <array>
#include <cstdint>
#include <memory>

#include "ui/sprites/balloon.h"
#include "ui/sprites/caption_sprite.h"
#include "ui/sprites/indicate_marker.h"
#include "ui/sprites/screen_masker.h"
#include "ui/sprites/smoke.h"

namespace nv7 {

class CSurface;
class CSurfaceBase;

class CScreenEffect {
public:
    // The pictures: the nine button pieces (three styles of left, middle and right), the
    // click-wait marker's four 32 x 32 frames stacked in one strip, and two digit strips of
    // 12 x 12 digits 0-9 stacked top to bottom.
    static constexpr int kBoxPieces = 9;
    static constexpr int kDigitStrips = 2;
    static constexpr int kDigitCell = 12;
    static constexpr SSize kWaitMarkerStripSize{32, 128};
    static constexpr int kDefaultFadeSteps = 25;

    CScreenEffect();
    CScreenEffect(const CScreenEffect&) = delete;
    CScreenEffect& operator=(const CScreenEffect&) = delete;
    virtual ~CScreenEffect();

    // Makes the balloons' and the rising lines' surfaces, loads the pictures and makes the
    // caption strip. Once per display pass; 1.
    int Setup();
    // Hides and lets go everything Setup made, and takes any mask down.
    void Teardown();

    // Takes the current mask down, then puts this one up.
    void SetMask(CScreenMasker* masker);
    // Takes the current mask down, if any.
    void ClearMask();
    // Puts the masker up and at once takes it down again.
    void FlashMask(CScreenMasker* masker);
    CScreenMasker* GetMask() const { return mask_; }

    // The screen fades to black (or white) in the steps (below 0: as last time) and stays
    // covered; FadeFromColour fades it back in from that colour.
    void FadeToColour(bool black, int steps);
    void FadeFromColour(bool black, int steps);

    // Each character of the text at 12 pixels a character from the position (none: (0, 0)):
    // a digit copies its cell of the strip, anything else leaves its cell alone. 1.
    int DrawDigits(CSurface* surface, const char* text, int strip, const SPoint* position);

    CBalloon& GetTipBalloon() { return tip_; }
    CMesBalloon& GetSpeechBalloon() { return speech_; }
    CIndicateMarker& GetFocusFrame() { return focus_; }
    CIndicateMarker& GetHoverFrame() { return hover_; }
    CSmokeManager& GetSmokeManager() { return smoke_; }
    CSimpleScreenMasker& GetBuiltInMasker() { return masker_; }
    // None before Setup.
    CCaptionSurfaceSprite* GetCaption() const { return caption_.get(); }
    // Piece 3s + k is style s's left (k 0), middle (1) or right (2) piece. Each picture is none
    // outside its range, before Setup, or when it could not be loaded.
    CSurface* GetBoxPiece(int index) const;
    CSurface* GetWaitMarkerStrip() const { return waitMarker_.get(); }
    CSurface* GetDigitStrip(int strip) const;
    int IsSetUp() const { return setUp_; }

private:
    void LoadPictures();
    void ReleasePictures();

    CBalloon tip_;
    CMesBalloon speech_;
    CIndicateMarker focus_;
    CIndicateMarker hover_;
    CSmokeManager smoke_;
    CSimpleScreenMasker masker_;
    CScreenMasker* mask_ = nullptr;
    std::unique_ptr<CCaptionSurfaceSprite> caption_;
    std::array<std::unique_ptr<CSurface>, kBoxPieces> boxPieces_;
    std::unique_ptr<CSurface> waitMarker_;
    std::array<std::unique_ptr<CSurface>, kDigitStrips> digits_;
    int setUp_ = 0;
};

// The program's one screen-effect layer.
CScreenEffect& ScreenEffect();

}  // namespace nv7

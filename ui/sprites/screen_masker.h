#pragma once
// Screen maskers: a sprite of one colour over the whole screen. Showing one covers the picture,
// hiding it uncovers the picture that is to appear; in between the screen stands still under
// the mask. CSimpleScreenMasker makes both a fade in software, at one step a frame.

#include <cstdint>
#include <memory>

#include "ui/display/pixel_information.h"
#include "ui/sprites/flat_sprite.h"

namespace nv7 {

// The layer of the mask: above everything (-3 as an unsigned layer).
inline constexpr std::uint32_t kMaskLayer = static_cast<std::uint32_t>(-3);

class CScreenMasker {
public:
    explicit CScreenMasker(ColorRef color = 0) : color_(color) {}
    CScreenMasker(const CScreenMasker&) = delete;
    CScreenMasker& operator=(const CScreenMasker&) = delete;
    virtual ~CScreenMasker();

    // The full-screen sprite; 1 when its surface could be made.
    virtual int CreateSprite();
    virtual void DestroySprite();
    // Runs while the captured picture is shown, before the mask is put up or taken down.
    virtual void ShowEffect() {}
    virtual void HideEffect() {}

    // Captures the visible picture, runs ShowEffect over it, then leaves the screen covered in
    // the mask colour. Nothing when already shown.
    void Show();
    // Captures the picture that is to appear, runs HideEffect over it and takes the mask away.
    // Nothing when not shown.
    void Hide();

    int IsShown() const { return shown_; }
    void SetColor(ColorRef color) { color_ = color; }
    ColorRef GetColor() const { return color_; }
    CSurfaceSprite* GetSprite() const { return sprite_.get(); }

protected:
    // Pushes a sprite screen on which only the captured picture shows.
    void ShowCapturedPicture();
    void RemoveCapturedPicture();

    int shown_ = 0;
    ColorRef color_;
    std::unique_ptr<CSurfaceSprite> sprite_;
};

class CSimpleScreenMasker final : public CScreenMasker {
public:
    CSimpleScreenMasker(int steps, bool black);
    ~CSimpleScreenMasker() override;

    // The fade towards the mask colour and back from it, N steps of 33 ms (none below 2 steps).
    void ShowEffect() override;
    void HideEffect() override;

    void SetSteps(int steps) { steps_ = steps; }
    int GetSteps() const { return steps_; }
    // Black when set, white when not.
    void SetBlack(bool black);
    bool IsBlack() const { return black_ != 0; }

    static constexpr std::uint32_t kStepMilliseconds = 33;

private:
    void Fade(bool towards);

    int steps_;
    int black_;
};

}  // namespace nv7

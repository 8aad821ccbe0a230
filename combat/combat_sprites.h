#pragma once
// The short-lived sprites of the close-combat screens: win markers that fly to a tally, the
// effect animation of rallies and special attacks, the message strips beside the duellists,
// the rising damage number, the melee's speech-balloon timer and the banner that drops in after
// a clean sweep; and the modal waits they are played with.
//
// Every picture comes from CmScreen.nv7 with the palette of its own entry. A missing entry leaves
// its sprite without a picture (it draws nothing); an effect sheet without one whole frame plays
// nothing and takes no time.

#include <cstdint>
#include <memory>
#include <string>

#include "ui/display/display_manager.h"
#include "ui/figures/character.h"
#include "ui/sprites/flat_sprite.h"

namespace nv7 {

class CPerson;

inline constexpr const char* kCombatPack = "CmScreen.nv7";
enum : int {
    kCombatDuelScreenEntry = 0,
    kCombatDuelBackdropEntry = 1,
    kCombatStripEntry = 2,
    kCombatMeleeScreenEntry = 3,
    kCombatDeckEntry = 4,
    kCombatLineUpTileEntry = 5,
    kCombatOwnMarkerEntry = 6,
    kCombatEnemyMarkerEntry = 7,
    kCombatEffectEntry = 8,
    kCombatBannerEntry = 10,
};
// Layers, drawn in this order.
enum : std::uint32_t {
    kCombatScreenLayer = 212,
    kCombatFigureLayer = 213,
    kCombatFrontLayer = 214,
    kCombatMarkLayer = 215,
    kCombatBannerLayer = 401,
};
// Speech balloons stand above every sprite of the screen.
inline constexpr std::uint32_t kCombatBalloonLayer = static_cast<std::uint32_t>(-4);

// Loads an entry of the pack at its size (mirrored when asked); 0 when it is missing.
int LoadCombatPicture(CSurface& surface, int entry, bool mirror = false);
// Makes the surface transparent in the colour of its top-left pixel.
void KeyTopLeft(CSurface& surface);

// Lets frames pass on the engine's frame step with input dispatch suspended; stops early when
// the program quits.
void PassCombatFrames(int frames);
// Whether the fights go on: the game is in play.
bool CombatGoesOn();
// Whether the player hurries the melee on: the left button held or an input button triggered.
bool CombatHurried();
void PlayCombatEffect(int effect);

class CWinMarkerSprite final : public CSurfaceSprite {
public:
    ~CWinMarkerSprite() override;
    using CSurfaceSprite::Create;
    int Create(bool playerSide, SPoint start, SPoint target);
    void Update() override;
    void Release() override;
    SPoint GetPosition() const { return {screenRect_.left, screenRect_.top}; }

private:
    SPoint start_;
    SPoint target_;
    int tick_ = 0;
};

class CEffectAnimeSprite final : public CAnimeSprite {
public:
    // A sheet holds at most this many frames of 128 x 88; the rest of a taller one is unused.
    static constexpr int kMaxFrames = 23;
    static constexpr SSize kFrameSize{128, 88};

    ~CEffectAnimeSprite() override;
    int Start(int picture, SPoint position, std::uint32_t layer);
    // Plays the sequence once to its end, input suspended.
    void Play();
    void Release();
    int GetFrameCount() const { return sheet_ ? sequenceLength_ : 0; }

private:
    int picture_ = 0;
};

class CCombatMesSprite final : public CSurfaceSprite {
public:
    ~CCombatMesSprite() override;
    using CSurfaceSprite::Create;
    int Create(SPoint position, bool mirrored);
    void Show(const char* text, int frames);
    void Update() override;
    void Release() override;
    int IsTextShown() { return IsShown() && IsVisible(); }

private:
    std::unique_ptr<CSurfaceSprite> text_;
    int tick_ = 0;
    int duration_ = 0;
    int mirrored_ = 0;
};

class CDamageAnimeSprite final : public CSurfaceSprite {
public:
    ~CDamageAnimeSprite() override;
    using CSurfaceSprite::Create;
    int Create();
    void Show(bool firstStruck, int value);
    void Update() override;
    void Release() override;
    int IsNumberShown() { return IsShown() && IsVisible(); }
    SPoint GetPosition() const { return {screenRect_.left, screenRect_.top}; }

private:
    int tick_ = 0;
};

class CCombatCrewSylphid final : public CSylphid {
public:
    ~CCombatCrewSylphid() override;
    void ShowBalloon(int frames, const char* text, const CPerson* speaker, const SRect& rect,
                     int side);
    void HideBalloon();
    void OnFrame() override;

private:
    int tick_ = 0;
    int duration_ = 0;
};

// The banner of a clean sweep drops in from the top, rests and falls away; input is suspended
// meanwhile.
void ShowDroppingBanner(int width, std::uint32_t layer);
// Shows the banner of the size at `top`, glides it to `middle` in 16 frames, rests 16 and glides
// on to `bottom` in 16 more, then releases it.
void PlayGlidingBanner(CSurfaceSprite& banner, SSize size, SPoint top, SPoint middle, SPoint bottom,
                       std::uint32_t layer);

}  // namespace nv7

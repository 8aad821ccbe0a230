#pragma once
// The base edition's hero choice: the four heroes stand side by side as silhouettes that slide
// in from above; the chosen one slides to the lower left and his profile opens beside him on the
// same screen (names, force name, birthday, the first hero's three strengths). The caller's seed
// changes only when a profile is confirmed.

#include <array>
#include <cstdint>
#include <memory>

#include "game/title/profile_surface_sprite.h"
#include "ui/views/button.h"
#include "ui/views/sprite_view.h"
#include "world/game_seed.h"

namespace nv7::base {

inline constexpr int kSilhouetteHeroes = 4;

// A hero's silhouette: a push button whose command id is the hero, taken only where his figure
// stands in the picture.
class CSilhouetteView final : public CSimpleFlatSpriteView, public CPushButton {
public:
    int HitTest(SPoint point) override;
    void OnHover(int entered) override;
};

class CScenarioSelectView final : public CView {
public:
    // Command ids: 0-3 the silhouettes; then the back button and the profile's buttons.
    static constexpr int kBackId = 4;
    static constexpr int kNamesId = 5;
    static constexpr int kForceNameId = 6;
    static constexpr int kBirthdayId = 7;
    static constexpr int kConfirmId = 8;

    CScenarioSelectView();
    ~CScenarioSelectView() override;

    // 1 when a profile was confirmed (copied back into the seed), 0 when the player backed out
    // or the game quits.
    int Run(SGameSeed& seed);
    int Create();
    // The silhouettes until one is chosen (1, the hero set in the working seed) or back (0).
    int ChooseHero(bool animate);
    int IsModal() override { return 1; }
    int OnChildCommand(CView* child, int id, const STriggerState& trigger) override;
    int Detach() override;

    // The hero's rectangle on the screen at the picture's size; empty without his picture.
    SRect PlacementRect(int hero) const;
    // A hero whose picture cannot be read stands as a plain plate of this size, still chosen by
    // a click.
    SSize StandInSize(int hero) const;
    const SGameSeed& GetWorkingSeed() const { return working_; }
    CProfileSurfaceSprite* GetProfile() const { return profile_.get(); }
    CSurface* GetPicture(int hero) const;

private:
    // The chosen hero's picture slides from his place to the lower left.
    void SlideChosenHero();
    // The profile beside him; 1 when confirmed.
    int RunProfile();
    void CloseProfile();

    SGameSeed working_;
    int heroCount_ = kSilhouetteHeroes;
    std::array<std::unique_ptr<CSurface>, kSilhouetteHeroes> pictures_;
    std::unique_ptr<CProfileSurfaceSprite> profile_;
    std::unique_ptr<CSimpleFlatSprite> chosen_;
};

// RunNewGameScreens of the base edition: the select view run on the seed.
int RunScenarioSelect(SGameSeed& seed);

}  // namespace nv7::base

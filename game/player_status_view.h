#pragma once
// The new-game profile: the chosen hero's picture, his names, force name, birthday and
// description, with buttons to change the names, the force name and the birthday. The first
// hero also picks his three strengths before the profile can be confirmed. The screen works on
// a copy of the seed, which it copies back only when confirmed.

#include <memory>

#include "game/title/profile_surface_sprite.h"
#include "ui/views/view.h"
#include "world/game_seed.h"

namespace nv7 {

// The editors' layer, above the profile.
inline constexpr std::uint32_t kProfileEditorLayer = 401;

// The profile's edits on a seed, shared by both editions' profile screens; each redraws its line
// of the profile sprite and answers 1 when the player changed something.
int EditProfileNames(SGameSeed& seed, CProfileSurfaceSprite& profile);
int EditProfileForceName(SGameSeed& seed, CProfileSurfaceSprite& profile);
int EditProfileBirthday(SGameSeed& seed, CProfileSurfaceSprite& profile);
// Whether the profile may be confirmed: the first hero must pick his three strengths first.
int ReadyToConfirmProfile(SGameSeed& seed);

class CPlayerStatusView final : public CView {
public:
    static constexpr int kNamesId = 8;
    static constexpr int kForceNameId = 9;
    static constexpr int kBirthdayId = 10;
    static constexpr int kConfirmId = 11;
    static constexpr int kCancelId = 7;

    ~CPlayerStatusView() override;

    // 1 confirmed (the seed holds the changes), 0 cancelled or the game quits (seed untouched).
    int Run(SGameSeed& seed);
    int Create();
    int IsModal() override { return 1; }
    int OnChildCommand(CView* child, int id, const STriggerState& trigger) override;
    int Detach() override;

    const SGameSeed& GetWorkingSeed() const { return working_; }
    CProfileSurfaceSprite* GetProfile() const { return profile_.get(); }

private:
    SGameSeed working_;
    std::unique_ptr<CProfileSurfaceSprite> profile_;
    std::unique_ptr<CSurfaceSprite> background_;
};

}  // namespace nv7
